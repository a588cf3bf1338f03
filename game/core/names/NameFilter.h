#pragma once
// NameFilter: the makers' check of names the player types (objects named in the story,
// the player's own name). A GET of <nameFilter setting>/nameFilter?text=<name> answers
// with the name, every unacceptable part replaced by "*". The answer is outside input
// that ends up in story variables, preferences and rich-text labels, so it is taken as
// the name only when it passes the same character check as typed names and fits the
// input's limit; anything else counts as a failed check.
//   auto request = NameFilter::Check(candidate, NameFilter::Timeout(checks++));
//   ... once request->IsDone(): NameFilter::Read(request->Result(), limit)
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/web/WebRequest.h"

class NameFilter {
public:
    NameFilter() = delete;

    static constexpr std::string_view Path = "/nameFilter";
    static constexpr double MaxTimeout = 60;

    // Every character is an ASCII letter, a digit, a space, ñ or Ñ (U+00F1, U+00D1).
    static bool IsAlphaNumeric(std::string_view text);
    // Seconds the check after `checksSoFar` earlier ones of one showing waits: 10 per
    // earlier check plus 5, at most 60.
    static double Timeout(int checksSoFar);
    // Sends the name (percent-encoded) through the shared web client.
    static std::shared_ptr<engine::web::Request> Check(std::string_view name, double timeoutSeconds);

    enum class Verdict {
        Accepted,  // text is the name to use
        Censored,  // starred or blank: text is the answer, shown back as not valid
        Failed,    // no usable answer: the check is to be tried again
    };
    struct Answer {
        Verdict verdict;
        std::string text;
    };
    // The finished request's answer, for an input of `characterLimit` characters (0: none).
    static Answer Read(const engine::web::Response& response, int characterLimit);
};
