// Without network the backend's requests fail as a hosted service's would; what is local
// (the dependency check, a cached fetch) still answers.
#include <gtest/gtest.h>

#include <optional>

#include "KitsFixture.h"
#include "engine/device/Network.h"

namespace kits::testing {
namespace {

class Offline : public KitsTest {
protected:
    // Signs in while the network can still be reached, since a sign-in without it fails. One frame
    // is polled before the id is read, and the network is cut last so that the tests start with a
    // known user.
    void SetUp() override {
        kits->GetBackend().GetAuth().SignInAnonymously(nullptr);
        PollFrames(1);
        user = kits->GetBackend().GetAuth().CurrentUserId();
        ASSERT_FALSE(user.empty());
        engine::device::SetNetworkReachability(engine::device::Reachability::NotReachable);
    }
    // Reachability is set through a free function and not on the kits, so a fresh fixture would
    // not undo it; without this line a later test in the same process could start offline.
    void TearDown() override {
        engine::device::SetNetworkReachability(engine::device::Reachability::ViaLocalNetwork);
    }
    StandInBackend& Backend() { return kits->GetBackend(); }
    std::string user;
};

TEST_F(Offline, SignInDatabaseAndFetchFailButTheDependencyCheckAnswers) {
    // Each answer lands in an optional that starts empty, which tells a callback that never ran
    // from one that reported failure.
    std::optional<bool> usable;
    Backend().CheckDependencies([&](bool u) { usable = u; });
    std::optional<AuthResult> signIn;
    Backend().GetAuth().SignInWithCredential({Credential::Provider::Social, "any"},
                                             [&](const AuthResult& r) { signIn = r; });
    std::optional<ReadResult> read;
    Backend().GetDatabase().Get(user, [&](const ReadResult& r) { read = r; });
    std::optional<DatabaseError> write, removal;
    Backend().GetDatabase().Set(user + "/a", "1", [&](DatabaseError e) { write = e; });
    Backend().GetDatabase().Remove(user, [&](DatabaseError e) { removal = e; });
    std::optional<FetchStatus> fetch;
    Backend().GetRemoteConfig().Fetch(0, [&](FetchStatus s) { fetch = s; });
    PollFrames(1);

    EXPECT_EQ(usable, true);
    ASSERT_TRUE(signIn && read && write && removal && fetch) << "every request answers";
    EXPECT_FALSE(signIn->ok);
    // The failed result still carries the id of the user who signed in during SetUp.
    EXPECT_EQ(signIn->userId, user);
    EXPECT_EQ(read->error, DatabaseError::Failed);
    EXPECT_EQ(write, DatabaseError::Failed);
    EXPECT_EQ(removal, DatabaseError::Failed);
    EXPECT_EQ(fetch, FetchStatus::Failure);
    // Null here shows that the refused Set left no value under the user.
    EXPECT_TRUE(Backend().GetDatabase().AdminGet(user).is_null());
}

TEST_F(Offline, AFetchTheCacheServesSucceeds) {
    engine::device::SetNetworkReachability(engine::device::Reachability::ViaLocalNetwork);
    // Fills the cache while online. The clock does not move afterwards, so at the second fetch the
    // cache is 0 seconds old, below 3600, and answers without the network.
    Backend().GetRemoteConfig().Fetch(3600, nullptr);
    PollFrames(1);
    engine::device::SetNetworkReachability(engine::device::Reachability::NotReachable);
    std::optional<FetchStatus> fetch;
    Backend().GetRemoteConfig().Fetch(3600, [&](FetchStatus s) { fetch = s; });
    PollFrames(1);
    EXPECT_EQ(fetch, FetchStatus::Success);
}

TEST(DatabaseAddress, AnEmptyAddressOpensNothing) {
    TemporaryFolder folder;
    // The kits are declared after the folder and so are destroyed before it is removed.
    Kits k({folder.path / "cloud", folder.path / "device", [] { return std::int64_t{0}; }});
    EXPECT_EQ(k.GetBackend().OpenDatabase(""), nullptr);
    EXPECT_EQ(k.GetBackend().OpenDatabase("https://db.example.invalid"), &k.GetBackend().GetDatabase());
}

}  // namespace
}  // namespace kits::testing
