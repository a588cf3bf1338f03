// Item icons of a screen, and the runner that answers for them.
#include <gtest/gtest.h>

#include <memory>

#include "WidgetTest.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentType.h"
#include "game/core/launch/Runner.h"
#include "game/core/widgets/IconsResources.h"

namespace {

// A runner that stays out of the hub, to look at its icons alone.
class QuietRunner : public Runner {
public:
    // Brings in the fields Runner describes, among them the iconResources that the template text
    // below fills.
    static void Describe(engine::ComponentType<QuietRunner>& type) { type.Inherit<Runner>(); }

protected:
    // The empty overrides keep Runner's own Awake and Start from running in these tests.
    void Awake() override {}
    void Start() override {}
};
// Makes the name known to templates, so that "type": "QuietRunner" can be built from text.
const engine::ComponentRegistration<QuietRunner> registration("QuietRunner");

using PicturePtr = std::shared_ptr<engine::ui::Picture>;

class IconsResourcesTest : public WidgetTest {
protected:
    // Three blank pictures. The checks compare pointers, so which object comes back matters, not
    // what it shows.
    PicturePtr gem = std::make_shared<engine::ui::Picture>(),
               ticket = std::make_shared<engine::ui::Picture>(),
               bigGem = std::make_shared<engine::ui::Picture>();
};

}  // namespace

TEST_F(IconsResourcesTest, TheLastEntryOfATypeWinsAndTheTableIsBuiltOnce) {
    auto& table = *engine::GameObject::Create("Icons")->AddComponent<IconsResources>();
    // Gems stands twice on purpose: the later entry, bigGem, has to win over gem.
    table.icons = {{GameItemType::gems, gem}, {GameItemType::lives, ticket}, {GameItemType::gems, bigGem}};
    EXPECT_EQ(table.getSprite(GameItemType::gems), bigGem);
    EXPECT_EQ(table.getSprite(GameItemType::lives), ticket);
    EXPECT_EQ(table.getSprite(GameItemType::jackpot), nullptr);

    // The questions above have already built the table, so this new list changes nothing: jackpot
    // stays null although it is listed now, and gems still gives bigGem.
    table.icons = {{GameItemType::jackpot, gem}};
    EXPECT_EQ(table.getSprite(GameItemType::jackpot), nullptr) << "built on the first question only";
    EXPECT_EQ(table.getSprite(GameItemType::gems), bigGem);
}

TEST_F(IconsResourcesTest, TheRunnerAnswersFromItsScenesTable) {
    // The entries give their type in both accepted forms, by name ("gems") and by number (8, which
    // is read back as lives below).
    engine::GameObject& scene = Build(R"({
      "components": [{"type": "QuietRunner", "fields": {"iconResources": {"ref": "Icons"}}}],
      "children": [{"name": "Icons", "components": [{"type": "IconsResources", "fields": {"icons": [
        {"type": "gems", "sprite": {"resource": "Books/Covers/marivane_1/tile0"}},
        {"type": 8, "sprite": {"resource": "Books/Covers/marivane_1/tile3"}}]}}]}]})");
    const Runner& runner = *scene.GetComponent<QuietRunner>();
    const PicturePtr expectedGem =
        engine::Resources::Load<engine::ui::Picture>("Books/Covers/marivane_1/tile0");
    // If the picture failed to load, the next check would compare null with null and pass without
    // proving anything.
    ASSERT_TRUE(expectedGem);
    EXPECT_EQ(runner.getSprite(GameItemType::gems), expectedGem);
    EXPECT_EQ(runner.getSprite(GameItemType::lives),
              engine::Resources::Load<engine::ui::Picture>("Books/Covers/marivane_1/tile3"));
    EXPECT_EQ(runner.getSprite(GameItemType::daywear), nullptr);

    // Made in code without fields, so its iconResources is unset; the question has to end in null
    // instead of following the empty reference.
    const Runner& bare = *engine::GameObject::Create("Runner")->AddComponent<QuietRunner>();
    EXPECT_EQ(bare.getSprite(GameItemType::gems), nullptr) << "no table";
}
