/*
 * Checks how resources are found by path and kind below a root folder, which paths are refused,
 * and how loaded pictures are cached and unloaded. The lookup tests read the fixture's own files,
 * while the picture tests write a PNG into a temporary folder and point the root there before
 * loading. The root is set through a static call, so a test has to set it before its first lookup
 * if it needs another folder.
 */
#include <gmock/gmock.h>

#include "../support/TestComponents.h"
#include "engine/draw/Image.h"
#include "engine/files/SafePath.h"
#include "engine/resources/Assets.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"
#include "engine/ui/Display.h"
#include "engine/ui/Picture.h"

using engine::ResourceKind;
using engine::Resources;

namespace enginetest {
namespace {

using ResourcesLookup = EngineFixture;

TEST_F(ResourcesLookup, FindsByPathWithoutExtensionAndKindIgnoringCase) {
    EXPECT_TRUE(Resources::Find("ui/panel", ResourceKind::Template));
    EXPECT_TRUE(Resources::Find("UI/Panel", ResourceKind::Text)) << "a JSON file also reads as text";
    EXPECT_FALSE(Resources::Find("ui/notes", ResourceKind::Template));
    EXPECT_EQ(Resources::LoadText("ui/NOTES"), "plain text\n");
    const auto bytes = Resources::LoadBytes("Ui/Notes");
    ASSERT_TRUE(bytes);
    // "plain text" is 10 characters and the newline makes 11, so the bytes arrive without a
    // terminator or a changed line ending.
    EXPECT_EQ(bytes->size(), 11u);
    EXPECT_FALSE(Resources::LoadText("ui/missing"));
}

TEST_F(ResourcesLookup, PathsThatCouldLeaveTheRootAreRefused) {
    // The explicit length matters: 8 characters, the NUL and the x make 10. Without it the string
    // would end at the NUL and become the valid path "Ui/Notes".
    const std::string withNul("Ui/Notes\0x", 10);
    // Some of these, such as "Ui/../Ui/Notes", would lead back to an existing file. They are
    // refused for their form, not for where they end up.
    for (const std::string& path : {std::string("../engine/fixtures/Ui/Notes"), std::string("Ui/../Ui/Notes"),
                                    std::string("/Ui/Notes"), std::string("Ui\\Notes"), withNul,
                                    std::string(""), std::string("%2e%2e/engine/fixtures/Ui/Notes")}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(engine::files::IsSafeRelativePath(path));
        EXPECT_FALSE(Resources::LoadText(path));
        EXPECT_FALSE(Resources::Load<engine::Template>(path));
    }
    // An ordinary nested path must pass, or a check that refuses everything would satisfy the loop
    // above.
    EXPECT_TRUE(engine::files::IsSafeRelativePath("Books/marivane_1/cover"));
}

TEST_F(ResourcesLookup, EveryKindHasItsExtensions) {
    // The kinds are listed by hand, so a new one is covered only once it is added here.
    for (auto kind : {ResourceKind::Template, ResourceKind::Text, ResourceKind::Bytes, ResourceKind::Picture,
                      ResourceKind::Clip, ResourceKind::AnimatorController, ResourceKind::Skeleton,
                      ResourceKind::Atlas, ResourceKind::CompiledScript}) {
        EXPECT_FALSE(engine::ExtensionsOf(kind).empty()) << engine::NameOf(kind);
    }
}

TEST_F(ResourcesLookup, APictureLoadsAsItsBytesAndDecodedWithoutMixingThemUp) {
    const auto root = engine.Folder() / "pictures";
    std::filesystem::create_directories(root);
    // Four bytes per pixel, so 2 by 3 pixels take 24 bytes. The sides differ so that swapping
    // width and height would be noticed.
    const engine::draw::Image pixels{2, 3, std::vector<std::uint8_t>(2 * 3 * 4, 200)};
    ASSERT_TRUE(engine::draw::WriteImageFile(pixels, root / "dot.png"));
    Resources::SetRoot(root);
    const auto decoded = Resources::Load<engine::ui::Picture>("dot");
    const auto asset = Resources::Load<engine::PictureAsset>("dot");
    ASSERT_TRUE(decoded && asset);
    EXPECT_EQ(decoded->height, 3);
    // A PNG file starts with one non-text byte followed by the letters "PNG", hence the offset of
    // 1. Finding them shows the asset holds the encoded file, not pixels.
    EXPECT_EQ(asset->bytes.substr(1, 3), "PNG");
    // Loading the same path as the other type in between must not have pushed the decoded picture
    // out of the cache.
    EXPECT_EQ(Resources::Load<engine::ui::Picture>("dot"), decoded);  // each still cached
}

TEST_F(ResourcesLookup, AnUnloadedPictureIsForgottenAndDecodedAgainButTheBlackOneStays) {
    const auto root = engine.Folder() / "pictures";
    std::filesystem::create_directories(root);
    const engine::draw::Image pixels{2, 2, std::vector<std::uint8_t>(2 * 2 * 4, 90)};
    ASSERT_TRUE(engine::draw::WriteImageFile(pixels, root / "page.png"));
    Resources::SetRoot(root);
    const auto page = Resources::Load<engine::ui::Picture>("page");
    const auto sameFile = Resources::Load<engine::ui::Picture>("PAGE");
    ASSERT_TRUE(page && sameFile);
    // Unloads through the second spelling while the next check uses the handle from the first, so
    // both must stand for the same pixels.
    engine::ui::Picture::Unload(sameFile);
    EXPECT_FALSE(engine::ui::Display::Pictures().Size(page->handle)) << "its pixels are freed";
    const auto again = Resources::Load<engine::ui::Picture>("page");
    ASSERT_TRUE(again);
    // `page` still holds the old handle, so a different one shows that the cache entry was dropped
    // for this spelling too.
    EXPECT_NE(again->handle, page->handle) << "decoded afresh, under every spelling of its path";

    const auto black = engine::ui::Picture::Black();
    ASSERT_TRUE(black);
    EXPECT_EQ(engine::ui::Picture::Black()->handle, black->handle);
    // Tries both ways to unload it, through the picture and through the display's store by handle;
    // neither may free the shared black picture.
    engine::ui::Picture::Unload(black);
    engine::ui::Display::Pictures().Unload(black->handle);
    EXPECT_TRUE(engine::ui::Display::Pictures().Size(black->handle));
}

// Needs no engine fixture: it points the root at the folder named by the build's macro and only
// looks the scene up.
TEST(ResourceRoot, TheBuildStagesThePlaceholderScene) {
    Resources::SetRoot(MARIVANE_RESOURCE_ROOT);
    EXPECT_TRUE(Resources::Find("scenes/placeholder", ResourceKind::Template));
}

}  // namespace
}  // namespace enginetest
