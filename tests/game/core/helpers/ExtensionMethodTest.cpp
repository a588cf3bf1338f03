// The small tests and list helpers that every screen uses.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/core/GameObject.h"
#include "game/core/helpers/ActionExtensions.h"
#include "game/core/helpers/ExtensionMethod.h"
#include "game/core/helpers/U.h"

using MaybeText = std::optional<std::string>;

TEST(ExtensionMethodTexts, MissingEmptyAndOrdinalEquality) {
    const std::string empty, text = "a";
    EXPECT_TRUE(ExtensionMethod::NullEmpty(empty));
    EXPECT_TRUE(ExtensionMethod::NullEmpty(MaybeText{}));
    // The cast gives the null a pointer type, since a bare nullptr could fit more than one kind of
    // argument.
    EXPECT_TRUE(ExtensionMethod::NullEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(ExtensionMethod::NullEmpty(""));
    EXPECT_TRUE(ExtensionMethod::NotNullEmpty(text));
    EXPECT_TRUE(ExtensionMethod::NotNullEmpty(MaybeText{"a"}));
    EXPECT_TRUE(U::NullEmpty(MaybeText{""}));
    EXPECT_TRUE(U::NotNullEmpty("x"));

    EXPECT_TRUE(ExtensionMethod::Is(MaybeText{}, MaybeText{})) << "two missing texts are equal";
    // NullEmpty treats missing and empty text alike, but Is keeps them apart, so the two tests
    // cannot be swapped for each other.
    EXPECT_FALSE(ExtensionMethod::Is(MaybeText{}, MaybeText{""}));
    EXPECT_TRUE(ExtensionMethod::IsNot(MaybeText{}, ""));
    EXPECT_TRUE(ExtensionMethod::Is(text, "a"));
    EXPECT_TRUE(ExtensionMethod::IsNot("a", "A")) << "ordinal: case counts";
    // The first text is "e" followed by a combining accent and the second is the single accented
    // letter. They look the same on screen but differ in bytes.
    EXPECT_TRUE(ExtensionMethod::IsNot("e\xCC\x81", "\xC3\xA9")) << "code units, no normalisation";
}

TEST(ExtensionMethodContainers, EmptyMissingAndContains) {
    std::vector<std::string> none, some = {"a", "b"};
    std::queue<int> queue;
    EXPECT_TRUE(ExtensionMethod::NullEmpty(none));
    EXPECT_TRUE(ExtensionMethod::NotNullEmpty(some));
    EXPECT_TRUE(ExtensionMethod::NullEmpty(queue));
    // A container can be passed by pointer as well, and a null pointer counts as empty.
    EXPECT_TRUE(ExtensionMethod::NullEmpty(static_cast<const std::queue<int>*>(nullptr)));
    queue.push(1);
    EXPECT_TRUE(ExtensionMethod::NotNullEmpty(&queue));
    EXPECT_TRUE(ExtensionMethod::NotContains(some, std::string("c")));
    EXPECT_FALSE(ExtensionMethod::NotContains(some, std::string("b")));
}

TEST(ExtensionMethodContainers, MoveCountsTheNewIndexAfterTheRemoval) {
    // The item is taken out first and then inserted at the target index. For 1 -> 2, removing "b"
    // leaves a c d, and inserting at 2 gives a c b d; an index counted before the removal would
    // leave the list unchanged. For 0 -> 3 the target is the end of the three remaining items.
    const struct {
        std::size_t from, to;
        std::vector<char> result;
    } cases[] = {{0, 3, {'b', 'c', 'd', 'a'}},
                 {3, 0, {'d', 'a', 'b', 'c'}},
                 {1, 2, {'a', 'c', 'b', 'd'}},
                 {2, 2, {'a', 'b', 'c', 'd'}}};
    for (const auto& c : cases) {
        // Move changes the list in place, so each case needs a new one.
        std::vector<char> list = {'a', 'b', 'c', 'd'};
        ExtensionMethod::Move(list, c.from, c.to);
        EXPECT_EQ(list, c.result) << c.from << " -> " << c.to;
    }
}

TEST(ActionExtensions, CallsOnlyASetCallbackWithItsArguments) {
    std::function<void()> unset;
    // Calling an empty std::function throws std::bad_function_call, so SafeInvoke has to test it
    // first. An exception here would fail the test, which is why no check follows.
    ActionExtensions::SafeInvoke(unset);
    std::function<void(int, const std::string&)> unsetTwo;
    ActionExtensions::SafeInvoke(unsetTwo, 1, "x");

    int calls = 0;
    std::function<void()> plain = [&] { ++calls; };
    ActionExtensions::SafeInvoke(plain);
    bool flag = false;
    std::function<void(bool)> withFlag = [&](bool f) { flag = f; };
    ActionExtensions::SafeInvoke(withFlag, true);
    std::string joined;
    // The arguments have different types and are joined in order, so "7x" shows that both arrive
    // in their places.
    std::function<void(int, const std::string&)> two = [&](int n, const std::string& s) {
        joined = std::to_string(n) + s;
    };
    ActionExtensions::SafeInvoke(two, 7, "x");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(flag);
    EXPECT_EQ(joined, "7x");
}

// These tests create objects and load scenes, so they need the running engine that the plain TEST
// cases above do without.
class ExtensionMethodObjectsTest : public GameTest {};

TEST_F(ExtensionMethodObjectsTest, DestroyedObjectsCountAsNull) {
    engine::GameObject* object = engine::GameObject::Create("Thing");
    engine::Ref<engine::GameObject> ref = object;
    EXPECT_TRUE(ExtensionMethod::NotNull(object));
    EXPECT_TRUE(ExtensionMethod::NotNull(ref));
    EXPECT_TRUE(ExtensionMethod::Null(static_cast<engine::GameObject*>(nullptr)));
    // Null covers more than engine objects: an unset callback counts as null and a filled
    // shared_ptr does not.
    EXPECT_TRUE(ExtensionMethod::Null(std::function<void()>{}));
    EXPECT_TRUE(ExtensionMethod::NotNull(std::make_shared<int>(1)));

    // No frame is stepped before the checks. The raw pointer is still readable for that reason
    // alone, while the Ref can be tested at any later time.
    engine::Destroy(object);
    EXPECT_TRUE(ExtensionMethod::Null(object)) << "destroyed in this frame, memory still there";
    EXPECT_TRUE(ExtensionMethod::Null(ref));
}

TEST_F(ExtensionMethodObjectsTest, GetOrAddComponentAddsOnlyOnce) {
    // A type local to this test cannot already be on the object, so the first call has to add it.
    struct Marker : engine::Component {};
    engine::GameObject* object = engine::GameObject::Create("Thing");
    Marker* first = ExtensionMethod::GetOrAddComponent<Marker>(*object);
    EXPECT_EQ(ExtensionMethod::GetOrAddComponent<Marker>(*object), first);
    // Equal pointers show that the second call returned the existing component, and the count
    // shows that it did not add another beside it.
    EXPECT_EQ(object->GetComponents<Marker>().size(), 1u);
}

TEST_F(ExtensionMethodObjectsTest, SceneTestsCompareTheActiveSceneExactly) {
    ASSERT_TRUE(engine.LoadScene("Placeholder"));
    EXPECT_TRUE(U::SceneIs("Placeholder"));
    // The names differ in the case of one letter, which is enough to make them different scenes.
    EXPECT_TRUE(U::SceneNotIs("placeholder"));
    EXPECT_TRUE(U::SceneNotIs(""));
}
