// The real web client against a loopback server and local files. These tests wait on
// real time, as network time-outs need; the slowest waits well under a second.
#include "engine/web/CurlClient.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../support/TempFolder.h"
#include "HostileBodies.h"
#include "LoopbackServer.h"
#include "engine/files/AtomicFile.h"

namespace engine::web {
namespace {

using namespace std::chrono_literals;

// The /big route pauses halfway through this, at 131072 bytes, which is why the progress test can
// expect a fraction of exactly 0.5.
constexpr std::size_t kBigSize = 256 * 1024;

// The pattern repeats after 251 bytes, a prime, so it never lines up with power-of-two buffers: a
// block lost, repeated or misplaced shows when bodies are compared. Byte 9, for example, is 9 * 31
// % 251 = 28.
std::string BigBody() {
    std::string body(kBigSize, '\0');
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 31 % 251);
    return body;
}

class CurlClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& routes = server.Routes();
        routes.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello from the server", "text/plain");
        });
        routes.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        routes.Get("/busy", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
        routes.Get("/moved", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(server.Url("/text"));
        });
        routes.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        // The header promises gzip and the body is plain text, so the status arrives as 200 and
        // the failure comes later, in decoding.
        routes.Get("/bad-gzip", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Encoding", "gzip");
            res.set_content("this is not gzip at all", "application/octet-stream");
        });
        // Hold() gives up after five seconds by itself, so a client time-out under test has to be
        // clearly shorter than that.
        routes.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server.Hold();
            res.set_content("too late", "text/plain");
        });
        routes.Get("/bomb", [](const httplib::Request&, httplib::Response& res) {
            // Static, so the bomb is built once, on the first request. That happens in this same
            // process, so its cost counts towards the peak memory the limit test measures.
            static const std::string bomb = testsupport::GzipOfZeros(1024);
            res.set_header("Content-Encoding", "gzip");
            res.set_content(bomb, "application/json");
        });
        // Sends the first half, then holds the rest back until the test releases it.
        routes.Get("/big", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(kBigSize, "application/octet-stream",
                                     [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                         // With offset 0 and length 262144, end is capped at
                                         // 131072 and half the body goes out. The next call starts
                                         // at 131072, waits in Hold(), then sends up to 262144.
                                         // Without the cap the first write could carry the whole
                                         // body and nothing would be held back.
                                         bool firstHalf = offset < kBigSize / 2;
                                         if (!firstHalf) server.Hold();
                                         std::size_t end = firstHalf ? std::min(offset + length, kBigSize / 2)
                                                                     : offset + length;
                                         sink.write(big.data() + offset, end - offset);
                                         return true;
                                     });
        });
        // Comes after the routes, since the server's thread reads them once it is serving. Start()
        // returns when the server is running, so a test can send its first request at once.
        server.Start();
    }

    // Polls as a frame loop would, until the request ends or five seconds pass.
    Response Finish(const std::shared_ptr<Request>& request) {
        // The steady clock keeps the deadline right even if the system's wall clock is changed
        // during the test.
        auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!request->IsDone() && std::chrono::steady_clock::now() < deadline) {
            client.Poll();
            std::this_thread::sleep_for(1ms);
        }
        // An ASSERT would not compile in a function that returns a value, so a late request is
        // reported here and its result is still read.
        EXPECT_TRUE(request->IsDone()) << "no result within five seconds";
        return request->Result();
    }

    // Declared before the server because the /big handler reads it on the server's thread. Members
    // are destroyed in reverse order: the client goes first, then the server, which joins its
    // thread, and only then this body.
    const std::string big = BigBody();
    testsupport::LoopbackServer server;
    CurlClient client;
};

TEST_F(CurlClientTest, GetsTheBodyOfASuccessfulAnswer) {
    // The limits are the most bytes to accept, here a megabyte, and the time-out in seconds. The
    // query does not affect which route answers.
    auto request = client.Get(server.Url("/text?r=12345"), {1 << 20, 10});
    Response response = Finish(request);
    EXPECT_EQ(response.outcome, Outcome::Success);
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.body, "hello from the server");
    EXPECT_EQ(response.error, "");
    EXPECT_EQ(request->CurrentProgress().fraction, 1.0);
}

