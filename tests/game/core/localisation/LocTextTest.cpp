// Labels that translate themselves on their first frame.
#include <gtest/gtest.h>

#include "GameTest.h"
#include "engine/templates/Template.h"
#include "engine/ui/Label.h"
#include "game/core/hub/App.h"
#include "game/core/localisation/LOC_Text.h"
#include "game/core/localisation/Language.h"

namespace {

class LocTextTest : public GameTest {
protected:
    // Loads the texts before a label exists, since labels translate on their first frame. The
    // values hold markup and an accented letter to show what upper case does to each. The checks
    // are EXPECT because ASSERT cannot be used in a constructor.
    LocTextTest() {
        auto* language = engine::GameObject::Create("CoreInstance")->AddComponent<Language>();
        App::_language = language;
        EXPECT_TRUE(App::SaveText("loc", {"Data", "Languages"},
                                  "KEY,VALUE\nok,<color=red>Okay</color>\nhello,héllo\n"));
        EXPECT_TRUE(language->LoadCSV("loc"));
    }

    // A label with the designed text, and a LOC_Text on it when key is given.
    engine::ui::Label& NewLabel(const std::string& designed, bool richText, const std::string& key,
                                bool uppercase = false, const std::string& sufix = "") {
        engine::GameObject* object = engine::GameObject::Create("Label");
        auto* label = object->AddComponent<engine::ui::Label>();
        label->text = designed;
        label->richText = richText;
        // The fields are set after the component is added, which is early enough because LOC_Text
        // reads them only on the first frame.
        auto* loc = object->AddComponent<LOC_Text>();
        loc->key = key;
        loc->uppercase = uppercase;
        loc->sufix = sufix;
        return *label;
    }
};

}  // namespace

TEST_F(LocTextTest, RichTextLabelsTakeTheirOwnStarKeyAndUpperCase) {
    // Spaces around the key and around the starred text are dropped: key " * " on the label "* ok
    // " looks up "ok", and upper case then changes the markup tags too. A named key wins over a
    // star in the label. Where the label has no star, the key "*" itself is looked up and, being
    // missing, shows as "**".
    const struct {
        const char* designed;
        const char* key;
        bool uppercase;
        const char* sufix;
        const char* shown;
    } cases[] = {
        {"*ok", "*", false, "", "<color=red>Okay</color>"},
        {"* ok ", " * ", true, "", "<COLOR=RED>OKAY</COLOR>"},
        {"anything", " hello ", true, "!", "HÉLLO!"},
        {"*ok", "hello", false, ":", "héllo:"},
        {"no star", "*", false, "", "**"},
        {"", "missing", false, "", "*missing"},
    };
    // The labels are all made before the frame is stepped, so a single first frame translates them
    // together.
    std::vector<engine::ui::Label*> labels;
    for (const auto& c : cases) labels.push_back(&NewLabel(c.designed, true, c.key, c.uppercase, c.sufix));
    EXPECT_EQ(labels[0]->text, "*ok") << "nothing before the first frame";
    engine.StepFrame();
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labels[i]->text, cases[i].shown) << cases[i].designed;
}

// Without rich text the key "*" has no special meaning, so it is looked up as it stands and comes
// out as "**". The upper case setting is ignored as well, but the sufix is still added.
TEST_F(LocTextTest, PlainLabelsIgnoreTheStarAndUpperCase) {
    engine::ui::Label& named = NewLabel("*ok", false, "hello", true, "?");
    engine::ui::Label& starred = NewLabel("*ok", false, "*");
    engine.StepFrame();
    EXPECT_EQ(named.text, "héllo?");
    EXPECT_EQ(starred.text, "**");
}

TEST_F(LocTextTest, TranslatesOnceAndFromTemplates) {
    // "Bare" has a LOC_Text but no Label beside it, so its first frame must pass without a label
    // to write to.
    const auto screen = engine::Template::Parse(R"({"children": [
        {"name": "Title", "components": [{"type": "Label", "fields": {"text": "*ok"}},
                                         {"type": "LOC_Text", "fields": {"key": "*", "uppercase": true}}]},
        {"name": "Bare", "components": [{"type": "LOC_Text", "fields": {"key": "ok"}}]}]})",
                                                "Screen");
    ASSERT_TRUE(screen);
    engine::GameObject* copy = engine::Instantiate(*screen);
    engine.StepFrame();
    auto* title = copy->FindChild("Title")->GetComponent<engine::ui::Label>();
    EXPECT_EQ(title->text, "<COLOR=RED>OKAY</COLOR>");

    // Replaces the table under the same name and reloads it. The title keeps its old text over two
    // more frames, so a label already translated does not follow a later change of language.
    ASSERT_TRUE(App::SaveText("loc", {"Data", "Languages"}, "KEY,VALUE\nok,Changed\n"));
    ASSERT_TRUE(App::_language->LoadCSV("loc"));
    engine.StepFrames(2);
    EXPECT_EQ(title->text, "<COLOR=RED>OKAY</COLOR>") << "not translated again";
}
