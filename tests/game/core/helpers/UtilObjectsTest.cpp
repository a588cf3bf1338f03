// Core::Util on scene objects, resources and requests.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameTest.h"
#include "engine/core/Ref.h"
#include "engine/crypto/Crypto.h"
#include "engine/draw/Image.h"
#include "engine/files/AtomicFile.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Picture.h"
#include "engine/web/FakeClient.h"
#include "game/core/helpers/Util.h"

using Core::Util;

class UtilObjectsTest : public GameTest {};

// Five children with the kept one in the middle would expose a loop that skips a sibling while the
// list shrinks.
TEST_F(UtilObjectsTest, DeleteChildsKeepsTheKeptOnesAndVisitsEveryChild) {
    engine::GameObject* parent = engine::GameObject::Create("List");
    std::vector<engine::GameObject*> children;
    for (const char* name : {"a", "b", "c", "d", "e"})
        children.push_back(engine::GameObject::Create(name, parent));
    engine::GameObject* grandchild = engine::GameObject::Create("deep", children[1]);
    // The Ref turns false once its object is destroyed, so the grandchild can be tested later
    // without going through the raw pointer.
    engine::Ref<engine::GameObject> deep = grandchild;

    Util::DeleteChilds(parent, children[2]);
    // Only index 2, "c", stays alive, and that already holds before a frame is stepped. The
    // parent's child count is checked only after the step below.
    for (std::size_t i = 0; i < children.size(); ++i) EXPECT_EQ(children[i]->IsAlive(), i == 2) << i;
    EXPECT_FALSE(deep) << "a destroyed child takes its own children along";
    engine.StepFrame();
    ASSERT_EQ(parent->ChildCount(), 1u);
    EXPECT_EQ(parent->Child(0)->Name(), "c");

    engine::GameObject* x = engine::GameObject::Create("x", parent);
    engine::GameObject* y = engine::GameObject::Create("y", parent);
    // Only the objects named in the call are kept: "c" survived the first call but goes now, which
    // leaves x and y.
    Util::DeleteChilds(parent, x, y);
    engine.StepFrame();
    ASSERT_EQ(parent->ChildCount(), 2u);
    EXPECT_EQ(parent->Child(0), x);

    // A null parent must be accepted. There is nothing to compare, so returning at all is the
    // pass.
    Util::DeleteChilds(nullptr, nullptr);
}

TEST(UtilLayout, CopyRectTransformLeavesThePivot) {
    engine::RectTransform source;
    source.anchorMin = {0, 0.1f};
    source.anchorMax = {1, 0.9f};
    source.pivot = {0, 0};
    source.anchoredPosition = {5, 6};
    source.sizeDelta = {7, 8};
    source.localScale = {2, 2, 1};
    source.localRotation = 30;
    engine::RectTransform destination;
    Util::CopyRectTransform(destination, source);
    engine::RectTransform expected = source;
    // The expected value is the source with a default pivot, so one comparison covers the copied
    // fields and the pivot that must stay.
    expected.pivot = engine::RectTransform{}.pivot;
    EXPECT_EQ(destination, expected);
}

TEST_F(UtilObjectsTest, ResourceDigestsAndRequestOutcomes) {
    const auto table = engine::Resources::Find("Data/Languages/MV-InGame - EN", engine::ResourceKind::Text);
    ASSERT_TRUE(table);
    const auto bytes = engine::files::ReadWholeFile(*table);
    ASSERT_TRUE(bytes);
    // The lower-case path must give the digest of the same file, so the lookup ignores case and
    // the hash covers the file's bytes as stored.
    EXPECT_EQ(Util::calcFileMD5("data/languages/mv-ingame - en"),
              Util::calcMD5(engine::crypto::AsBytes(*bytes)));
    // Only the length is checked, 32 hex digits, so the test does not depend on what the script
    // contains.
    EXPECT_EQ(Util::calcFileMD5("Books/BooksData/marivane_1/Narrative/Narrative_S01_E000").size(), 32u)
        << "compiled episode scripts";
    // A missing resource gives an empty text, not the digest of zero bytes, so callers can tell
    // the two apart. A path that climbs out with ".." ends the same way.
    EXPECT_EQ(Util::calcFileMD5("Data/nothing"), "");
    EXPECT_EQ(Util::calcFileMD5("../outside"), "");

    engine::web::FakeClient web;
    web.Answer("https://ok.example/", engine::web::FakeAnswer::Ok("fine"));
    web.Answer("https://status.example/", engine::web::FakeAnswer::Status(404));
    web.Answer("https://data.example/", engine::web::FakeAnswer::DataFailure());
    const auto ok = web.Get("https://ok.example/", {1 << 20, 5});
    const auto status = web.Get("https://status.example/", {1 << 20, 5});
    const auto data = web.Get("https://data.example/", {1 << 20, 5});
    // No answer was registered for this address, which makes it the refused case.
    const auto refused = web.Get("https://nowhere.example/", {1 << 20, 5});
    // A request in progress counts as no error, so a false result means success only once the
    // request has finished. Poll is what completes the four requests here.
    EXPECT_FALSE(Util::isErrorHTTP(*ok)) << "still running";
    web.Poll();
    EXPECT_FALSE(Util::isErrorHTTP(*ok));
    EXPECT_TRUE(Util::isErrorHTTP(*status));
    EXPECT_TRUE(Util::isErrorHTTP(*data));
    EXPECT_TRUE(Util::isErrorHTTP(*refused));
}

TEST_F(UtilObjectsTest, CastPortraitsByBookAndName) {
    const std::filesystem::path root = engine.Folder() / "resources";
    const std::filesystem::path portraits = root / "Books/BooksData/book_1/SnapshotsHD";
    std::filesystem::create_directories(portraits);
    // Two by two pixels at four bytes each make the 16 bytes.
    engine::draw::Image red{2, 2, std::vector<std::uint8_t>(16, 255)};
    ASSERT_TRUE(engine::draw::WriteImageFile(red, portraits / "ana_PIC.png"));
    engine::Resources::SetRoot(root);

    // The file is found from its parts: the book names the folder above SnapshotsHD, and "_PIC" is
    // appended to the name.
    const auto portrait = Util::LoadCabanerPIC("book_1", "ana");
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->width, 2);
    EXPECT_FALSE(Util::LoadCabanerPIC("book_1", "nobody"));
    EXPECT_FALSE(Util::LoadCabanerPIC("../book_1", "ana")) << "outside text never leaves the resource root";
}
