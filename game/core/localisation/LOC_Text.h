#pragma once
// LOC_Text: a label placed in a screen that translates itself once, on its first frame,
// with App::T. On a rich-text label, the key "*" takes the key from the label's own text
// as designed ("*ok" translates with the key "ok"), and `uppercase` upper-cases the text;
// a plain label (rich text off: typed names) shows the text exactly as looked up. An
// object without a label is left alone. A table reloaded later shows in labels created later.
//   {"type": "LOC_Text", "fields": {"key": "*", "uppercase": true}}
#include <string>

#include "engine/core/Component.h"
#include "engine/templates/Describe.h"

class LOC_Text : public engine::Component {
public:
    std::string key;    // the text key, or "*" for the label's own "*key" text
    std::string sufix;  // appended to the text when not empty
    bool uppercase = false;

    static void Describe(engine::ComponentType<LOC_Text>& type);

protected:
    void Start() override;
};
