#pragma once
// Internal: starting a program with posix_spawn, without a shell.
#include <sys/types.h>

#include <string>

namespace engine::device::detail {

// Starts program, looked up in PATH, with one argument passed as it is. The child's pid,
// or -1 when it could not start. The caller reaps the child.
pid_t SpawnWithArgument(const char* program, const std::string& argument);

}  // namespace engine::device::detail
