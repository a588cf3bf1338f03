/*
 * Draws each character independently from the alphabet, which must not be empty, using one
 * generator per thread.
 */
#include "kits/internal/RandomId.h"

#include <random>

namespace kits::detail {

std::string RandomId(std::size_t length, std::string_view alphabet) {
    thread_local std::mt19937_64 engine{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string id(length, ' ');
    for (auto& c : id) c = alphabet[pick(engine)];
    return id;
}

}  // namespace kits::detail
