/*
 * Sends a typed name to the filter service and turns the finished response into a verdict. Timeout
 * supplies the waiting time for Check, and Read judges the body with IsAlphaNumeric, the character
 * test for names.
 */
#include "game/core/names/NameFilter.h"

#include <algorithm>
#include <cstdint>

#include "engine/text/Utf8.h"
#include "game/core/helpers/Util.h"
#include "game/core/settings/Settings.h"

namespace {

constexpr std::uint64_t AnswerBytes = 4096;  // a name, with room to spare

bool IsAsciiNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ';
}

}  // namespace

bool NameFilter::IsAlphaNumeric(std::string_view text) {
    constexpr std::string_view smallEnye = "\xC3\xB1", capitalEnye = "\xC3\x91";
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with(smallEnye) || rest.starts_with(capitalEnye)) {
            // Both letters take two bytes in UTF-8, so one size serves for either.
            at += smallEnye.size();
        } else if (IsAsciiNameCharacter(text[at])) {
            ++at;
        } else {
            return false;
        }
    }
    return true;
}

double NameFilter::Timeout(int checksSoFar) {
    // No earlier checks give 5 seconds, three give 35, and six would give 65 but are capped at 60;
    // a negative count is treated as zero.
    return std::min(10.0 * std::max(checksSoFar, 0) + 5, MaxTimeout);
}

std::shared_ptr<engine::web::Request> NameFilter::Check(std::string_view name, double timeoutSeconds) {
    const std::string address =
        Settings::Current().nameFilter + std::string(Path) + "?text=" + Core::Util::MyEscapeURL(name);
    return engine::web::Shared().Get(address, {AnswerBytes, timeoutSeconds});
}

NameFilter::Answer NameFilter::Read(const engine::web::Response& response, int characterLimit) {
    if (!response.Succeeded() || !response.error.empty()) return {Verdict::Failed, {}};
    const std::string& text = response.body;
    // Tested before the character check, which refuses "*" as well and would turn a censored name
    // into a failed check.
    if (text.find('*') != std::string::npos || Core::Util::Trim(text).empty())
        return {Verdict::Censored, text};
    // Passing the check also means plain UTF-8, so code points count the characters.
    const bool fits = characterLimit <= 0 || engine::text::utf8::CountCodePoints(text) <= characterLimit;
    if (IsAlphaNumeric(text) && fits) return {Verdict::Accepted, text};
    return {Verdict::Failed, {}};
}