TEST_F(CurlClientTest, ClassifiesEveryKindOfFailure) {
    struct Case {
        std::string path;
        Outcome outcome;
        long statusCode;
        std::string body;
    };
    const Case cases[] = {
        {"/missing", Outcome::HttpError, 404, "not here"},
        {"/busy", Outcome::HttpError, 503, ""},
        {"/moved", Outcome::Success, 200, "hello from the server"},
        {"/to-file", Outcome::ConnectionError, 302, ""},  // a redirect never reaches local files
        {"/bad-gzip", Outcome::DataProcessingError, 200, ""},
    };
    // The table shows what survives a failure: an HTTP error keeps its status and body, while a
    // refused redirect keeps the 302 that asked for it.
    for (const auto& c : cases) {
        Response response = Finish(client.Get(server.Url(c.path), {1 << 20, 10}));
        EXPECT_EQ(response.outcome, c.outcome) << c.path;
        EXPECT_EQ(response.statusCode, c.statusCode) << c.path;
        if (c.outcome != Outcome::DataProcessingError) {
            EXPECT_EQ(response.body, c.body) << c.path;
        }
        // Holds in both directions: a failure must carry an error text, and a success must have
        // none.
        EXPECT_EQ(response.error.empty(), c.outcome == Outcome::Success) << c.path;
    }
}

TEST_F(CurlClientTest, ASlowAnswerEndsAsAConnectionErrorAtTheTimeOut) {
    // The client's 0.3 seconds run out long before the five seconds of Hold(), so it is the client
    // that ends this request, not a late answer.
    Response response = Finish(client.Get(server.Url("/slow"), {1 << 20, 0.3}));
    EXPECT_EQ(response.outcome, Outcome::ConnectionError);
    EXPECT_NE(response.error, "");
}

TEST_F(CurlClientTest, ARefusedConnectionIsAConnectionError) {
    // A bound socket that does not listen refuses every connection.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which asks the system for a free one; getsockname then reads back which
    // it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/text";

    // The socket stays open until the request has ended, so no other program can take the port and
    // start answering on it.
    Response response = Finish(client.Get(url, {1 << 20, 10}));
    ::close(fd);
    EXPECT_EQ(response.outcome, Outcome::ConnectionError);
    EXPECT_EQ(response.statusCode, 0);
}

TEST_F(CurlClientTest, ABodyOverItsLimitEndsAsADataErrorAndIsNeverKept) {
    testsupport::TempFolder folder;
    ASSERT_TRUE(files::WriteFileAtomically(folder / "boot.json", std::string(4096, ' ')));
    struct Case {
        std::string url;
        std::uint64_t limit;
        Outcome outcome;
    };
    const Case cases[] = {
        {server.Url("/text"), 21, Outcome::Success},  // exactly its length
        {server.Url("/text"), 20, Outcome::DataProcessingError},
        {server.Url("/bomb"), 1 << 20,
         Outcome::DataProcessingError},  // a megabyte that decodes to a gigabyte
        {"file://" + (folder / "boot.json").string(), 4095, Outcome::DataProcessingError},
    };
    // The peak never falls during the life of a process, so it is read before the loop and only
    // the growth is judged.
    const std::uint64_t peakBefore = testsupport::PeakResidentBytes();
    for (const auto& c : cases) {
        Response response = Finish(client.Get(c.url, {c.limit, 10}));
        EXPECT_EQ(response.outcome, c.outcome) << c.url;
        // The limit is inclusive: the 21 bytes of /text pass at 21 and fail at 20, and the
        // 4096-byte file fails at 4095.
        EXPECT_LE(response.body.size(), c.limit) << c.url;
        if (c.outcome != Outcome::Success) EXPECT_EQ(response.body, "") << c.url;
    }
    // Holding the decoded gigabyte would pass these 200 MB several times over, so the limit has to
    // act while decoding, not afterwards.
    EXPECT_LT(testsupport::PeakResidentBytes() - peakBefore, 200u << 20) << "memory stays bounded";
}

