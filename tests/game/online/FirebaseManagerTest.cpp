/*
 * Checks what reaches the cloud database in three states of the backend: not started, signed out
 * and signed in. The tests with a started backend send data through FirebaseManager's static
 * calls, step the engine for a second so that the writes arrive, and then read the kit's database
 * directly by path. A signed-in player's data lies below a node named by the user id.
 */
#include "GameTest.h"
#include "engine/prefs/Preferences.h"
#include "game/online/FirebaseManager.h"

class FirebaseManagerTest : public GameTest {
protected:
    nlohmann::ordered_json Node(const std::string& path) {
        return Kits().GetBackend().GetDatabase().AdminGet(path);
    }
};

TEST_F(FirebaseManagerTest, NothingReachesTheCloudBeforeTheBackendRuns) {
    EXPECT_EQ(FirebaseManager::PlayerId(), "");
    EXPECT_FALSE(FirebaseManager::SaveCloud({{"progress/version", "3"}}));
    // Before the start there is no value at all, while a started but signed-out backend gives an
    // empty string.
    EXPECT_FALSE(FirebaseManager::TestAB().has_value());
    EXPECT_EQ(FirebaseManager::GetDatabaseEnv(), "DB_Prod");
}

TEST_F(FirebaseManagerTest, SignedOutPlayersSaveNothing) {
    StartOnlineServices();
    const auto before = Node("");  // what the start-up's comparison uploaded
    FirebaseManager::SignOutDeveloper();
    EXPECT_EQ(FirebaseManager::PlayerId(), "");
    EXPECT_FALSE(FirebaseManager::SaveCloud({{"progress/version", "3"}}));
    FirebaseManager::SaveLevelNarrativeVars(1, 3, {{"$s01003_flag", "1"}});
    engine.StepSeconds(1);
    EXPECT_EQ(Node(""), before);
    EXPECT_EQ(FirebaseManager::TestAB(), "");
}

TEST_F(FirebaseManagerTest, SignedInPlayersWriteBelowTheirOwnNode) {
    StartOnlineServices();
    const std::string user = FirebaseManager::PlayerId();
    ASSERT_FALSE(user.empty());

    // Paths work with or without the leading slash; both land below the user's node.
    EXPECT_TRUE(FirebaseManager::SaveCloud({{"/progress/version", "3"}, {"wallet/gems", "40"}}));
    FirebaseManager::SaveLevelNarrativeVars(1, 3, {{"*s01003_flag", "1"}});
    engine.StepSeconds(1);
    EXPECT_EQ(Node(user + "/progress/version"), "3");
    EXPECT_EQ(Node(user + "/wallet/gems"), "40");
    EXPECT_EQ(Node(user + "/vars/01/003"), nlohmann::ordered_json::parse(R"({"*s01003_flag":"1"})"));

    FirebaseManager::SignOutDeveloper();
    EXPECT_EQ(FirebaseManager::PlayerId(), "");
}

TEST_F(FirebaseManagerTest, StoryVariablesReachTheCloudWithTheirKinds) {
    StartOnlineServices();
    const std::string user = FirebaseManager::PlayerId();
    const auto episode =
        nlohmann::ordered_json::parse(R"({"*s01003_n": 2, "*s01003_f": true, "*global_t": "x"})");
    FirebaseManager::SaveLevelNarrativeVars(1, 3, episode);
    engine.StepSeconds(1);
    EXPECT_EQ(Node(user + "/vars/01/003"), episode);

    const auto tree = nlohmann::ordered_json::parse(R"({"01": {"002": {"*s01002_n": 1}, "004": {}}})");
    // The new tree has no 003, so the variables written for it above must be gone, where a merge
    // would have left them in place.
    FirebaseManager::SaveFullNarrativeVars(tree);  // the whole node is replaced
    engine.StepSeconds(1);
    EXPECT_EQ(Node(user + "/vars/01/002"), tree["01"]["002"]);
    EXPECT_FALSE(Node(user + "/vars/01").contains("003"));
}
