/*
 * Turns tagged text into runs of one style each. ParseRichText scans for tags and passes the text
 * between them to a Builder, which tracks the open styles and starts a new run when the style
 * changes. A tag the Builder refuses goes back into the text as written. Runs carry their position
 * in code points, which Plain uses to cut the text after a given number of characters.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/text/Utf8.h"

namespace engine::text {
namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

// Names must be lower case here, since ParseTagColor lowers the value before comparing.
constexpr std::array kNamedColors = {
    NamedColor{"aqua", Color::FromBytes(0x00, 0xFF, 0xFF)},
    NamedColor{"black", Color::FromBytes(0x00, 0x00, 0x00)},
    NamedColor{"blue", Color::FromBytes(0x00, 0x00, 0xFF)},
    NamedColor{"brown", Color::FromBytes(0xA5, 0x2A, 0x2A)},
    NamedColor{"cyan", Color::FromBytes(0x00, 0xFF, 0xFF)},
    NamedColor{"darkblue", Color::FromBytes(0x00, 0x00, 0xA0)},
    NamedColor{"fuchsia", Color::FromBytes(0xFF, 0x00, 0xFF)},
    NamedColor{"gray", Color::FromBytes(0x80, 0x80, 0x80)},
    NamedColor{"green", Color::FromBytes(0x00, 0x80, 0x00)},
    NamedColor{"grey", Color::FromBytes(0x80, 0x80, 0x80)},
    NamedColor{"lightblue", Color::FromBytes(0xAD, 0xD8, 0xE6)},
    NamedColor{"lime", Color::FromBytes(0x00, 0xFF, 0x00)},
    NamedColor{"magenta", Color::FromBytes(0xFF, 0x00, 0xFF)},
    NamedColor{"maroon", Color::FromBytes(0x80, 0x00, 0x00)},
    NamedColor{"navy", Color::FromBytes(0x00, 0x00, 0x80)},
    NamedColor{"olive", Color::FromBytes(0x80, 0x80, 0x00)},
    NamedColor{"orange", Color::FromBytes(0xFF, 0xA5, 0x00)},
    NamedColor{"purple", Color::FromBytes(0x80, 0x00, 0x80)},
    NamedColor{"red", Color::FromBytes(0xFF, 0x00, 0x00)},
    NamedColor{"silver", Color::FromBytes(0xC0, 0xC0, 0xC0)},
    NamedColor{"teal", Color::FromBytes(0x00, 0x80, 0x80)},
    NamedColor{"white", Color::FromBytes(0xFF, 0xFF, 0xFF)},
    NamedColor{"yellow", Color::FromBytes(0xFF, 0xFF, 0x00)},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::optional<float> ParseTagSize(std::string_view value) {
    float size = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The whole value must be a number, so "12px" is refused rather than read as 12.
    if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
    if (!std::isfinite(size) || size <= 0) return std::nullopt;
    return size;
}

// Builds runs while the tags change the style.
class Builder {
public:
    void Text(std::string_view s) {
        if (s.empty()) return;
        // Text of an unchanged style joins the last run. In "a<b></b>c" the empty text inside the
        // tags adds nothing, so "ac" is a single run.
        if (runs_.empty() || runs_.back().style != Current()) {
            runs_.emplace_back();
            runs_.back().style = Current();
            // Equals the sum of the counts of the runs before it; Plain relies on this.
            runs_.back().firstCharacter = count_;
        }
        const int added = utf8::AppendSanitised(runs_.back().text, s);
        runs_.back().characterCount += added;
        count_ += added;
    }

    // Applies the tag between "<" and ">"; false when it is no tag we know.
    bool Tag(std::string_view body) {
        // Closing tags are handled before "=" is looked for, so "</color=red>" has the name
        // "color=red", matches nothing and stays as text.
        if (!body.empty() && body.front() == '/') return Close(Lower(body.substr(1)));
        const auto equals = body.find('=');
        if (equals == std::string_view::npos) return Open(Lower(body));
        const std::string name = Lower(body.substr(0, equals));
        std::string_view value = body.substr(equals + 1);
        // The size check stops a lone quote from counting as both the opening and the closing one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        if (name == "color") {
            const auto color = ParseTagColor(value);
            // Only a valid value is pushed; a refused tag leaves the style untouched.
            if (color) colors_.push_back(*color);
            return color.has_value();
        }
        if (name == "size") {
            const auto size = ParseTagSize(value);
            if (size) sizes_.push_back(*size);
            return size.has_value();
        }
        return false;
    }

    // Callable only on an expiring builder, because the runs are moved out of it.
    RichText Finish() && { return RichText{std::move(runs_), count_}; }

private:
    bool Open(const std::string& name) {
        if (name == "b") return ++bold_, true;
        if (name == "i") return ++italic_, true;
        // Goes through Text, so the line break takes the current style and counts as one
        // character.
        if (name == "br") return Text("\n"), true;
        return false;
    }

    bool Close(const std::string& name) {
        // Stops at zero, so a surplus "</b>" does not cancel a later "<b>". It still returns true,
        // which drops the tag from the text.
        if (name == "b") return bold_ = std::max(0, bold_ - 1), true;
        if (name == "i") return italic_ = std::max(0, italic_ - 1), true;
        if (name == "color") return Pop(colors_), true;
        if (name == "size") return Pop(sizes_), true;
        return false;
    }

    template <typename T>
    static void Pop(std::vector<T>& stack) {
        if (!stack.empty()) stack.pop_back();
    }

    // The innermost open colour and size win; with none open they stay unset.
    TextStyle Current() const {
        TextStyle style;
        style.bold = bold_ > 0;
        style.italic = italic_ > 0;
        if (!colors_.empty()) style.color = colors_.back();
        if (!sizes_.empty()) style.size = sizes_.back();
        return style;
    }

    std::vector<StyledRun> runs_;
    int count_ = 0;
    // Depths rather than flags: in "<b><b>x</b>y</b>" the first closing tag leaves a depth of 1,
    // so y is still bold.
    int bold_ = 0, italic_ = 0;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
};

}  // namespace

std::optional<Color> ParseTagColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') return ParseHexColor(value);
    const std::string name = Lower(value);
    for (const auto& named : kNamedColors) {
        if (named.name == name) return named.color;
    }
    return std::nullopt;
}

RichText ParseRichText(std::string_view source, bool richText) {
    Builder builder;
    if (!richText) {
        builder.Text(source);
        return std::move(builder).Finish();
    }
    // textStart is the first byte not yet given to the builder, and i is the byte being looked at.
    std::size_t textStart = 0, i = 0;
    while (i < source.size()) {
        if (source[i] != '<') {
            ++i;
            continue;
        }
        // A tag ends at the first ">"; meeting another "<" first makes this one literal.
        const std::size_t end = source.find_first_of("<>", i + 1);
        if (end != std::string_view::npos && source[end] == '>') {
            // The text before the tag must go in first, while the style it was written under still
            // applies.
            builder.Text(source.substr(textStart, i - textStart));
            if (builder.Tag(source.substr(i + 1, end - i - 1))) {
                i = textStart = end + 1;
                continue;
            }
            // The text before "<" is already in the builder, so the pending part now starts at the
            // "<" itself. For "a<u>b", "a" goes in first and "<u>b" follows later in the same run.
            textStart = i;
        }
        ++i;
    }
    // Takes what follows the last tag, including a "<" that was never closed.
    builder.Text(source.substr(textStart));
    return std::move(builder).Finish();
}

std::string RichText::Plain(std::optional<int> maxCharacters) const {
    std::string out;
    for (const auto& run : runs) {
        // Runs are in text order, so nothing after this one can be shown either. A limit of zero
        // or less gives an empty string.
        if (maxCharacters && run.firstCharacter >= *maxCharacters) break;
        // What is left of the limit at this run, which may exceed the run's length. With runs "Hi
        // " and "you" and a limit of 4, the second run starts at 3 and gives 4 - 3 = 1 character,
        // so the result is "Hi y".
        const int take = maxCharacters ? *maxCharacters - run.firstCharacter : run.characterCount;
        out.append(run.text, 0, utf8::PrefixBytes(run.text, take));
    }
    return out;
}

}  // namespace engine::text
