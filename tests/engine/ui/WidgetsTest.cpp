/*
 * Exercises buttons, toggles, sliders, input fields and dropdowns through simulated taps, drags
 * and keys. Button and toggle tests load a fixture template whose calls are bound by name, and a
 * recorder component notes those calls in a shared list. The other widgets are built in code, with
 * listeners that collect the reported values. Most checks come in pairs: what the widget now
 * holds, and what it told its listeners.
 */
#include <gmock/gmock.h>

#include "UiTestSupport.h"
#include "engine/templates/ComponentType.h"

using engine::GameObject;
using namespace engine::ui;
using testing::ElementsAre;
using testing::IsEmpty;

namespace uitest {
namespace {

// The target of calls bound in the fixture templates.
class CallRecorder : public engine::Component {
public:
    // One list for every recorder, because the template creates the instances and a test has no
    // pointer to them. It outlives a test, so the fixture clears it.
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    void Note(const std::string& text) { Calls().push_back("Note(" + text + ")"); }
    void Flag(int value) { Calls().push_back("Flag(" + std::to_string(value) + ")"); }
    // Bound calls look methods up by these names. A method not listed here can't be reached from a
    // template.
    static void Describe(engine::ComponentType<CallRecorder>& type) {
        type.Method("Note", &CallRecorder::Note).Method("Flag", &CallRecorder::Flag);
    }
};
// Runs before main, so the type name is known by the time a test loads a template that uses it.
const engine::ComponentRegistration<CallRecorder> registration("CallRecorder");

class Widgets : public UiTest {
protected:
    Widgets() {
        CallRecorder::Calls().clear();
        // Has to come before Bound(), which loads its screen by a path below this folder.
        engine::Resources::SetRoot(MARIVANE_TEST_DIR "/ui/fixtures");
    }
    // The new name is the first part of the paths used by Tap and LabelText. The frame lets the
    // screen settle before the first tap.
    GameObject* Bound() {
        GameObject* screen = engine.Instantiate("screens/bound");
        screen->SetName("Bound");
        engine.StepFrame();
        return screen;
    }
};

TEST_F(Widgets, AButtonRunsItsCodeListenersThenTheCallsItsTemplateBindsByName) {
    GameObject* screen = Bound();
    auto* button = screen->FindChild("Ok")->GetComponent<Button>();
    int clicks = 0;
    button->onClick.Subscribe([&] {
        ++clicks;
        // Checked inside the listener, since after the tap both kinds have run and their order
        // could no longer be seen.
        EXPECT_THAT(CallRecorder::Calls(), IsEmpty()) << "code listeners come first";
    });

    EXPECT_TRUE(engine.Tap("Bound/Ok/Caption")) << "the caption is part of the button";
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(engine.LabelText("Bound/Status"), "pressed") << "by type and method name";
    EXPECT_THAT(CallRecorder::Calls(), ElementsAre("Note(any component)"))
        << "without a type, whatever has the method; a call naming the wrong type or method does nothing";

    button->interactable = false;
    engine.Tap("Bound/Ok");
    EXPECT_EQ(clicks, 1) << "not interactable";
    // The button's own flag goes back on first, so that the group alone is what blocks the next
    // tap.
    button->interactable = true;
    screen->AddComponent<CanvasGroup>()->interactable = false;
    EXPECT_TRUE(engine.Tap("Bound/Ok")) << "still takes the tap";
    EXPECT_EQ(clicks, 1) << "a group above makes it not interactable";
}

TEST_F(Widgets, ACopyOfABoundButtonCallsIntoItsOwnCopy) {
    GameObject* first = Bound();
    // The copy lies exactly over the first screen, so the first is switched off to leave the tap
    // to the copy.
    GameObject* second = engine::Instantiate(*first);
    second->SetName("Second");
    first->SetActive(false);
    engine.StepFrame();
    engine.Tap("Second/Ok");
    EXPECT_EQ(engine.LabelText("Second/Status"), "pressed");
    // Had the copied binding still pointed at the original, this label would read "pressed".
    EXPECT_EQ(first->FindChild("Status")->GetComponent<Label>()->text, "idle");
}

TEST_F(Widgets, AToggleReportsEachChangeAndShowsItsGraphicWhileOn) {
    GameObject* screen = Bound();
    auto* toggle = screen->FindChild("Sound")->GetComponent<Toggle>();
    auto* check = screen->FindChild("Sound/Check")->GetComponent<Image>();
    std::vector<bool> changes;
    toggle->onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(check->Enabled());

    engine.Tap("Bound/Sound");
    engine.Tap("Bound/Sound");
    EXPECT_THAT(changes, ElementsAre(false, true));
    // The bool arrives in an int parameter as 0 or 1.
    EXPECT_THAT(CallRecorder::Calls(), ElementsAre("Flag(0)", "Flag(1)")) << "bound calls get the new value";

    // The silent setter has already turned it off, so SetIsOn(false) finds nothing to change. The
    // graphic has to follow all the same.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(false);
    EXPECT_EQ(changes.size(), 2u) << "no change, no report";
    EXPECT_FALSE(check->Enabled());
}

TEST_F(Widgets, TogglesOfAGroupAreExclusive) {
    GameObject* screen = Bound();
    auto* group = screen->AddComponent<ToggleGroup>();
    auto* sound = screen->FindChild("Sound")->GetComponent<Toggle>();
    auto* music = screen->FindChild("Music")->GetComponent<Toggle>();
    sound->group = group;
    music->group = group;
    sound->Owner().SetActive(false);  // rejoins the group
    sound->Owner().SetActive(true);
    sound->SetIsOn(true);

    // Turning Music on turns Sound off, without a call on Sound itself.
    engine.Tap("Bound/Music");
    EXPECT_TRUE(music->IsOn());
    EXPECT_FALSE(sound->IsOn());
    engine.Tap("Bound/Music");
    EXPECT_TRUE(music->IsOn()) << "the one that is on stays on";
    EXPECT_EQ(group->ActiveToggle(), music);
    // From here on a tap may turn off the last toggle that is on, leaving the group with none.
    group->allowSwitchOff = true;
    engine.Tap("Bound/Music");
    EXPECT_EQ(group->ActiveToggle(), nullptr);
}

TEST_F(Widgets, ASliderFollowsThePointerAlongItsArea) {
    GameObject* layer = Layer("Layer");
    GameObject* area = Panel(layer, "Volume", 100, 500, 800, 60);
    auto* slider = area->AddComponent<Slider>();
    // Its own width is 0, so what is seen comes from the spread of its anchors: at 0.3 it would be
    // 240 of the 800.
    GameObject* fill = Box(area, "Fill", 0, 0, 0, 60);
    slider->fillRect = fill;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    std::vector<float> values;
    slider->onValueChanged.Subscribe([&](float v) { values.push_back(v); });
    engine.StepFrame();

    // 26 % along a range of 10 is 2.6, which rounds to 3. The fill shows the rounded 0.3, not the
    // 0.26 under the pointer.
    engine.TapAt({100 + 800 * 0.26f, 530});
    EXPECT_FLOAT_EQ(slider->Value(), 3) << "rounded to a whole number";
    EXPECT_FLOAT_EQ(fill->Rect().anchorMax.x, 0.3f);
    // The pointer ends far to the right of the slider, which stops at x 900. The drag must still
    // be followed there.
    engine.Drag("Layer/Volume", {2000, 0});
    EXPECT_FLOAT_EQ(slider->Value(), 10) << "clamped at the end";
    EXPECT_THAT(values, testing::Contains(10.0f));
    // The first report already carries the rounded value. Reports between 3 and 10 are left open.
    EXPECT_FLOAT_EQ(values.front(), 3);
}

// A field limited to five characters, with its text and hint as children. Each finished edit adds
// its text to ended.
class TextInput : public UiTest {
protected:
    TextInput() {
        GameObject* layer = Layer("Layer");
        GameObject* box = Panel(layer, "Name", 100, 100, 800, 100);
        field = box->AddComponent<InputField>();
        field->characterLimit = 5;
        field->textComponent = Box(box, "Text", 0, 0, 800, 100)->AddComponent<Label>();
        field->placeholder = Box(box, "Hint", 0, 0, 800, 100);
        field->onEndEdit.Subscribe([this](const std::string& text) { ended.push_back(text); });
        engine.StepFrame();
    }
    InputField* field;
    std::vector<std::string> ended;
};

TEST_F(TextInput, TypedTextGoesInWhileFocusedUpToTheLimit) {
    engine.TypeText("lost");
    EXPECT_EQ(field->Text(), "") << "not focused";
    EXPECT_TRUE(engine.Tap("Layer/Name"));
    EXPECT_TRUE(field->IsFocused());
    // Six characters but seven bytes in UTF-8, as the ë takes two. A limit counted in bytes would
    // cut off the b as well.
    engine.TypeText("Zoë<b>");
    EXPECT_EQ(field->Text(), "Zoë<b") << "five characters, the last cut off";
    // The three presses remove b, < and ë. Removing bytes would leave half of the ë behind.
    engine.PressKey(engine::draw::Key::Backspace);
    engine.PressKey(engine::draw::Key::Backspace);
    engine.PressKey(engine::draw::Key::Backspace);
    EXPECT_EQ(field->Text(), "Zo") << "one character at a time, not one byte";
    // The hint is hidden while there is text.
    EXPECT_FALSE(field->placeholder->ActiveSelf());
    EXPECT_FALSE(field->textComponent->richText) << "tags show as typed";

    engine.PressKey(engine::draw::Key::Enter);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_THAT(ended, ElementsAre("Zo"));
}

TEST_F(TextInput, ATapElsewhereEndsTheEdit) {
    // Gives focus from code instead of by a tap. The test steps a frame before it looks.
    field->ActivateInputField();
    engine.StepFrame();
    EXPECT_TRUE(field->IsFocused());
    engine.TapAt({500, 1500});
    EXPECT_FALSE(field->IsFocused());
    // Ending an edit is reported even when nothing was typed.
    EXPECT_THAT(ended, ElementsAre(""));
}

// A plain TEST without the fixture, so it creates its own engine, and does so before the first
// object.
TEST(DropdownTest, AChosenRowSetsTheValueAndATapElsewhereOnlyCloses) {
    engine::testing::TestEngine engine;
    GameObject* layer = Layer("Layer");
    GameObject* box = Panel(layer, "Books", 100, 100, 600, 100);
    auto* dropdown = box->AddComponent<Dropdown>();
    dropdown->captionText = Box(box, "Caption", 0, 0, 600, 100)->AddComponent<Label>();
    GameObject* list = Box(box, "List", 0, 100, 600, 600);
    list->AddComponent<VerticalLayoutGroup>()->controlChildHeight = false;
    // The pattern for the rows: it stays inactive, and opening the list copies it once per option.
    // The copies are named after their options, which gives the path List/third below.
    GameObject* item = Panel(list, "Item", 0, 0, 600, 100);
    Box(item, "Text", 0, 0, 600, 100)->AddComponent<Label>();
    item->SetActive(false);
    list->SetActive(false);
    dropdown->list = list;
    dropdown->item = item;
    dropdown->options = {"first", "second", "third"};
    std::vector<int> chosen;
    dropdown->onValueChanged.Subscribe([&](int v) { chosen.push_back(v); });
    engine.StepFrame();
    EXPECT_EQ(engine.LabelText("Layer/Books/Caption"), "first");

    engine.Tap("Layer/Books");
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_TRUE(engine.Tap("Layer/Books/List/third")) << "the rows lie above everything";
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_THAT(chosen, ElementsAre(2));
    EXPECT_EQ(engine.LabelText("Layer/Books/Caption"), "third");
    // The rows are counted after a further frame, and the one child left is the pattern itself.
    engine.StepFrame();
    EXPECT_EQ(list->ChildCount(), 1u) << "the copied rows are gone";

    engine.Tap("Layer/Books");
    // The box and its open list cover x 100..700 and y 100..800, so this tap misses both. It
    // closes the list, and no second value is reported.
    engine.TapAt({900, 1800});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_THAT(chosen, ElementsAre(2));
}

}  // namespace
}  // namespace uitest
