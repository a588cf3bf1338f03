// A content pass over the storage the build packs from the fixture content with the
// packer (tests/tools), read through file:// addresses by the real web client.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

#include "ContentTest.h"
#include "engine/files/AtomicFile.h"
#include "engine/templates/Template.h"

namespace gametest {
namespace {

using Json = nlohmann::ordered_json;

using PackedContentTest = RealWebContentTest;

// Follows a pass in its needed order: read the boot file, initialise the manager from its URL,
// load each listed package, then register them all.
TEST_F(PackedContentTest, APassRegistersEveryAssetThePackerWrote) {
    const auto bootText = engine::files::ReadWholeFile(std::string(MARIVANE_TEST_CONTENT_STORAGE) +
                                                       "/ASSETS_MV100/DEV.ALPHA.Android.json");
    ASSERT_TRUE(bootText);
    const Json boot = Json::parse(*bootText);

    AssetBundles::AssetBundleManager abm;
    abm.SetBaseUri(boot["URL"].get<std::string>());
    auto wait = abm.InitializeAsync({}, false);
    // Initialisation is asynchronous, so the test has to step until it is done before it asks for
    // a package.
    StepUntil([&] { return wait->IsDone(); });
    ASSERT_TRUE(abm.Initialized);
    std::vector<std::string> names;
    std::size_t loaded = 0;
    for (const auto& asset : boot["assets"]) {
        names.push_back(asset["file"].get<std::string>());
        // Only a package that really loaded is counted, so the wait below is met only when none
        // has failed. The callback holds a reference to the counter, which must outlive it.
        abm.GetBundle(names.back(),
                      [&](const std::string&, const AssetBundles::LoadedPackage& p) { loaded += !!p; });
    }
    StepUntil([&] { return loaded == names.size(); });
    // Registration comes after the wait because it takes the packages from the manager, which must
    // hold them by then.
    ResourcesEx::RegisterPackages(names, abm);

    std::set<std::string> keys;
    for (const auto& [key, item] : *ResourcesEx::files) keys.insert(key);
    // Comparing whole sets catches an asset that was lost as well as one that shouldn't be there.
    // Keys are in lower case without an extension.
    EXPECT_EQ(keys, (std::set<std::string>{"books/mylibrary", "books/booksdata/marivane_1/bookinfo",
                                           "popups/popupstore",
                                           "books/booksdata/marivane_1/narrative/narrative_s01_e001"}));
    EXPECT_EQ(ResourcesEx::LoadText("books/myLibrary"), "{\"source\": \"package\", \"groups\": []}\n");
    EXPECT_EQ(ResourcesEx::LoadText("Books/BooksData/Marivane_1/Narrative/Narrative_S01_E001"),
              "episode one, from the book's package\n");
    // Beyond being found, the template must survive packing: its name keeps its capitals and its
    // child tree can still be walked.
    auto store = ResourcesEx::Load<engine::Template>("Popups/PopupStore");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Name(), "PopupStore");
    EXPECT_TRUE(store->Root().FindChild("Panel/Close"));
    EXPECT_TRUE(abm.IsVersionCached("game/library"));
}

}  // namespace
}  // namespace gametest
