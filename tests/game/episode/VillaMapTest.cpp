// The villa choice map: option sets after "openVilla" shown as places with pins and
// portraits (bottom buttons for options without a known place), the intro pan's end, the
// drag's limits, choosing a place (the story goes on with it, no choice analytics), a priced
// place with too few gems (the map stays to tap again) and a map that cannot be built.
// With MARIVANE_SCREENSHOT_DIR set, the map is also written there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "EpisodeFixture.h"
#include "engine/draw/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "game/core/content/ResourcesEx.h"
#include "game/episode/villa/CharacterVillaManager.h"
#include "game/episode/villa/DragVillaPlane.h"
#include "game/episode/villa/OpenVillaManager.h"
#include "kits/Records.h"
#include "support/StoreFixture.h"

namespace {

using gametest::EpisodeTest;

// Resource path of the book's folder; Art adds the rest, which starts with a slash.
constexpr const char* kArt = "Books/BooksData/marivane_1";

// The map is built by the story itself in some tests and straight from its template in others,
// where just the plane's movement matters. Map, Place and Portraits look the map up on each call,
// so they follow whichever one stands at that moment.
class VillaMapTest : public EpisodeTest {
protected:
    // Plays a test script up to its option set on the map, which waits for the test.
    void PlayUpToMap(const std::string& villa, const std::string& options) {
        // An answer of -1 picks no option, so the episode stops at the set and the test taps for
        // itself.
        chooseOption = [](const auto&) { return -1; };
        // The options must end in a newline, since the line after the choice is appended directly
        // to them.
        PlayDownloaded("title: S01_E000\n---\n" + villa + "\n" + options +
                       "after the choice\n<<delayMS 100000>>\n===\n");
        engine.StepSeconds(4);  // the map built and its intro pan over
    }
    // Find gives null when no map stands, and this dereferences it, so a test asserts the map
    // first.
    OpenVillaManager& Map() { return *OpenVillaManager::Find(); }
    // Throws for an unknown name, which fails the test with that name in the message. The
    // reference points into the map's own list and is good only while the map stands.
    const OpenVillaManager::OpenVillaPositions& Place(const std::string& name) {
        for (const auto& place : Map().openVillaPositions)
            if (place.name == name) return place;
        throw std::runtime_error("no place " + name);
    }
    static std::shared_ptr<engine::ui::Picture> Art(const std::string& path) {
        return ResourcesEx::LoadPicture(std::string(kArt) + path);
    }
    // The number is the option's index in its set, not the place's position: "portrait1" belongs
    // to the second option wherever its place lies. Gives null if the option has no portraits, as
    // with a bottom button.
    CharacterVillaManager* Portraits(int option) {
        auto* object = engine::GameObject::Find("Villa");
        for (auto* group : object->GetComponentsInChildren<CharacterVillaManager>())
            if (group->Owner().Name() == "portrait" + std::to_string(option)) return group;
        return nullptr;
    }
    // The image slots are there whether used or not, so what is shown is counted by the active
    // ones, each adding 1.
    static int ShownImages(const std::vector<engine::Ref<engine::ui::Image>>& slots) {
        int shown = 0;
        for (const auto& image : slots) shown += image->Owner().ActiveSelf();
        return shown;
    }
    // Reads the whole log, including events from before the step under test, so a test compares
    // counts from before and after.
    std::vector<nlohmann::ordered_json> Events(const std::string& name) {
        std::vector<nlohmann::ordered_json> found;
        for (auto& line : kits::ReadJsonLines(Kits().GetBackend().GetAnalytics().LogFile()))
            if (line["type"] == "event" && line["name"] == name) found.push_back(line["params"]);
        return found;
    }
    void Frame(const std::string& name) {
        if (const char* dir = std::getenv("MARIVANE_SCREENSHOT_DIR")) {
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(engine::draw::WriteImageFile(engine.Snapshot(),
                                                     std::filesystem::path(dir) / (name + ".png")));
        }
    }
};

TEST_F(VillaMapTest, OptionsBecomePlacesWithPinsAndPortraitsOrBottomButtons) {
    // The four options cover the cases: a priced and important place, a place with more names than
    // portraits, a text without ":" and a name the map does not have.
    PlayUpToMap("<<openVilla night true>>",
                "-> *&Pool:leo,sam\n-> firepit: leo,sam,maya,anna,zoe\n-> Stay in\n-> attic: leo\n");
    ASSERT_TRUE(OpenVillaManager::Find());
    Frame("VillaMapTutorial");
    // This compares pointers, not pixels: it relies on loading the same path twice giving the same
    // picture object.
    EXPECT_EQ(Map().villaImage->picture, Art("/Scenes/Backgrounds/SR1S4_main_openVilla_night 2048x2048"));
    // The name is the part before ":", without the "*" and "&" marks and in lower case, so
    // "*&Pool:leo,sam" gives "pool". Without a ":" it is empty, while "attic" is kept although no
    // place answers to it.
    EXPECT_EQ(Map().optionsNames, (std::vector<std::string>{"pool", "firepit", "", "attic"}));
    EXPECT_FALSE(TransitionFX::Find());
    EXPECT_TRUE(Map().tutorial->ActiveSelf());
    EXPECT_FALSE(Map().dragVilla->enable);  // no dragging under the tutorial

    // "*&Pool:leo,sam": priced, important, two portraits close together and a star.
    const auto& pool = Place("pool");
    // The pin's number is the count of names, 2 here and 5 for the fire pit.
    EXPECT_EQ(pool.group->picture, Art("/Navigation/_group pin 2"));
    EXPECT_EQ(pool.group->color.a, 1);
    EXPECT_EQ(pool.characters->GetComponent<engine::ui::HorizontalLayoutGroup>()->spacing, -120);
    CharacterVillaManager& two = *Portraits(0);
    EXPECT_EQ(ShownImages(two.twoPortraits), 2);
    EXPECT_EQ(ShownImages(two.onePortrait), 0);
    EXPECT_EQ(two.twoPortraits[1]->picture, Art("/Navigation/SAM_Nav"));
    // The star is shown and hidden by its scale, 1 or 0, not by being active, so the scale is what
    // gets checked.
    EXPECT_EQ(two.star->Rect().localScale.x, 1);
    EXPECT_GT(Canvas()->GetOption(0)->Price, 0);
    // The story's own option object is moved under the place's button, so a tap on the place goes
    // through the ordinary choice.
    EXPECT_EQ(Canvas()->GetOption(0)->Owner().Parent(), pool.button.Get());

    // Five names: the pin for five, no portrait.
    EXPECT_EQ(Place("firepit").group->picture, Art("/Navigation/_group pin 5"));
    EXPECT_EQ(Place("firepit").characters->GetComponent<engine::ui::HorizontalLayoutGroup>()->spacing, -50);
    CharacterVillaManager& five = *Portraits(1);
    for (const auto* slots :
         {&five.onePortrait, &five.twoPortraits, &five.threePortraits, &five.fourPortraits})
        EXPECT_EQ(ShownImages(*slots), 0);
    EXPECT_EQ(five.star->Rect().localScale.x, 0);

    // No ":" and an unknown place: ordinary buttons at the bottom, centred and larger.
    for (int i : {2, 3}) {
        NarrativeOption& bottom = *Canvas()->GetOption(i);
        EXPECT_EQ(bottom.Owner().Parent(), Map().instancePoint.Get()) << i;
        EXPECT_EQ(bottom.Text->alignment, engine::ui::Alignment::MiddleCenter) << i;
    }

    // The tutorial's OK gives the drag back.
    ASSERT_TRUE(engine.Tap("Villa/Tutorial/Ok"));
    // Dragging is back at once, while the tutorial itself takes about two seconds to leave.
    EXPECT_TRUE(Map().dragVilla->enable);
    engine.StepSeconds(2.1);
    EXPECT_FALSE(Map().tutorial->ActiveSelf());
    Frame("VillaMap");
}

TEST_F(VillaMapTest, TheIntroPanEndsOnTheSideOfMostPlaces) {
    using Side = DragVillaPlane::Side;
    // The side with the most places wins, in any letter case. One left and one right is a tie,
    // which goes to the right, and no places at all end in the centre. The left end has the plane
    // at +420, because showing the left side means moving the plane to the right.
    const struct {
        std::vector<std::string> sides;
        Side end;
        float x;  // the plane's x at the end; the pan's reach is 420
    } cases[] = {{{"left", "left", "right"}, Side::left, 420},
                 {{"left", "RIGHT"}, Side::right, -420},
                 {{"right", "center", "center"}, Side::center, 0},
                 {{}, Side::center, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(DragVillaPlane::EndSide(c.sides), c.end) << c.sides.size();
        engine::GameObject* map = engine.Instantiate(OpenVillaManager::TemplatePath);
        DragVillaPlane& plane = *map->GetComponent<DragVillaPlane>();
        plane.MoveBackground(c.sides);
        engine.StepFrame();
        // The pan begins near +420 whatever its end, so after one frame the plane must still be
        // beyond 300.
        EXPECT_GT(plane.roots[0]->Rect().anchoredPosition.x, 300) << "starts on the left end";
        engine.StepSeconds(6);
        EXPECT_FLOAT_EQ(plane.roots[0]->Rect().anchoredPosition.x, c.x) << c.sides.size();
        EXPECT_FALSE(plane.firstTouchAnim);
        // Each case gets a fresh map; the frame after the removal lets the old one go before the
        // next is made.
        engine::Destroy(map);
        engine.StepFrame();
    }
}

TEST_F(VillaMapTest, DraggingKeepsThePlaneWithinItsLimits) {
    engine::GameObject* map = engine.Instantiate(OpenVillaManager::TemplatePath);
    // The drag below addresses its target by path from "Villa", so the instance needs that name.
    // The tutorial is switched off because the plane cannot be dragged under it.
    map->SetName("Villa");
    map->GetComponent<OpenVillaManager>()->tutorial->SetActive(false);
    DragVillaPlane& plane = *map->GetComponent<DragVillaPlane>();
    engine.StepFrame();
    // The first drag goes to the right end, the second back across to the left end. The third
    // pushes on from there, where only the limit can hold the plane.
    for (float by : {-2000.0f, 2000.0f, 2000.0f}) {
        engine.Drag("Villa/Backdrop", {by, 0}, 10);
        // Measured once the plane has come to rest, since it may still move after the drag is let
        // go.
        engine.StepSeconds(2);
        const float x = plane.roots[0]->Rect().anchoredPosition.x;
        EXPECT_LE(x, plane.maxX) << by;
        EXPECT_GE(x, plane.minX) << by;
        EXPECT_NEAR(std::abs(x), 420, 5) << by;  // a long drag reaches the end
    }
}

TEST_F(VillaMapTest, ChoosingAPlaceGoesOnWithItsOptionWithoutChoiceAnalytics) {
    PlayUpToMap("<<openVilla day>>", "-> firepit: leo\n    fire\n-> pool: sam\n    pool\n");
    ASSERT_TRUE(OpenVillaManager::Find());
    EXPECT_EQ(Map().villaImage->picture, Art("/Scenes/Backgrounds/SR1S4_main_openVilla_day 2048x2048"));
    EXPECT_FALSE(Map().tutorial->ActiveSelf());
    // Taken just before the tap, so that any event logged on the way to the map does not matter.
    const auto before = Events("selectChoice").size();
    ASSERT_TRUE(engine.Tap("Villa/Plane/Places/Pool/Button/" + Canvas()->GetOption(1)->Owner().Name()));
    // The map counts as closed from the tap on, while its object stays until the effect and the
    // fade are done.
    EXPECT_TRUE(Map().isClosed);
    EXPECT_FALSE(Canvas()->openVilla);
    EXPECT_TRUE(Place("pool").particles->ActiveSelf());
    engine.StepSeconds(1.5);  // the effect, the fade and the map gone after 1.45 s
    EXPECT_FALSE(OpenVillaManager::Find());
    engine.StepSeconds(0.25);
    EXPECT_FALSE(TransitionFX::Find());
    PlayOn(3);
    // The last line is "after the choice", so the chosen branch's line is the one before it.
    EXPECT_EQ(lines.at(lines.size() - 2), "pool");
    EXPECT_EQ(Events("selectChoice").size(), before);
}

TEST_F(VillaMapTest, APricedPlaceWithTooFewGemsLeavesTheMapToTapAgain) {
    PlayUpToMap("<<openVilla night>>", "-> *kitchen: maya\n    kitchen\n-> pool: sam\n    pool\n");
    ASSERT_TRUE(OpenVillaManager::Find());
    const std::string kitchen = "Villa/Plane/Places/Kitchen/Button/" + Canvas()->GetOption(0)->Owner().Name();
    // Too little for the "*" price, so the tap opens the store instead of choosing.
    Save().SetGems(1);
    ASSERT_TRUE(engine.Tap(kitchen));
    EXPECT_TRUE(gametest::StoreShowing());
    gametest::CloseStore(engine);
    engine.StepSeconds(2);
    EXPECT_EQ(Save().Gems(), 1);
    // The refused tap must undo nothing and close nothing: the gem is still there, the map is open
    // and the option can be tapped under the same path.
    ASSERT_TRUE(OpenVillaManager::Find());
    EXPECT_FALSE(Map().isClosed);
    EXPECT_TRUE(Canvas()->openVilla);

    Save().SetGems(100);
    ASSERT_TRUE(engine.Tap(kitchen));
    EXPECT_LT(Save().Gems(), 100);
    EXPECT_TRUE(Map().isClosed);
    engine.StepSeconds(2);
    PlayOn(3);
    EXPECT_EQ(lines.at(lines.size() - 2), "kitchen");
}

TEST_F(VillaMapTest, AMapWithoutArtShowsTheOrdinaryButtons) {
    chooseOption = [](const auto&) {
        // The book is changed only when the options come up, so the episode itself still loads
        // from its real book and just the map looks for art that is not there.
        NarrativeCanvas::sharedParams.bookKey = "nobook_9";  // a book without the map's art
        return -1;
    };
    PlayDownloaded(
        "title: S01_E000\n---\n<<openVilla night>>\n-> pool: sam\n    pool\n-> Stay in\n"
        "after the choice\n<<delayMS 100000>>\n===\n");
    engine.StepSeconds(2);
    EXPECT_FALSE(OpenVillaManager::Find());
    EXPECT_FALSE(TransitionFX::Find());
    EXPECT_FALSE(Canvas()->openVilla);
    NarrativeOption& button = *Canvas()->GetOption(0);
    EXPECT_TRUE(button.Owner().ActiveInHierarchy());
    // Just the part after "pool:" is shown, with its leading space, as the place's name is not
    // part of the button's text.
    EXPECT_EQ(button.Text->text, " sam");
    // The ordinary button must still lead into the option's own branch, which is why "pool" is
    // expected before the common last line.
    button._button->Click();
    engine.StepSeconds(1.5);  // the exit animations
    PlayOn(3);
    EXPECT_EQ(lines.at(lines.size() - 2), "pool");
}

}  // namespace
