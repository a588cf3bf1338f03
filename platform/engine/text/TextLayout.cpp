/*
 * Lays text out in three passes: runs are cut into atoms, atoms are gathered into lines, and lines
 * become placed runs with coordinates. While lines are filled, current_, pen_ and wrapped_ hold
 * the state, and lines_ carries the result to placement. Atoms refer to their text by run index
 * and byte offsets, so the rich text must outlive the layout pass. Measuring takes the same path
 * and keeps only the size.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Utf8.h"

namespace engine::text {
namespace {

enum class AtomKind { Word, Space, Break };

// A word, a stretch of spaces or a line break inside one run.
struct Atom {
    int run = 0;
    std::size_t begin = 0, end = 0;  // bytes of the run's text
    AtomKind kind = AtomKind::Word;
    int firstCharacter = 0, characterCount = 0;
    float width = 0;
};

struct Line {
    std::vector<Atom> atoms;
    int styleRun = -1;  // run that sizes the line when it holds no atoms
};

struct RunFont {
    FontFace face;
    int pixelSize;
    FontMetrics metrics;
};

class Layouter {
public:
    // runFonts_ gets one entry per run in the same order, so an atom's run index serves both
    // lists. A box without positive width turns wrapping off even when box.wrap is set.
    Layouter(FontCache& fonts, const RichText& text, const TextBox& box)
        : fonts_(fonts), text_(text), box_(box), wrap_(box.wrap && box.width > 0) {
        for (const auto& run : text.runs) {
            const FontFace face = FaceFor(run.style.bold, run.style.italic);
            const int size = FontCache::PixelSize(run.style.size.value_or(box.fontSize));
            runFonts_.push_back({face, size, fonts.Metrics(face, size)});
        }
    }

    // Good for one call, since lines_ and current_ are not reset.
    TextLayout Run() {
        BreakLines(Tokenise());
        return Place();
    }

private:
    float Measure(int run, std::string_view s) {
        return fonts_.Width(runFonts_[run].face, runFonts_[run].pixelSize, s);
    }

    // A break keeps width 0 but still counts as one character. Counts are in code points and
    // offsets in bytes, so "é" adds 1 to the count and 2 to the offset.
    Atom MakeAtom(int run, std::size_t begin, std::size_t end, AtomKind kind, int firstCharacter) {
        const std::string_view s = std::string_view(text_.runs[run].text).substr(begin, end - begin);
        Atom atom{run, begin, end, kind, firstCharacter, utf8::CountCodePoints(s), 0};
        if (kind != AtomKind::Break) atom.width = Measure(run, s);
        return atom;
    }

    // "Hi  you\n" becomes Word 0-2, Space 2-4, Word 4-7 and Break 7-8. Comparing single bytes is
    // enough because no byte of a multi-byte UTF-8 sequence equals a space or newline.
    std::vector<Atom> Tokenise() {
        std::vector<Atom> atoms;
        for (int r = 0; r < static_cast<int>(text_.runs.size()); ++r) {
            const std::string& s = text_.runs[r].text;
            int character = text_.runs[r].firstCharacter;
            std::size_t i = 0;
            while (i < s.size()) {
                const AtomKind kind = s[i] == '\n'  ? AtomKind::Break
                                      : s[i] == ' ' ? AtomKind::Space
                                                    : AtomKind::Word;
                // Starting past i gives every atom at least one byte, so the loop advances. A
                // break stays at one byte, so "\n\n" yields two.
                std::size_t j = i + 1;
                if (kind == AtomKind::Space) {
                    while (j < s.size() && s[j] == ' ') ++j;
                } else if (kind == AtomKind::Word) {
                    while (j < s.size() && s[j] != ' ' && s[j] != '\n') ++j;
                }
                atoms.push_back(MakeAtom(r, i, j, kind, character));
                // Spaces and breaks count too, which keeps character indexes in step with the text
                // even where nothing is placed.
                character += atoms.back().characterCount;
                i = j;
            }
        }
        return atoms;
    }

    void FinishLine(bool byWrap) {
        // Only a wrap removes trailing spaces here. After a break or at the end of the text they
        // stay on the line and still count towards its height.
        if (byWrap) {
            while (!current_.atoms.empty() && current_.atoms.back().kind == AtomKind::Space)
                current_.atoms.pop_back();
        }
        // Read before the move below empties current_. The next line inherits this run, so it has
        // a font height even if it stays empty.
        const int styleRun = current_.atoms.empty() ? current_.styleRun : current_.atoms.back().run;
        lines_.push_back(std::move(current_));
        current_ = Line();
        current_.styleRun = styleRun;
        pen_ = 0;
        wrapped_ = byWrap;
    }

    void Push(const Atom& atom) {
        current_.atoms.push_back(atom);
        pen_ += atom.width;
    }

    bool LineHasWord() const {
        return std::any_of(current_.atoms.begin(), current_.atoms.end(),
                           [](const Atom& a) { return a.kind == AtomKind::Word; });
    }

    // Places a word wider than the box, breaking it between characters.
    void PushBrokenWord(Atom atom) {
        // With room for 4 characters per line, a word of 10 starting on an empty line gives 4, 4
        // and 2. The last piece leaves its line open, so the text that follows continues behind
        // it.
        while (atom.begin < atom.end) {
            const std::string_view rest =
                std::string_view(text_.runs[atom.run].text).substr(atom.begin, atom.end - atom.begin);
            int fit = fonts_.FitCharacters(runFonts_[atom.run].face, runFonts_[atom.run].pixelSize, rest,
                                           box_.width - pen_);
            // Nothing fits behind an earlier word, so the word retries on a fresh line. That line
            // has no word yet, so this branch cannot repeat without progress.
            if (fit == 0 && LineHasWord()) {
                FinishLine(true);
                continue;
            }
            // A box narrower than one character still takes one per line; without this the loop
            // would never end.
            fit = std::max(fit, 1);
            if (fit >= atom.characterCount) {
                Push(atom);
                return;
            }
            // fit counts characters while atoms are cut by bytes: for "éa" and a fit of 1 the
            // split lies 2 bytes on.
            const std::size_t split = atom.begin + utf8::PrefixBytes(rest, fit);
            Push(MakeAtom(atom.run, atom.begin, split, AtomKind::Word, atom.firstCharacter));
            atom = MakeAtom(atom.run, split, atom.end, AtomKind::Word, atom.firstCharacter + fit);
            FinishLine(true);
        }
    }

    void BreakLines(const std::vector<Atom>& atoms) {
        if (!text_.runs.empty()) current_.styleRun = 0;
        std::size_t i = 0;
        while (i < atoms.size()) {
            const Atom& atom = atoms[i];
            if (atom.kind == AtomKind::Break) {
                // The break stays on the line it ends, so in "a\n\nb" the middle line gets its
                // height from the break's own run.
                current_.atoms.push_back(atom);
                FinishLine(false);
                ++i;
                continue;
            }
            if (atom.kind == AtomKind::Space) {
                // Spaces that begin a wrapped line are dropped, but those at the start of the text
                // or after "\n" remain as indentation.
                if (!(wrapped_ && current_.atoms.empty())) Push(atom);
                ++i;
                continue;
            }
            // A word may run across several style runs ("<b>he</b>llo").
            std::size_t end = i;
            // Summed up to the next space or break, so parts of 20 and 30 are judged as one word
            // of 50.
            float wordWidth = 0;
            while (end < atoms.size() && atoms[end].kind == AtomKind::Word) wordWidth += atoms[end++].width;
            // In a box of 100 with the pen at 70, a word of 30 stays and one of 40 wraps. A line
            // holding only spaces is not wrapped, as that would leave an empty line above the
            // word.
            if (wrap_ && LineHasWord() && pen_ + wordWidth > box_.width) FinishLine(true);
            for (; i < end; ++i) {
                // The whole word decides, so a short part of an overlong word also goes through
                // the breaking path and fills up the current line.
                if (wrap_ && wordWidth > box_.width) {
                    PushBrokenWord(atoms[i]);
                } else {
                    Push(atoms[i]);
                }
            }
        }
        // "a\n" ends with a second, empty line, while an empty text has no lines at all.
        if (!current_.atoms.empty() || (!atoms.empty() && atoms.back().kind == AtomKind::Break))
            FinishLine(false);
    }

    FontMetrics LineMetrics(const Line& line) const {
        FontMetrics m;
        auto take = [&](int run) {
            const FontMetrics& r = runFonts_[run].metrics;
            m.ascent = std::max(m.ascent, r.ascent);
            m.descent = std::max(m.descent, r.descent);
            m.lineSkip = std::max(m.lineSkip, r.lineSkip);
        };
        for (const Atom& atom : line.atoms) take(atom.run);
        if (line.atoms.empty() && line.styleRun >= 0) take(line.styleRun);
        // Ascent and descent may come from different fonts: 30+8 with skip 40 beside 20+12 with
        // skip 34 needs 42, more than either skip.
        m.lineSkip = std::max(m.lineSkip, m.ascent + m.descent);
        return m;
    }

    // Merges each line's atoms of one run into placed runs; trailing spaces are not placed.
    std::vector<PlacedRun> PlaceLine(const Line& line, float baseline, float& width) {
        std::vector<PlacedRun> placed;
        auto last = std::find_if(line.atoms.rbegin(), line.atoms.rend(),
                                 [](const Atom& a) { return a.kind == AtomKind::Word; });
        // Number of atoms up to and including the last word: Space, Word, Space gives 2. A line
        // without words gives 0, so it places nothing and has width 0.
        const std::size_t count = static_cast<std::size_t>(line.atoms.rend() - last);
        float x = 0;
        for (std::size_t i = 0; i < count;) {
            const Atom& first = line.atoms[i];
            std::size_t j = i + 1, end = first.end;
            int characters = first.characterCount;
            // Atoms of one run on a line are adjacent in its text, so one substring from the first
            // to the last covers them, inner spaces included.
            while (j < count && line.atoms[j].run == first.run) {
                end = line.atoms[j].end;
                characters += line.atoms[j++].characterCount;
            }
            const StyledRun& run = text_.runs[first.run];
            PlacedRun p{.text = run.text.substr(first.begin, end - first.begin),
                        .face = runFonts_[first.run].face,
                        .pixelSize = runFonts_[first.run].pixelSize,
                        .color = run.style.color,
                        .x = x,
                        .baseline = baseline,
                        .firstCharacter = first.firstCharacter,
                        .characterCount = characters};
            // Measured as one string, so the width belongs to exactly the text that is placed.
            p.width = Measure(first.run, p.text);
            x += p.width;
            placed.push_back(std::move(p));
            i = j;
        }
        width = x;
        return placed;
    }

    // Lines are first stacked from the top at x 0. The vertical shift needs the total height, so
    // alignment waits for a second pass.
    TextLayout Place() {
        TextLayout layout;
        layout.lineCount = static_cast<int>(lines_.size());
        layout.characterCount = text_.characterCount;
        std::vector<std::vector<PlacedRun>> placedLines;
        std::vector<float> widths;
        float top = 0;
        for (const Line& line : lines_) {
            const FontMetrics m = LineMetrics(line);
            float width = 0;
            placedLines.push_back(PlaceLine(line, top + m.ascent, width));
            widths.push_back(width);
            layout.width = std::max(layout.width, width);
            top += m.lineSkip;
        }
        layout.height = top;
        // Negative when the text is too tall: a box of 100 and text of 140 give -40, so Middle
        // shifts by -20 and overflows equally at both ends.
        const float slack = box_.height - layout.height;
        const float dy = box_.vertical == VerticalAlignment::Top      ? 0
                         : box_.vertical == VerticalAlignment::Middle ? slack / 2
                                                                      : slack;
        for (std::size_t l = 0; l < placedLines.size(); ++l) {
            // In a box of width 0, Center moves a line of 80 by -40, which centres it on the box's
            // left edge.
            const float lineSlack = box_.width - widths[l];
            const float dx = box_.horizontal == HorizontalAlignment::Left     ? 0
                             : box_.horizontal == HorizontalAlignment::Center ? lineSlack / 2
                                                                              : lineSlack;
            for (PlacedRun& run : placedLines[l]) {
                run.x += dx;
                run.baseline += dy;
                layout.runs.push_back(std::move(run));
            }
        }
        return layout;
    }

    FontCache& fonts_;
    const RichText& text_;
    const TextBox& box_;
    const bool wrap_;
    std::vector<RunFont> runFonts_;
    std::vector<Line> lines_;
    Line current_;
    // Width used so far on current_, spaces included.
    float pen_ = 0;
    bool wrapped_ = false;  // the current line began at a wrap
};

}  // namespace

TextLayout LayoutText(FontCache& fonts, const RichText& text, const TextBox& box) {
    return Layouter(fonts, text, box).Run();
}

TextSize MeasureText(FontCache& fonts, const RichText& text, float fontSize, float maxWidth) {
    // A finite maxWidth of 0 or less also ends up unwrapped, because the layouter wraps only in a
    // box of positive width.
    const bool wrap = std::isfinite(maxWidth);
    const TextLayout layout =
        LayoutText(fonts, text, {.width = wrap ? maxWidth : 0, .fontSize = fontSize, .wrap = wrap});
    return {layout.width, layout.height};
}

}  // namespace engine::text
