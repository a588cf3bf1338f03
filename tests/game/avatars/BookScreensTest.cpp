/*
 * Checks how the wardrobe and character creation screens are opened from template files and closed
 * again. A test writes a JSON template, calls Show, which creates the screen and reports it
 * loaded, and then runs a frame, after which the screen is found through its class's myInstance.
 * Closing clears that reference at once and gives the screen object to the caller's return
 * callback. The step from Show to the first frame matters, because the wardrobe does not count as
 * open before it.
 */
#include <string>

#include "game/avatars/CharacterCreationManager.h"
#include "game/avatars/ClosetManager.h"
#include "support/CatalogueFixture.h"

namespace {

// Only marivane_1 names a wardrobe template of its own; marivane_2 leaves it out and so reaches
// the fallback.
class BookScreensTest : public gametest::CatalogueTest {
protected:
    BookScreensTest() {
        LoadCatalogue(R"({"info": {}, "groups": {"s": {"books": {
            "marivane_1": {"closet": "VillaCloset"}, "marivane_2": {}}}}})");
    }
    // Writes a template with a single component; the type has to be the screen class that Show
    // looks for, or the template is not kept.
    void WriteScreen(const std::string& file, const char* type) {
        Write(file + ".json", std::string(R"({"components": [{"type": ")") + type + R"("}]})");
        Publish();
    }
};

TEST_F(BookScreensTest, TheStoryWardrobeOpensOnTheDressSectionAndHandsItselfBack) {
    WriteScreen("Books/BooksData/marivane_1/Prefabs/VillaCloset", "ClosetManager");
    int loaded = 0;
    engine::GameObject* returned = nullptr;
    ClosetManager::Show(
        "marivane_1", AvatarDress::EVENINGWEAR, [&] { ++loaded; },
        [&](engine::GameObject& screen) { returned = &screen; });
    // The loaded callback runs inside Show, before any frame.
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(ClosetManager::IsOpen());  // registered from its first frame
    engine.StepFrame();
    ASSERT_TRUE(ClosetManager::IsOpen());
    // The pointer is kept because ButtonReturn clears myInstance, and the second press below needs
    // the same screen.
    ClosetManager* open = ClosetManager::myInstance.Get();
    EXPECT_EQ(open->firstSection, ClosetSection::eveningwear);
    EXPECT_EQ(open->Owner().Name(), "VillaCloset(Clone)");

    open->ButtonReturn();
    EXPECT_EQ(returned, &open->Owner());
    EXPECT_FALSE(ClosetManager::IsOpen());
    open->ButtonReturn();  // once only
}

TEST_F(BookScreensTest, WardrobesFallBackToTheBuiltInTemplateOrDoNothing) {
    int calls = 0;
    // Without a template Show answers false and runs neither callback, so a caller must check the
    // result and not wait for one.
    EXPECT_FALSE(ClosetManager::Show(
        "marivane_2", AvatarDress::DAYWEAR, [&] { ++calls; }, [&](engine::GameObject&) { ++calls; }));
    EXPECT_EQ(calls, 0);  // neither template exists

    WriteScreen("Prefabs/Closet", "ClosetManager");
    EXPECT_TRUE(ClosetManager::Show(
        "marivane_2", AvatarDress::DAYWEAR, [&] { ++calls; }, nullptr));
    EXPECT_EQ(calls, 1);
    engine.StepFrame();
    EXPECT_EQ(ClosetManager::myInstance->Owner().Name(), "Closet(Clone)");
}

TEST_F(BookScreensTest, CharacterCreationReturnsTheScreenOnceConfirmed) {
    WriteScreen("Books/BooksData/marivane_2/Prefabs/CharacterCreation", "CharacterCreationManager");
    int loaded = 0;
    // The name is copied, since the screen itself is destroyed soon after the callback.
    std::string returnedName;
    CharacterCreationManager::Show(
        "marivane_2", [&] { ++loaded; }, [&](engine::GameObject& screen) { returnedName = screen.Name(); },
        true);
    EXPECT_EQ(loaded, 1);
    engine.StepFrame();
    CharacterCreationManager* open = CharacterCreationManager::myInstance.Get();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->bookKey, "marivane_2");
    EXPECT_TRUE(open->skipNameConfig);

    open->OnDoneButtonClick();
    EXPECT_EQ(returnedName, "CharacterCreation(Clone)");
    // The reference is gone at once, the object only after the next frame.
    EXPECT_EQ(CharacterCreationManager::myInstance.Get(), nullptr);
    engine.StepFrame();
    EXPECT_EQ(engine::GameObject::Find("CharacterCreation(Clone)"), nullptr);
}

TEST_F(BookScreensTest, ATemplateWithoutItsScreenIsNotKept) {
    Write("Prefabs/CharacterCreation.json", "{}");
    Publish();
    int loaded = 0;
    // An empty template gives no screen: loaded is not called and the clone is removed.
    CharacterCreationManager::Show(
        "marivane_1", [&] { ++loaded; }, nullptr, false);
    engine.StepFrame();
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(engine::GameObject::Find("CharacterCreation(Clone)"), nullptr);
}

}  // namespace

namespace {

// Asks the wardrobe about the back key every frame, as the screens that host it do.
struct EscapeAsker : engine::Component {
    int handled = 0;
    // Counts the frames in which the wardrobe took the back key; other frames add nothing.
    void Update() override { handled += ClosetManager::HandleEscape() ? 1 : 0; }
};

}  // namespace

TEST_F(BookScreensTest, TheBackKeyReturnsFromAnOpenWardrobeOnce) {
    WriteScreen("Books/BooksData/marivane_1/Prefabs/VillaCloset", "ClosetManager");
    int returned = 0;
    auto& asker = *engine::GameObject::Create("Asker")->AddComponent<EscapeAsker>();
    engine.PressBack();
    EXPECT_EQ(asker.handled, 0) << "no wardrobe open";

    ClosetManager::Show("marivane_1", AvatarDress::DAYWEAR, nullptr,
                        [&](engine::GameObject&) { ++returned; });
    // The wardrobe must be registered by a first frame before the back key can reach it.
    engine.StepFrame();
    engine.StepFrames(3);
    EXPECT_EQ(asker.handled, 0) << "no back key";
    engine.PressBack();
    EXPECT_EQ(asker.handled, 1);
    EXPECT_EQ(returned, 1);
    EXPECT_FALSE(ClosetManager::IsOpen());
    // With the wardrobe closed, the key is left for others and the count stays at 1.
    engine.PressBack();
    EXPECT_EQ(asker.handled, 1) << "the wardrobe was forgotten";
}
