/*
 * Drives the debug variable editor inside a running episode and checks what reaches the game's
 * variables. PlayToSecondChoice must run first, because the canvas, the tools' panel and the
 * editor are all looked up in the playing scene. Open then taps the bar's edit button, Choose
 * changes the dropdowns the way a player would, and Save writes to the canvas's varsRAM, from
 * which Value reads back. The last test leaves the editor alone and compares the sample book's
 * variable list with the episode scripts.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "EpisodeDebugTest.h"
#include "engine/files/AtomicFile.h"
#include "game/core/content/ResourcesEx.h"

namespace {

using gametest::EpisodeDebugTest;
using Options = std::vector<std::string>;

class DebugVarChangeTest : public EpisodeDebugTest {
protected:
    // The editor opened on the running episode.
    DebugVarChange& Open() {
        Press("Bar/Edit");
        return Editor();
    }
    static void Choose(engine::ui::Dropdown& dropdown, const std::string& option) {
        const auto it = std::find(dropdown.options.begin(), dropdown.options.end(), option);
        // ASSERT_NE returns from this helper only, so the calling test goes on after a failed
        // lookup; the return keeps end() from being turned into an index.
        ASSERT_NE(it, dropdown.options.end()) << option;
        // SetValue takes the option's index and notifies the listeners, so choosing an episode
        // also refills the name list, and choosing a name refills the values.
        dropdown.SetValue(static_cast<int>(it - dropdown.options.begin()));
    }
    // Read without logging, straight from the running canvas, so a check sees the value the story
    // itself would see.
    dialogue::Value Value(const char* name) { return Canvas()->varsRAM->GetValueNoLog(name); }
};

TEST_F(DebugVarChangeTest, TheEditorOpensOnTheRunningEpisodesVariables) {
    PlayToSecondChoice();
    DebugVarChange& editor = Open();
    EXPECT_TRUE(Panel().debugVarPanel->ActiveSelf());
    // The range below reads three entries past begin(), so a shorter list has to end the test
    // here. Only those three are compared, which lets the book gain episodes.
    ASSERT_GE(editor.episodeDropdown->options.size(), 3u);
    EXPECT_EQ(Options(editor.episodeDropdown->options.begin(), editor.episodeDropdown->options.begin() + 3),
              (Options{"1", "2", "3"}));
    EXPECT_EQ(editor.episodeLabel->text, "3");
    EXPECT_EQ(editor.nameDropdown->options.front(), "$s01003_challenge");
    EXPECT_EQ(editor.nameLabel->text, "$s01003_challenge");
    EXPECT_EQ(editor.valueDropdown->options, (Options{"race", "watch"}));
    EXPECT_EQ(editor.valueLabel->text, "race");
    engine.StepFrame();
    Screenshot("episode_debug_editor");

    Choose(*editor.episodeDropdown, "1");  // through the template's onValueChanged
    EXPECT_EQ(editor.nameDropdown->options.front(), "$s01001_first");
    Choose(*editor.nameDropdown, "$global_arrived");
    EXPECT_EQ(editor.valueDropdown->options, (Options{"false", "true"}));
    editor.Init(1, 9);  // an episode the list lacks: its first entry
    EXPECT_EQ(editor.episodeLabel->text, "1");
}

TEST_F(DebugVarChangeTest, SavingWritesTheValueInItsKindAndClosingShowsTheView) {
    PlayToSecondChoice();
    DebugVarChange& editor = Open();
    Choose(*editor.valueDropdown, "watch");
    // Saving through the real button covers its wiring as well; the later saves call Save
    // directly.
    ASSERT_TRUE(engine.Tap(std::string(kPanel) + "VarEditor/Sheet/Buttons/Save"));
    engine.StepSeconds(1);
    EXPECT_EQ(Value("$s01003_challenge"), dialogue::Value("watch"));
    EXPECT_EQ(editor.console->text, "stringData / SAVED / $s01003_challenge = watch");
    EXPECT_EQ(MessageText("Title"), "APPLY");
    Screenshot("episode_debug_apply");
    DismissMessage();
    EXPECT_FALSE(Panel().debugVarPanel->ActiveSelf());  // the message's closing closed the editor
    EXPECT_TRUE(View().rootDebugView->ActiveSelf());
    EXPECT_NE(View().debugTextView->text.find("$s01003_challenge = \"watch\""), std::string::npos);

    // Dismissing the message closed the editor, so it has to be opened again. The reference taken
    // above is still used, because closing only deactivates the panel.
    Open();
    Choose(*editor.episodeDropdown, "1");
    Choose(*editor.nameDropdown, "$s01001_leo_affinity_trait");
    Choose(*editor.valueDropdown, "2");
    editor.Save(0);
    engine.StepSeconds(1);
    // The dropdown holds the text "2", but the variable's kind is numberData, so the number 2 is
    // stored and not a string.
    EXPECT_EQ(Value("$s01001_leo_affinity_trait"), dialogue::Value(2));
    EXPECT_EQ(editor.console->text, "numberData / APPLY / $s01001_leo_affinity_trait = 2");
    DismissMessage();

    Open();
    Choose(*editor.episodeDropdown, "1");
    Choose(*editor.nameDropdown, "$global_arrived");
    Choose(*editor.valueDropdown, "true");
    editor.Save(0);
    // Checked without stepping a frame: the value is written during the Save call, not when the
    // message closes.
    EXPECT_EQ(Value("$global_arrived"), dialogue::Value(true));
}

TEST_F(DebugVarChangeTest, ValuesAreReadByTheirKindAndAnUnreadableOneIsASaveError) {
    PlayToSecondChoice();
    DebugVarChange& editor = Open();
    using Type = DebugVarChange::VariablesValidatorData::VariablesValidatorType;
    // Replaces the first episode's variables in the editor's own data, giving one variable of each
    // kind with values the real list need not contain.
    editor.data.episodes[0].variables = {{"$n", Type::numberData, {"2.5", "many"}, ""},
                                         {"$f", Type::boolData, {"yes"}, ""},
                                         {"$t", Type::stringData, {"True"}, ""}};
    // The silent setter fires no callback, so ChangeEpisode has to be called by hand to rebuild
    // the names and values. The first name and first value are then selected, which is why Save
    // stores 2.5 for $n.
    editor.episodeDropdown->SetValueWithoutNotify(0);
    editor.ChangeEpisode();
    editor.Save(0);
    EXPECT_EQ(Value("$n"), dialogue::Value(2.5f));
    Choose(*editor.nameDropdown, "$f");
    EXPECT_EQ(editor.valueDropdown->options, (Options{"false", "true"}));  // whatever values holds
    // Overwrites the offered text to show that a boolean is read without regard to case or
    // surrounding spaces: " TRUE " becomes true.
    editor.valueDropdown->options = {" TRUE "};
    editor.Save(0);
    EXPECT_EQ(Value("$f"), dialogue::Value(true));
    Choose(*editor.nameDropdown, "$t");
    editor.Save(1);
    EXPECT_EQ(Value("$t"), dialogue::Value("True"));  // a text stays a text

    Choose(*editor.nameDropdown, "$n");
    // "many" is offered like any other value but cannot be read as a number, so Save reports an
    // error in the console.
    Choose(*editor.valueDropdown, "many");
    editor.Save(0);
    EXPECT_EQ(editor.console->text, "Save error");
}

TEST_F(DebugVarChangeTest, TheListIsTheRunningBooksWhateverTheSceneSays) {
    PlayToSecondChoice();
    Canvas()->debugBookID = 2;  // the scene's book for a run without an identity
    EXPECT_EQ(Open().episodeLabel->text, "3");

    DebugVarChange& editor = Editor();
    editor.path = "Books/BooksData/missing_";  // no list: the editor stays as it was
    // With a list to load, this call would select episode 1; the label staying at "3" shows that a
    // failed load changes nothing.
    editor.Init(1, 1);
    EXPECT_EQ(editor.episodeLabel->text, "3");
    // One bad variable entry makes the whole list unusable; it is not dropped to keep the rest.
    EXPECT_FALSE(
        DebugVarChange::EpisodesVariablesValidator::Parse(R"({"episodes": [{"variables": [{"type": 7}]}]})"));
    EXPECT_FALSE(DebugVarChange::EpisodesVariablesValidator::Parse("{"));
}

TEST_F(DebugVarChangeTest, TheBooksListNamesVariablesOfItsOwnEpisodes) {
    const auto text = ResourcesEx::LoadText("Books/BooksData/marivane_1/debugVarInfo");
    ASSERT_TRUE(text);
    const auto list = DebugVarChange::EpisodesVariablesValidator::Parse(*text);
    ASSERT_TRUE(list);
    for (const auto& episode : list->episodes) {
        char code[16];
        // Both names pad the episode to three digits: episode "3" gives the prefix "$s01003_" and
        // the script "Narrative_S01_E003.dlg".
        std::snprintf(code, sizeof code, "$s01%03d_", std::stoi(episode.episode));
        char name[32];
        std::snprintf(name, sizeof name, "Narrative_S01_E%03d.dlg", std::stoi(episode.episode));
        const auto script = std::filesystem::path(MARIVANE_TEST_DIR) /
                            "../../resources/Books/BooksData/marivane_1/Narrative" / name;
        // The path starts from the test directory and not from the fixture's resource root, where
        // the compiled episode 3 has been replaced by the test script.
        const auto source = engine::files::ReadWholeFile(script);
        ASSERT_TRUE(source) << script;
        for (const auto& variable : episode.variables) {
            EXPECT_TRUE(variable.name.starts_with(code) || variable.name.starts_with("$global_"))
                << variable.name;
            // Traits are written by the cast commands; every other name is the script's own.
            if (!variable.name.ends_with("_trait")) {
                EXPECT_NE(source->find(variable.name), std::string::npos)
                    << variable.name << " in " << script;
            }
            // A boolean may leave its values empty, since the editor offers false and true by
            // itself; other kinds would have nothing to choose from.
            if (variable.type != DebugVarChange::VariablesValidatorData::VariablesValidatorType::boolData) {
                EXPECT_FALSE(variable.values.empty()) << variable.name;
            }
        }
    }
}

}  // namespace
