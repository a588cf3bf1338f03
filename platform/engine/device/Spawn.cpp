/*
 * Starts a program, looked up on the PATH, with one argument and the caller's environment, and
 * returns its process id or -1.
 */
#include "engine/device/internal/Spawn.h"

#include <spawn.h>

extern char** environ;

namespace engine::device::detail {

pid_t SpawnWithArgument(const char* program, const std::string& argument) {
    // argv needs writable characters, hence the copies.
    std::string programCopy = program, argumentCopy = argument;
    char* argv[] = {programCopy.data(), argumentCopy.data(), nullptr};
    pid_t child = -1;
    if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0) return -1;
    return child;
}

}  // namespace engine::device::detail
