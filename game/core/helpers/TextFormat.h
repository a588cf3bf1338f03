#pragma once
// Positional text formats as the text tables write them: every "{0}", "{1}"... becomes the
// argument of that position; a place without an argument stays as it is.
//   textformat::Format(App::T("day_x"), {"3"});  // "Day {0}" -> "Day 3"
#include <string>
#include <vector>

namespace textformat {

inline std::string Format(std::string text, const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string place = "{" + std::to_string(i) + "}";
        for (auto at = text.find(place); at != std::string::npos; at = text.find(place, at)) {
            text.replace(at, place.size(), arguments[i]);
            at += arguments[i].size();
        }
    }
    return text;
}

}  // namespace textformat
