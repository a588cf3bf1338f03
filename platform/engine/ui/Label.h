#pragma once
// Label: text in the object's rectangle, aligned and wrapped there, with the rich-text
// tags of text/RichText.h unless richText is off (typed names must show as typed). A
// typing effect sets visibleCharacters: only that many characters show (tags are not
// characters, line breaks are). Font size is in local units, so a scaled popup scales its
// text too. The text is laid out again only when something that shapes it changes.
//   {"type": "Label", "fields": {"text": "Hello <b>you</b>", "fontSize": 48, "alignment": "MiddleCenter"}}
#include <memory>
#include <string>

#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Label : public Graphic {
public:
    Label();

    std::string text;
    float fontSize = 36;
    Alignment alignment = Alignment::UpperLeft;
    bool wrap = true;
    bool richText = true;
    int visibleCharacters = -1;  // this many characters show; -1: all of them

    void SetText(const std::string& value) { text = value; }
    // Characters of the shown text, tags left out.
    int CharacterCount();
    // The shown text without its tags, as far as it is typed.
    std::string VisibleText();

    // What layout groups ask: the width of the text on one line (at most its lines), and
    // its height when wrapped at the given width.
    float PreferredWidth();
    float PreferredHeight(float width);

    void Draw(DrawContext& context) override;

    static void Describe(ComponentType<Label>& type);

private:
    struct Shape {
        float width = 0, height = 0, fontSize = 0;
        bool wrap = true;
        Alignment alignment = Alignment::UpperLeft;
        friend bool operator==(const Shape&, const Shape&) = default;
    };
    const text::RichText& Parsed();

    std::string parsedText_;
    bool parsedRich_ = true;
    bool parsed_ = false;
    int parseCount_ = 0;  // bumps with every parse, so layouts of older text are dropped
    text::RichText rich_;
    Shape laidOut_;
    int laidOutParse_ = -1;
    std::shared_ptr<const text::TextLayout> layout_;
    struct Measure {
        int parse = -1;
        float fontSize = 0, width = 0;
        float value = 0;
    } preferredWidth_, preferredHeight_;
};

}  // namespace engine::ui
