// The boot file's reach: a storage names its content root, but never over a weaker
// transport than its own.
#include <gtest/gtest.h>

#include "ContentTest.h"
#include "game/core/content/DownloadManager.h"
#include "game/core/hub/App.h"
#include "support/ContentStorage.h"

namespace gametest {
namespace {

using Boot = DownloadManager::ServerBoot;

// A storage over https may name only an https root, one over http may also name http, and only a
// file storage may name local files. The scheme is compared without regard to case, and a root
// with no scheme at all is refused for an https storage.
TEST(ServerBoot, ARootMayNotWeakenTheTransportOfItsStorage) {
    struct Case {
        const char* storage;
        const char* root;
        bool allowed;
    };
    const Case cases[] = {
        {"https://cdn.test/", "https://cdn.test/b1", true},
        {"https://cdn.test/", "HTTPS://other.test/b1", true},
        {"https://cdn.test/", "http://cdn.test/b1", false},
        {"https://cdn.test/", "file:///etc/b1", false},
        {"https://cdn.test/", "cdn.test/b1", false},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/b1", true},
        {"http://127.0.0.1:8080/", "https://cdn.test/b1", true},
        {"http://127.0.0.1:8080/", "file:///etc/b1", false},
        {"file:///opt/storage/", "file:///opt/storage/b1", true},  // the build's own storage
        {"file:///opt/storage/", "https://cdn.test/b1", true},
    };
    for (const auto& c : cases) {
        // The rule needs only the root from the boot file and the storage's address, so no pass or
        // web client takes part.
        Boot boot;
        boot.URL = c.root;
        EXPECT_EQ(boot.RootAllowedFrom(c.storage), c.allowed) << c.storage << " -> " << c.root;
    }
}

// Listens to a download pass and keeps every result it ends with. The test waits for the list to
// fill, and the list would also show a pass that finished twice.
struct Client : DownloadManager::IDownload {
    std::vector<DownloadManager::Error> finished;
    void OnFinishDownload(DownloadManager::Error rr) override { finished.push_back(rr); }
    // Agrees to the download at once, so a pass that got this far would go on to request packages
    // and be noticed by the request count.
    void OnNeedsDownload(int) override { DownloadManager::Get().DoDownload(); }
    void OnCompletedLoadPackage(const std::string&) override {}
    bool IsPackageNeededNow(const std::string&) override { return true; }
};

class ServerBootPassTest : public ContentTest {};

// Runs the rule through a whole pass: the boot file itself arrives without trouble, and only the
// root it names is unacceptable.
TEST_F(ServerBootPassTest, ABootFileOverHttpsPointingAtLocalFilesEndsThePassUnsavedAndUnfollowed) {
    UseContentStorage("https://cdn.test");
    web->Answer("https://cdn.test/" + DownloadManager::BootPath(),
                engine::web::FakeAnswer::Ok(
                    R"({"URL": "file:///etc", "assets": [{"file": "game/library", "kb": 1}]})"));
    Client client;
    ASSERT_TRUE(DownloadManager::Get().Open(&client, false));
    StepUntil([&] { return !client.finished.empty(); });
    // The whole list is compared, so the pass must end exactly once and with this error.
    EXPECT_EQ(client.finished, std::vector{DownloadManager::Error::UnableToDownload});
    EXPECT_EQ(web->Requested().size(), 1u) << "only the boot file";
    // The boot file's local copy must not exist after a refusal, otherwise the refused root would
    // be kept on the device.
    EXPECT_FALSE(App::LoadText(DownloadManager::LocalCopyName(), App::Subfolders{"Data"}));
}

}  // namespace
}  // namespace gametest
