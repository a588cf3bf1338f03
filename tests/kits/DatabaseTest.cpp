#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "KitsFixture.h"
#include "kits/Records.h"

namespace kits::testing {
namespace {
using Json = nlohmann::ordered_json;

// Two installs on one machine, each signed in as its own user.
class Database : public KitsTest {
protected:
    void SetUp() override {
        // Both users are signed in before a test begins, because requests are judged by who makes
        // them. Db() belongs to the first install and therefore acts as alice; bob exists to own
        // data that she must not reach.
        alice = SignIn(*kits);
        other = Install("other-device");
        bob = SignIn(*other);
        ASSERT_FALSE(alice.empty());
        ASSERT_FALSE(bob.empty());
    }

    static std::string SignIn(Kits& k) {
        std::string id;
        k.GetBackend().GetAuth().SignInAnonymously([&](const AuthResult& r) { id = r.userId; });
        k.Poll();
        return id;
    }

    StandInDatabase& Db() { return kits->GetBackend().GetDatabase(); }

    // The request is a lambda that receives the completion callback, so one helper serves Set,
    // Update and Remove. A missing answer is returned as Failed, so a test about lost answers
    // cannot use this helper.
    DatabaseError Await(const std::function<void(WriteDone)>& request) {
        std::optional<DatabaseError> error;
        // The callback writes to a local of this function, so the answer has to arrive within the
        // polls below.
        request([&](DatabaseError e) { error = e; });
        EXPECT_FALSE(error) << "answered inside the call";
        PollFrames(kits->GetBackend().LatencyFrames());
        return error.value_or(DatabaseError::Failed);
    }

    ReadResult Read(const std::string& path) {
        std::optional<ReadResult> result;
        Db().Get(path, [&](const ReadResult& r) { result = r; });
        EXPECT_FALSE(result) << "answered inside the call";
        PollFrames(kits->GetBackend().LatencyFrames());
        return result.value_or(ReadResult{DatabaseError::Failed, nullptr});
    }

