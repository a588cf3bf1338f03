/*
 * Checks the text of the debug variable view and the button that toggles it. DebugText builds the
 * whole text from a NarrativeVarsRAM, so the first test fills one by hand and compares the result
 * exactly, while the second goes through the bar and reads the label.
 */
#include <gtest/gtest.h>

#include "EpisodeDebugTest.h"

namespace {

using gametest::EpisodeDebugTest;

TEST_F(EpisodeDebugTest, TheVariableViewListsEveryKindOfValueInItsSections) {
    PlayToSecondChoice();
    NarrativeVarsRAM& vars = *Canvas()->varsRAM;
    vars.Reset();
    // An empty variant is shown as BASE; a named one is shown in capitals, as "b" gives B at the
    // end of the test.
    vars.cParams.variant = "";
    vars.variables = {{"$a_number", 3}, {"$b_fraction", 2.5f}, {"$c_text", "text"},
                      {"$d_on", true},  {"$e_off", false},     {"$f_empty", dialogue::Value()}};
    // The view lists history newest first, so the entry added last, $s01002_place, is expected on
    // top.
    vars.history = {{"$s01001_first", "leo"}, {"$s01002_place", "pool"}};
    // One call feeds two sections: the variable $s01003_leo_affinity_trait, named after the
    // running episode, and leo's own entry in cabaners.
    vars.AddTrait("affinity", "leo", 2);

    EXPECT_EQ(NarrativeVarsDebugView::DebugText(vars),
              "<color=#0000a0ff>VARIANT: </color><color=#a00000ff>BASE</color>\n"
              "<color=#0000a0ff>RUNNING VARS</color>\n"
              "$a_number = 3\n$b_fraction = 2.5\n$c_text = \"text\"\n$d_on = True\n$e_off = False\n"
              "$f_empty = null\n"
              "$s01003_leo_affinity_trait = 2\n"
              "<color=#0000a0ff>DEBUG</color>\n"
              "<color=#0000a0ff>CABANERS</color>\n"
              "<color=#800080ff><b>leo</b></color> " +
                  vars.cabaners.at("leo").ToString() +
                  "\n<color=#0000a0ff>HISTORY</color>\n"
                  "$s01002_place = \"pool\"\n$s01001_first = \"leo\"");

    vars.cParams.variant = "b";
    EXPECT_TRUE(NarrativeVarsDebugView::DebugText(vars).starts_with(
        "<color=#0000a0ff>VARIANT: </color><color=#a00000ff>B</color>"));
}

TEST_F(EpisodeDebugTest, TheVarsButtonShowsTheViewWithItsTextBuiltAnewAndHidesIt) {
    PlayToSecondChoice();
    Press("Bar/Vars");
    ASSERT_TRUE(View().rootDebugView->ActiveSelf());
    EXPECT_NE(View().debugTextView->text.find("$s01003_pick = \"right\""), std::string::npos);
    Screenshot("episode_debug_variables");

    Press("Bar/Vars");
    EXPECT_FALSE(View().rootDebugView->ActiveSelf());
    // Changed while the view is hidden, so the next press shows "left" only if the text is rebuilt
    // on showing.
    Canvas()->varsRAM->SetValue("$s01003_pick", "left");
    Press("Bar/Vars");
    EXPECT_NE(View().debugTextView->text.find("$s01003_pick = \"left\""), std::string::npos);
}

}  // namespace