TEST_F(CurlClientTest, ATransferThatGoesQuietEndsAtItsStallLimit) {
    // maxBytes equals the full body, so size cannot end this request. Half arrives, then the
    // server is silent for longer than the one second allowed.
    Response response = Finish(client.Get(server.Url("/big"), {.maxBytes = kBigSize, .stallSeconds = 1}));
    EXPECT_EQ(response.outcome, Outcome::ConnectionError);
}

TEST_F(CurlClientTest, ReportsProgressInFractionAndBytesWhileReceiving) {
    auto request = client.Get(server.Url("/big"), {1 << 20, 10});
    auto deadline = std::chrono::steady_clock::now() + 5s;
    // The server is holding the second half, so the count stops at 131072 and the checks below
    // cannot be overtaken by more data.
    while (request->CurrentProgress().bytes < kBigSize / 2 && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    Progress halfway = request->CurrentProgress();
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(halfway.bytes, kBigSize / 2);
    EXPECT_DOUBLE_EQ(halfway.fraction, 0.5);

    // Without this the handler would sit out its five-second safety wait, as long as Finish() is
    // willing to poll.
    server.Release();
    Response response = Finish(request);
    EXPECT_EQ(response.outcome, Outcome::Success);
    EXPECT_EQ(response.body, big);
    EXPECT_EQ(request->CurrentProgress().bytes, kBigSize);
    EXPECT_EQ(request->CurrentProgress().fraction, 1.0);
}

TEST_F(CurlClientTest, ResultsArriveOnlyInPollAndAbortEndsARequestAtOnce) {
    testsupport::TempFolder folder;
    ASSERT_TRUE(files::WriteFileAtomically(folder / "boot.json", "{}"));
    auto local = client.Get("file://" + (folder / "boot.json").string(), {1 << 20, 10});
    auto unsupported = client.Get("ftp://127.0.0.1/file", {1 << 20, 10});
    auto slow = client.Get(server.Url("/slow"), {1 << 20, 10});
    // A local file and an unsupported scheme could both be settled inside Get, yet their results
    // wait for Poll, so callers see one order of events for all requests.
    EXPECT_FALSE(local->IsDone());
    EXPECT_FALSE(unsupported->IsDone());

    // No Poll runs between the abort and the checks: the request has its result as soon as Abort
    // returns.
    slow->Abort();
    EXPECT_TRUE(slow->IsDone());
    EXPECT_EQ(slow->Result().outcome, Outcome::ConnectionError);
    EXPECT_EQ(Finish(unsupported).outcome, Outcome::ConnectionError);
    EXPECT_EQ(Finish(local).body, "{}");
}

TEST_F(CurlClientTest, ReadsLocalFilesAndDropsTheirQuery) {
    testsupport::TempFolder folder;
    // The length is given because the bytes contain a zero, at which a plain literal would end; 29
    // counts everything up to "more".
    std::string bytes("PK\3\4 package bytes \0 and more", 29);
    ASSERT_TRUE(files::WriteFileAtomically(folder / "ASSETS_MV100_PROD.Android.json", bytes));
    std::string base = "file://" + (folder / "ASSETS_MV100_PROD.Android.json").string();

    for (const std::string& url : {base, base + "?p=1700000000000", base + "#top", "FILE" + base.substr(4)}) {
        Response response = Finish(client.Get(url, {1 << 20, 10}));
        EXPECT_EQ(response.outcome, Outcome::Success) << url;
        // Zero even on success, because no HTTP status exists for a file; callers must go by the
        // outcome.
        EXPECT_EQ(response.statusCode, 0) << url;
        EXPECT_EQ(response.body, bytes) << url;
    }
    Response missing =
        Finish(client.Get("file://" + (folder / "absent.json").string() + "?p=1", {1 << 20, 10}));
    EXPECT_EQ(missing.outcome, Outcome::ConnectionError);
}

}  // namespace
}  // namespace engine::web
