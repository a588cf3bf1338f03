#pragma once
// What the runner hands to the game: lines, option sets and commands that no handler took,
// through a Presenter the game implements. Everything is passed by value or copied; the runner
// never hands out references into state it may replace.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dialogue {

struct Line {
    std::string id;
    std::vector<std::string> substitutions;  // the inline expressions' values, as texts
    std::vector<std::string> tags;           // without "#"
};

struct Option {
    Line line;
    int id = 0;               // index in its set; the value to pass to the select callback
    std::string destination;  // node name or label
};

struct Command {
    std::string text;  // as written in the script, verbatim
};

enum class Result {
    Continue,  // go on at once
    Pause,     // wait for the completion callback
};

// Lets the dialogue go on. Call it at most once, now or later; calls that come after a reset, a
// restart or another completion are ignored, as are calls after the runner is gone.
using Completion = std::function<void()>;
// Picks option `id` of the set being shown; the same rules as Completion.
using OptionSelect = std::function<void(int id)>;

// A line's text: the table text, the line-text hook (or the runner's own "{i}" substitution),
// then the format functions. None when the table has no entry for the id.
class TextProvider {
public:
    virtual ~TextProvider() = default;
    virtual std::optional<std::string> GetText(const Line& line) = 0;
};

// Calls in slot order. The text provider stays valid for the runner's lifetime, so a presenter
// may read option texts after RunOptions has returned.
class Presenter {
public:
    virtual ~Presenter() = default;
    virtual void DialogueStarted() {}
    virtual Result RunLine(const Line& line, TextProvider& text, Completion onComplete) = 0;
    virtual void RunOptions(const std::vector<Option>& options, TextProvider& text,
                            OptionSelect onSelect) = 0;
    // A command that no registered handler takes.
    virtual Result RunCommand(const Command&, Completion) { return Result::Continue; }
    virtual void NodeComplete(const std::string& /*node*/) {}
    virtual void DialogueComplete() {}
};

}  // namespace dialogue
