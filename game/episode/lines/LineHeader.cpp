/*
 * Splits a story line into its speaker header and the text to show. RouteLine cuts the trimmed
 * line at its colons, ParseTalkHeader cuts the first piece at its underscores, and the resulting
 * key picks the speaker.
 */
#include "game/episode/lines/LineHeader.h"

#include <vector>

#include "game/core/helpers/TextCase.h"
#include "game/core/helpers/Util.h"

namespace lines {
namespace {

// Every piece, empty ones included.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    // Even an empty text gives one piece, so callers may read the first unchecked; "a__b" gives
    // "a", "" and "b".
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

Speaker SpeakerOf(std::string_view key) {
    if (key == "me" || key == "player") return Speaker::Player;
    if (key == "srtext") return Speaker::SRText;
    if (key == "text" || key == "narrator") return Speaker::Narrator;
    return Speaker::Cabaner;
}

}  // namespace

TalkHeader ParseTalkHeader(std::string_view header) {
    const std::string lower = textcase::Lower(header);
    const std::vector<std::string_view> parts = Split(lower, '_');
    TalkHeader parsed;
    parsed.key = parts[0];
    if (parts.size() == 2) parsed.expression = parts[1];
    if (parts.size() == 3) parsed.expression = parts[2];
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "thinking" || parts[i] == "noname") {
            (parts[i] == "thinking" ? parsed.thinking : parsed.noname) = true;
            // Only the first flag counts: "anna_thinking_noname" sets thinking, while "noname"
            // becomes the expression as the third piece.
            break;
        }
    }
    return parsed;
}

RoutedLine RouteLine(std::string_view line) {
    const std::string_view trimmed = Core::Util::Trim(line);
    std::vector<std::string_view> parts = Split(trimmed, ':');
    RoutedLine routed;
    if (parts.size() < 2) {
        routed.text = trimmed;
        return routed;
    }
    TalkHeader header = ParseTalkHeader(parts[0]);
    std::string first(Core::Util::Trim(parts[1]));
    // The line is rebuilt from the raw pieces, since the key is already in lower case: "Dear
    // diary: today" keeps its capital.
    if (header.key.find(' ') != std::string::npos) {
        header.key = "narrator";
        const std::string whole = std::string(parts[0]) + ":" + std::string(parts[1]);
        first = Core::Util::Trim(whole);
    }
    routed.speaker = SpeakerOf(header.key);
    routed.header = std::move(header);
    routed.text = std::move(first);
    // With "me: at 10:30" the pieces " at 10" and "30" give "at 10: 30".
    for (std::size_t i = 2; i < parts.size(); ++i) {
        routed.text += ": ";
        routed.text += Core::Util::Trim(parts[i]);
    }
    return routed;
}

}  // namespace lines
