/*
 * Covers the device layer: screen and network settings, analytics, clipboard, the install's id and
 * opening web addresses. Much of this is state held for the whole process, so the fixture resets
 * it before and after each test and gives each one an empty folder. An address passes a filter
 * before it reaches a replaceable launcher, which lets the tests record it instead of opening a
 * browser. The last test goes a level lower and starts a real child process to see what arguments
 * it receives.
 */
#include "engine/device/Device.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/TestReset.h"
#include "engine/device/internal/Spawn.h"
#include "engine/files/Folders.h"

namespace engine::device {
namespace {

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an earlier test in the same process may have set; TearDown does the same for
        // tests that do not use this fixture.
        TestReset::RunAll();
        folder = std::filesystem::path(::testing::TempDir()) / "device" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The temporary folder can outlive a run, and a device-id left there would be loaded
        // instead of created.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { TestReset::RunAll(); }

    // A file that cannot be opened reads as an empty string, the same as an empty file.
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path folder;
};

TEST_F(DeviceTest, SettingsStartAsAPhoneThatIsOnlineFullScreenAndAwake) {
    EXPECT_EQ(NetworkReachability(), Reachability::ViaLocalNetwork);
    EXPECT_EQ(GetScreenSize(), (ScreenSize{1080, 1920}));
    EXPECT_EQ(GetSafeArea(), (SafeArea{0, 0, 1080, 1920}));
    EXPECT_TRUE(ScreenSleepAllowed());
    EXPECT_EQ(GetUsageAnalyticsState(), UsageAnalyticsState{});

    SetNetworkReachability(Reachability::NotReachable);
    EXPECT_FALSE(IsNetworkReachable());
    SetNetworkReachability(Reachability::ViaCarrierData);
    EXPECT_TRUE(IsNetworkReachable());

    SetScreenSize({1536, 2048});
    EXPECT_EQ(GetSafeArea(), (SafeArea{0, 0, 1536, 2048})) << "follows the screen until set";
    SetSafeArea({0, 100, 1536, 1900});
    SetScreenSize({1080, 1920});
    // Once set, the safe area no longer follows the screen: the return to 1080 by 1920 leaves its
    // width at 1536.
    EXPECT_EQ(GetSafeArea(), (SafeArea{0, 100, 1536, 1900}));

    SetScreenSleepAllowed(false);
    EXPECT_FALSE(ScreenSleepAllowed());
    // The reset also drops the explicit safe area, so it follows the default screen again.
    TestReset::RunAll();
    EXPECT_TRUE(IsNetworkReachable());
    EXPECT_EQ(GetSafeArea(), (SafeArea{0, 0, 1080, 1920}));
}

TEST_F(DeviceTest, UsageAnalyticsStartOffAndResumeWithTheTrackingLimit) {
    SetUsageAnalyticsLimitUserTracking(true);
    // Setting the limit is remembered but starts nothing; the resume below must carry it along.
    EXPECT_FALSE(GetUsageAnalyticsState().started);
    ResumeUsageAnalytics();
    EXPECT_EQ(GetUsageAnalyticsState(), (UsageAnalyticsState{true, true}));
}

TEST_F(DeviceTest, ClipboardWithoutVideoIsKeptInMemory) {
    EXPECT_EQ(ClipboardText(), "");
    SetClipboardText("player-42");
    EXPECT_EQ(ClipboardText(), "player-42");
}

TEST_F(DeviceTest, DeviceIdIsMadeOnceKeptInItsFolderAndRemadeWhenDamaged) {
    const std::string id = LoadOrCreateDeviceId(folder);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(LoadOrCreateDeviceId(folder), id);
    // The file ends in a newline that is not part of the id, so loading has to leave it out.
    EXPECT_EQ(Read(folder / "device-id"), id + "\n");

    std::filesystem::create_directories(folder / "other");
    EXPECT_NE(LoadOrCreateDeviceId(folder / "other"), id) << "another install";

    // The temporary stream closes at the end of this statement, so the damaged text is on disk
    // before the next load.
    std::ofstream(folder / "device-id") << "not an id";
    const std::string remade = LoadOrCreateDeviceId(folder);
    EXPECT_EQ(remade.size(), 32u);
    EXPECT_NE(remade, id);
    EXPECT_EQ(LoadOrCreateDeviceId(folder), remade);
    const std::string unkept = LoadOrCreateDeviceId(folder / "no-such-folder");
    EXPECT_EQ(unkept.size(), 32u) << "an id for this run even when it cannot be kept";
    // With nowhere to store it, a second call makes another id. Callers that need one id for the
    // run use DeviceIdentifier.
    EXPECT_NE(LoadOrCreateDeviceId(folder / "no-such-folder"), unkept);

    int files = 0;
    // A count of 2 also shows that the failed save did not create no-such-folder.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 2) << "device-id and the other folder; no temporary file left";
}

TEST_F(DeviceTest, DeviceIdentifierComesFromThePersistentFolderAndStaysForTheRun) {
    folders::Overrides overrides;
    overrides.data = folder;
    // Must come before the first DeviceIdentifier call, which reads the id from this folder and
    // then holds on to it.
    folders::Configure(overrides);
    const std::string id = DeviceIdentifier();
    // With the file gone, a second read from disk would produce a new id, so an equal answer has
    // to come from memory.
    std::filesystem::remove(folder / "device-id");
    EXPECT_EQ(DeviceIdentifier(), id) << "read once per run";
    TestReset::RunAll();
    EXPECT_NE(DeviceIdentifier(), id) << "data wiped: a new install";
}

TEST(WebAddress, OnlyPlainHttpHttpsAndMailtoAreOpenable) {
    for (const char* ok : {"https://example.com/terms", "HTTP://example.com", "https://x/?q=a%20b",
                           "mailto:?subject=Player%20Id&body=abc", "MAILTO:someone@example.com"}) {
        EXPECT_TRUE(IsOpenableWebAddress(ok)) << ok;
    }
    for (const char* bad :
         {"", "https://", "http:/x", "file:///etc/passwd", "javascript:alert(1)", "ftp://x", "https://a b",
          "https://x\n", "https://x\t", "-https://x", " https://x", "mailto", "xdg-open", "/usr/bin/true"}) {
        EXPECT_FALSE(IsOpenableWebAddress(bad)) << bad;
    }
    EXPECT_FALSE(IsOpenableWebAddress(std::string_view("https://x\0y", 11)));
}

TEST_F(DeviceTest, OpenWebAddressHandsOnlyAcceptedAddressesToTheLauncher) {
    RecordingWebLauncher recorder;
    SetWebLauncher(recorder.Launcher());
    EXPECT_TRUE(OpenWebAddress("https://example.com/privacy"));
    EXPECT_FALSE(OpenWebAddress("file:///etc/passwd"));
    EXPECT_TRUE(OpenWebAddress("mailto:?body=1"));
    EXPECT_EQ(recorder.opened, (std::vector<std::string>{"https://example.com/privacy", "mailto:?body=1"}));

    SetWebLauncher([](const std::string&) { return false; });
    EXPECT_FALSE(OpenWebAddress("https://example.com")) << "a launcher that fails is reported";
}

// The launcher's program gets the address as one argument, shell characters and all.
TEST_F(DeviceTest, SpawnPassesTheArgumentLiterallyWithoutAShell) {
    const auto script = folder / "fake-open";
    const auto output = folder / "argument";
    // Writes the argument count, a colon and the first argument. The stream must be closed before
    // the script runs, because Linux refuses to execute a file that is open for writing.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s:%s' \"$#\" \"$1\" > '" << output.string() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // A shell would split this at the semicolon and create the pwned file; passed literally, it is
    // just text.
    const std::string argument = "https://x/?a=1;touch '" + (folder / "pwned").string() + "' $(id) `id` &b";

    const pid_t child = detail::SpawnWithArgument(script.c_str(), argument);
    ASSERT_GT(child, 0);
    int status = 0;
    // The output is complete only once the child has ended, so wait before reading. The check
    // above matters here too, as waitpid treats -1 as any child.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(Read(output), "1:" + argument);
    EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
    EXPECT_LT(detail::SpawnWithArgument("no-such-program-anywhere", "x"), 0);
}

}  // namespace
}  // namespace engine::device
