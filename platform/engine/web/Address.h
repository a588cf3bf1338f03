#pragma once
// Reading the parts of an address that the web clients act on.
#include <string>
#include <string_view>

namespace engine::web::address {

// The scheme before "://", in lower case; empty when there is none.
std::string Scheme(std::string_view url);
// The address without its query and fragment (from the first "?" or "#").
std::string_view WithoutQuery(std::string_view url);

}  // namespace engine::web::address
