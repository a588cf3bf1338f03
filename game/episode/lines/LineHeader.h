#pragma once
// Who speaks a story line, and how. A line reads "header: text"; the header names the
// speaker and may add an expression and flags, read in lower case and split at "_":
//   "anna_happy: Hi"          anna, happy
//   "anna_thinking_happy: Hm" anna, happy, in the thinking bubble
//   "anna_noname: ..."        anna with the name plate hidden (and the expression "noname")
//   "me: ..." / "player: ..." the player; "text:" / "narrator:" the narrator; "srtext:" the
//                             text-message panel; a line without ":" is narration.
// A header holding a space is no speaker ("Dear diary: today"): the narrator shows the
// whole line, colon included. Further colons stay in the text as ": ".
#include <optional>
#include <string>
#include <string_view>

namespace lines {

struct TalkHeader {
    std::string key;         // the first piece, lower case
    std::string expression;  // lower case; "" when the header gives none
    bool thinking = false;   // shown in the thinking bubble
    bool noname = false;     // the name plate hidden
};

// The expression is the second piece of a two-piece header and the third of a three-piece
// one; the first piece after the key that is "thinking" or "noname" sets that flag.
TalkHeader ParseTalkHeader(std::string_view header);

enum class Speaker { Narrator, Player, SRText, Cabaner };

struct RoutedLine {
    Speaker speaker = Speaker::Narrator;
    // None for a line without ":": its panel keeps its expression and name plate.
    std::optional<TalkHeader> header;
    std::string text;  // what the panel shows
};

// The line after its variables are substituted.
RoutedLine RouteLine(std::string_view line);

}  // namespace lines
