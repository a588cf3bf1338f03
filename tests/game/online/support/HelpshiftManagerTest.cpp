// The support desk's screens open only once the kit is installed.
#include <gtest/gtest.h>

#include "GameTest.h"
#include "game/online/support/HelpshiftManager.h"
#include "kits/Records.h"

namespace {

// Checks through the desk's record file that the FAQ and conversation screens do nothing until the
// support kit is installed.
class HelpshiftManagerTest : public GameTest {};

TEST_F(HelpshiftManagerTest, NothingOpensBeforeTheKitIsInstalledAndEachScreenAfter) {
    auto& desk = Kits().GetSupportDesk();
    HelpshiftManager::ShowFAQs();
    HelpshiftManager::ShowConversation();
    EXPECT_TRUE(kits::ReadJsonLines(desk.RecordFile()).empty());

    desk.Install({});
    HelpshiftManager::ShowFAQs();
    HelpshiftManager::ShowConversation();
    const auto lines = kits::ReadJsonLines(desk.RecordFile());
    // Exactly two lines also show that the calls made before the installation were dropped, not
    // queued to open later.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["screen"], "faqs");
    EXPECT_EQ(lines[1]["screen"], "conversation");
}

}  // namespace