    std::unique_ptr<Kits> other;
    std::string alice, bob;
};

TEST_F(Database, SetUpdateGetAndRemoveOwnNode) {
    EXPECT_EQ(Await([&](WriteDone d) {
                  Db().Set(alice, Json::parse(R"({"progress":{"version":"2","level":4}})"), d);
              }),
              DatabaseError::None);
    EXPECT_EQ(
        Await([&](WriteDone d) {
            // The keys are paths below alice, with or without a leading slash, and missing nodes
            // on the way are created. An update merges: timestamp joins version and level under
            // progress, where a Set of the whole node would have replaced them.
            Db().Update(
                alice,
                Json::parse(
                    R"({"/progress/timestamp":"1700000000","status/gems":120,"vars/03/012":{"a":true}})"),
                d);
        }),
        DatabaseError::None);
    // Keys are text, so 03 and 012 keep their leading zeros and do not become array positions.
    EXPECT_EQ(Read(alice).value,
              Json::parse(R"({"progress":{"version":"2","level":4,"timestamp":"1700000000"},
                              "status":{"gems":120},"vars":{"03":{"012":{"a":true}}}})"));
    EXPECT_EQ(Read(alice + "/status/gems").value, 120);
    EXPECT_TRUE(Read(alice + "/status/gems").value.is_number_integer()) << "kinds are kept apart";

    EXPECT_EQ(Await([&](WriteDone d) { Db().Remove(alice + "/vars", d); }), DatabaseError::None);
    // Reading a node that is not there succeeds without a value. Ok and Exists therefore answer
    // different questions, and a caller has to ask both.
    const auto afterRemove = Read(alice + "/vars");
    EXPECT_TRUE(afterRemove.Ok());
    EXPECT_FALSE(afterRemove.Exists());
}

TEST_F(Database, AUserCannotReadOrWriteAnotherUsersNode) {
    // Planting data first means that the refusals below cannot be mistaken for a node that is
    // simply absent.
    ASSERT_TRUE(Db().AdminSet(bob, Json::parse(R"({"progress":{"version":"9"}})")));
    EXPECT_EQ(Read(bob).error, DatabaseError::PermissionDenied);
    EXPECT_EQ(Read("").error, DatabaseError::PermissionDenied) << "nor the whole tree";
    EXPECT_EQ(Await([&](WriteDone d) { Db().Set(bob + "/progress/version", "0", d); }),
              DatabaseError::PermissionDenied);
    EXPECT_EQ(Await([&](WriteDone d) { Db().Remove(bob, d); }), DatabaseError::PermissionDenied);
    EXPECT_EQ(Db().AdminGet(bob), Json::parse(R"({"progress":{"version":"9"}})"));
}

TEST_F(Database, UpdateIsAllOrNothing) {
    // Started at the root, one update can name both users' nodes. Alice may write the first path
    // but not the second, so the whole request must fail.
    const auto refused = Await([&](WriteDone d) {
        Db().Update("", Json{{alice + "/status/gems", 1}, {bob + "/status/gems", 1}}, d);
    });
    EXPECT_EQ(refused, DatabaseError::PermissionDenied);
    EXPECT_TRUE(Db().AdminGet(alice).is_null()) << "the allowed half was not written either";

    EXPECT_EQ(Await([&](WriteDone d) {
                  // Writing 1 at status and 2 at status/gems would give a result that depends on
                  // which came first, so such an update is refused although both paths are alice's
                  // own.
                  Db().Update(alice, Json{{"status", 1}, {"status/gems", 2}}, d);
              }),
              DatabaseError::InvalidRequest)
        << "overlapping paths";
    // An update needs an object that maps paths to values, and an array names no paths.
    EXPECT_EQ(Await([&](WriteDone d) { Db().Update(alice, Json::array({1}), d); }),
              DatabaseError::InvalidRequest);
}

TEST_F(Database, ServerInboxIsReadAndClearedByItsOwnerButNeverWritten) {
    AccessRules rules = OwnNodeRules();
    rules.push_back({"inbox/$uid", Access::Read | Access::Remove});
    Db().SetRules(rules);
    // The gifts are placed through the admin side because the inbox rule grants reading and
    // removing but not writing.
    ASSERT_TRUE(Db().AdminSet("inbox/" + alice, Json::parse(R"({"gift1":{"gems":50}})")));
    ASSERT_TRUE(Db().AdminSet("inbox/" + bob, Json::parse(R"({"gift2":{"gems":10}})")));

    EXPECT_EQ(Read("inbox/" + alice).value, Json::parse(R"({"gift1":{"gems":50}})"));
    EXPECT_EQ(Read("inbox/" + bob).error, DatabaseError::PermissionDenied);
    EXPECT_EQ(Await([&](WriteDone d) {
                  Db().Set("inbox/" + alice + "/forged", Json{{"gems", 9999}}, d);
              }),
              DatabaseError::PermissionDenied);
    // Removal is a right of its own: alice may clear the whole inbox although she was refused a
    // single write into it. Bob's inbox must be left as it was.
    EXPECT_EQ(Await([&](WriteDone d) { Db().Remove("inbox/" + alice, d); }), DatabaseError::None);
    EXPECT_TRUE(Db().AdminGet("inbox/" + alice).is_null());
    EXPECT_FALSE(Db().AdminGet("inbox/" + bob).is_null());
}

TEST_F(Database, BadPathsAndKeysAreRefusedOnALaterFrame) {
    // A key may not contain a dot, so ".." is refused as a bad key and is not followed up to bob's
    // node.
    EXPECT_EQ(Read(alice + "/../" + bob).error, DatabaseError::InvalidRequest);
    EXPECT_EQ(Await([&](WriteDone d) { Db().Set(alice + "/a.b", 1, d); }), DatabaseError::InvalidRequest);
    EXPECT_EQ(Await([&](WriteDone d) {
                  // The path is good here and the bad key sits inside the value, so values have to
                  // be searched for keys as well.
                  Db().Set(alice, Json{{"$x", 1}}, d);
              }),
              DatabaseError::InvalidRequest);
    // This path is not alice's either. Getting InvalidRequest and not PermissionDenied shows that
    // the form of a path is judged before the right to it.
    EXPECT_EQ(Await([&](WriteDone d) { Db().Remove("a/b#", d); }), DatabaseError::InvalidRequest);
}

TEST_F(Database, FailedRequestsChangeNothingAndLostOnesNeverAnswer) {
    auto& backend = kits->GetBackend();
    backend.SetFault(BackendOperation::Write, Fault::Fail);
    EXPECT_EQ(Await([&](WriteDone d) { Db().Set(alice + "/status/gems", 5, d); }), DatabaseError::Failed);
    EXPECT_TRUE(Db().AdminGet(alice).is_null());

    backend.SetFault(BackendOperation::Write, Fault::None);
    backend.SetFault(BackendOperation::Read, Fault::Fail);
    EXPECT_EQ(Read(alice).error, DatabaseError::Failed);

    backend.SetFault(BackendOperation::Read, Fault::NeverAnswer);
    // Read would turn a missing answer into Failed, so Get is called directly with a flag. Twenty
    // frames go well past the usual latency.
    bool answered = false;
    Db().Get(alice, [&](const ReadResult&) { answered = true; });
    PollFrames(20);
    EXPECT_FALSE(answered);
}

TEST_F(Database, RequestCarriesTheUserWhoMadeIt) {
    bool denied = false;
    Db().Set(alice + "/status/gems", 1,
             [&](DatabaseError e) { denied = e == DatabaseError::PermissionDenied; });
    // The sign-out comes after the request but before the poll that answers it. The write must
    // still be judged as alice's, or leaving at the wrong moment would lose a save.
    kits->GetBackend().GetAuth().SignOut();
    kits->Poll();
    EXPECT_FALSE(denied) << "made while signed in, so it is allowed";
    EXPECT_EQ(Await([&](WriteDone d) { Db().Set(alice + "/status/gems", 2, d); }),
              DatabaseError::PermissionDenied);
    // The denied flag would also stay false if no answer had come. The stored 1 proves that the
    // first write was made and that the later 2 was refused.
    EXPECT_EQ(Db().AdminGet(alice + "/status/gems"), 1);
}

TEST_F(Database, TreeOutlivesTheStandInAndIsSharedByInstalls) {
    EXPECT_EQ(Await([&](WriteDone d) { Db().Set(alice + "/progress/level", 7, d); }), DatabaseError::None);
    Restart();
    EXPECT_EQ(Read(alice + "/progress/level").value, 7);
    // The other install has been running all along, so it must see a change made by its neighbour
    // and not just a tree it loaded earlier.
    EXPECT_EQ(other->GetBackend().GetDatabase().AdminGet(alice + "/progress/level"), 7);
}

TEST_F(Database, DamagedFileIsSetAsideNotOverwritten) {
    const auto file = Db().File();
    // Nothing has been written to the tree yet, so the folder may still be missing and opening the
    // file would then fail.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "{ not json";
    // An unreadable file counts as an empty tree, so reads and the write below still work. The old
    // contents must move aside before that write, or whatever could be rescued from them would be
    // lost.
    EXPECT_FALSE(Read(alice).Exists());
    EXPECT_EQ(Await([&](WriteDone d) { Db().Set(alice + "/level", 1, d); }), DatabaseError::None);

    std::filesystem::path aside = file;
    // += extends the file name itself, where /= would name a file inside a folder.
    aside += ".damaged-1";
    std::ifstream kept(aside);
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "{ not json");
    EXPECT_EQ(Db().AdminGet(alice + "/level"), 1);
}

}  // namespace
}  // namespace kits::testing
