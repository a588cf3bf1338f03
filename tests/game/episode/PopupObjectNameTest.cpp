// The object-name popup against a loopback name filter: what it sends, which answers it
// takes as the name, the failed checks and their growing time-outs, and that only a name
// closes it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "../../engine/web/LoopbackServer.h"
#include "core/ui/PopupTest.h"
#include "engine/device/Network.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/web/CurlClient.h"
#include "game/core/settings/Settings.h"
#include "game/core/ui/PopupInfo.h"
#include "game/episode/PopupObjectName.h"

namespace {

// The real client, noting the time-out of every request.
class TimeoutRecorder final : public engine::web::Client {
public:
    // Keeps a reference to the fixture's list, so the client must be gone before the fixture is;
    // TearDown sees to that with ResetShared().
    explicit TimeoutRecorder(std::vector<double>& timeouts) : timeouts(timeouts) {}
    // The time-out is noted before the request goes out, so requests that fail are counted too. An
    // empty list therefore means that nothing was attempted.
    std::shared_ptr<engine::web::Request> Get(std::string url, const engine::web::Limits& limits) override {
        timeouts.push_back(limits.timeoutSeconds);
        return inner.Get(std::move(url), limits);
    }
    void Poll() override { inner.Poll(); }

private:
    engine::web::CurlClient inner;
    std::vector<double>& timeouts;
};

class PopupObjectNameTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // The handler runs on the server's thread while the test runs on its own, so sent, reply
        // and status are touched under the mutex on both sides.
        server.Routes().Get("/nameFilter", [this](const httplib::Request& request, httplib::Response& res) {
            std::lock_guard lock(mutex);
            sent.push_back(request.get_param_value("text"));
            res.status = status;
            res.set_content(reply, "text/plain");
        });
        server.Start();
        // Only the base address goes into the settings, and the server has to be started before
        // its address is asked for.
        UseFilter(server.Url(""));
        engine::web::InstallShared(std::make_unique<TimeoutRecorder>(timeouts));
    }
    // Reachability is shared by the whole process, so the test that switches it off must not leave
    // it that way for the next one.
    void TearDown() override {
        engine::device::SetNetworkReachability(engine::device::Reachability::ViaLocalNetwork);
        engine::web::ResetShared();
    }
    // Changes a copy of the current settings, so everything but the filter's address stays as it
    // was.
    static void UseFilter(const std::string& address) {
        Settings settings = Settings::Current();
        settings.nameFilter = address;
        Settings::Replace(settings);
    }
    void Reply(std::string text, int code = 200) {
        std::lock_guard lock(mutex);
        reply = std::move(text);
        status = code;
    }
    std::vector<std::string> Sent() {
        std::lock_guard lock(mutex);
        return sent;
    }

    // Forgets the name of an earlier showing, so that a value in accepted can only come from this
    // one. Settle() lets the opening end before a test types.
    PopupObjectName* Open() {
        accepted.reset();
        PopupObjectName* popup =
            PopupObjectName::Show([this](const std::string& name, PopupObjectName*) { accepted = name; });
        Settle();
        return popup;
    }
    // Types the text and confirms, then gives the check real time to end.
    void Confirm(PopupObjectName* popup, const std::string& text) {
        popup->inputField->SetText(text);
        popup->ButtonClick();
        // Stepping frames advances the game's time, but the server's answer needs real time, hence
        // the sleep: up to 400 frames of 2 ms, at least 0.8 s. A name refused on the spot starts
        // no check, and the loop ends at once.
        for (int frame = 0; frame < 400 && popup->checkingProfanity; ++frame) {
            engine.StepFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        engine.StepFrame();
    }
    // Null also when another popup is in front, such as the name popup itself, so the tests can
    // use it to ask whether a message is showing.
    static PopupInfo* Message() {
        PopupManager* popups = PopupManager::Instance();
        return popups ? dynamic_cast<PopupInfo*>(popups->frontPopup.Get()) : nullptr;
    }
    // The "not valid" label stays in place and is shown through its alpha: 0 is hidden, and above
    // 0.5 it has just flashed.
    static float MessageAlpha(PopupObjectName* popup) { return popup->nameNotValid->color.a; }

    engine::testsupport::LoopbackServer server;
    std::mutex mutex;
    std::string reply = "Pudding";
    int status = 200;
    std::vector<std::string> sent;
    std::vector<double> timeouts;
    std::optional<std::string> accepted;
};

TEST_F(PopupObjectNameTest, TheTrimmedNameGoesToTheFilterAndItsAnswerIsHandedOnOnceClosed) {
    PopupObjectName* popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->maxCharacters->text, "Max 12 characters");
    EXPECT_EQ(MessageAlpha(popup), 0);
    EXPECT_TRUE(popup->inputField->IsFocused());
    // Differs from the typed name by an n with a tilde, written as its two UTF-8 bytes, so the
    // result shows whether the answer or the input was handed on.
    Reply("Pudd\xC3\xB1ng");
    Confirm(popup, "  Pudding  ");
    EXPECT_EQ(Sent(), std::vector<std::string>{"Pudding"});
    EXPECT_EQ(accepted, "Pudd\xC3\xB1ng");  // the filter's answer is the name
    // The name has already been handed on while the closing animation is still running; Settle()
    // then lets it finish.
    EXPECT_EQ(popup->state, Popup::State::AnimatingOut);
    Settle();
    EXPECT_FALSE(PopupManager::ShowingPopup());
}

TEST_F(PopupObjectNameTest, AnswersThatAreNotANameKeepThePopupOpen) {
    // Stars or blanks are the filter's way of refusing: the answer replaces the typed text and the
    // label flashes. The other rows count as failed checks, which keep the typed text and open a
    // message. The long answer has 21 letters where the input takes 12.
    const struct {
        const char* what;
        const char* reply;
        int status;
        bool message;       // the failed-check popup, else the not-valid flash
        const char* input;  // afterwards
    } cases[] = {
        {"starred", "P*dd*ng", 200, false, "P*dd*ng"},
        {"blank", "  ", 200, false, "  "},
        {"rich text", "<b>Pudding</b>", 200, true, "Pudding"},
        {"longer than the input", "PuddingPuddingPudding", 200, true, "Pudding"},
        {"not a letter", "Pud-ding", 200, true, "Pudding"},
        {"server error", "Pudding", 500, true, "Pudding"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PopupObjectName* popup = Open();
        Reply(c.reply, c.status);
        Confirm(popup, "Pudding");
        EXPECT_FALSE(accepted);
        EXPECT_FALSE(popup->checkingProfanity);
        EXPECT_EQ(popup->inputField->Text(), c.input);
        PopupInfo* message = Message();
        EXPECT_EQ(message != nullptr, c.message);
        if (message) {
            EXPECT_EQ(message->title->text, App::T("networkError"));
            EXPECT_EQ(message->body->text, App::T("process_error"));
            // The message lies in front of the name popup, so it has to be closed before the check
            // below can find that popup in front again.
            Manager().Done(message, nullptr);
        } else {
            EXPECT_GT(MessageAlpha(popup), 0.5f);
        }
        Settle();
        EXPECT_EQ(Manager().frontPopup.Get(), popup);
        Manager().Done(popup, nullptr);
        Settle();
    }
}

TEST_F(PopupObjectNameTest, NamesThatFailTheLocalCheckAreNeverSent) {
    PopupObjectName* popup = Open();
    // The u with an accent is refused here, while the n with a tilde further down passes and is
    // sent.
    for (const char* name : {"Jo-Jo", "O'Neil", "Ra\xC3\xBAl", "   "}) {
        Confirm(popup, name);
        EXPECT_GT(MessageAlpha(popup), 0.5f) << name;
        engine.StepSeconds(2.5);
        EXPECT_EQ(MessageAlpha(popup), 0) << name;  // faded out again
    }
    EXPECT_TRUE(Sent().empty());
    // The literal is split because a hex escape takes in as many hex digits as follow: in "\xB1a"
    // the letter a would become part of the escape.
    Confirm(popup,
            "Pe\xC3\xB1"
            "a");
    EXPECT_EQ(Sent(), std::vector<std::string>{"Pe\xC3\xB1"
                                               "a"});
}

TEST_F(PopupObjectNameTest, EachFailedCheckOfOneShowingWaitsLongerAndANewShowingStartsAgain) {
    Reply("", 503);
    PopupObjectName* popup = Open();
    // A showing starts with 5 seconds and adds 10 for each check that failed before: 5, 15, 25.
    // The message has to be closed after each round so that the next name can be confirmed.
    for (int check = 0; check < 3; ++check) {
        Confirm(popup, "Pudding");
        ASSERT_TRUE(Message());
        Manager().Done(Message(), nullptr);
        Settle();
    }
    EXPECT_EQ(timeouts, (std::vector<double>{5, 15, 25}));
    EXPECT_EQ(popup->timeoutFactor, 3);
    Manager().Done(popup, nullptr);
    Settle();

    // The count belongs to the popup and not to the client, so a fresh showing is back at 5.
    Confirm(Open(), "Pudding");
    EXPECT_EQ(timeouts.back(), 5);
}

TEST_F(PopupObjectNameTest, WithoutAConnectionTheNameStaysInTheInput) {
    PopupObjectName* popup = Open();
    // Without a network the popup answers at once with a message of its own and sends no request,
    // which the empty list of time-outs shows.
    engine::device::SetNetworkReachability(engine::device::Reachability::NotReachable);
    Confirm(popup, "Pudding");
    ASSERT_TRUE(Message());
    EXPECT_EQ(Message()->body->text, App::T("unableToConnect"));
    EXPECT_TRUE(timeouts.empty());
    Manager().Done(Message(), nullptr);
    Settle();

    // With the network back the request is attempted and fails, so the message is the general one.
    // The typed name is kept in this case as well.
    engine::device::SetNetworkReachability(engine::device::Reachability::ViaLocalNetwork);
    UseFilter("http://127.0.0.1:1");  // nothing listens there
    Confirm(popup, "Pudding");
    ASSERT_TRUE(Message());
    EXPECT_EQ(Message()->body->text, App::T("process_error"));
    EXPECT_EQ(popup->inputField->Text(), "Pudding");
    EXPECT_FALSE(accepted);
}

TEST_F(PopupObjectNameTest, NeitherTheBackKeyNorTheBackdropClosesIt) {
    PopupObjectName* popup = Open();
    // Settle() gives a closing animation the time to end, so finding the popup still in front and
    // idle shows that neither the key nor the tap began one.
    engine.PressBack();
    engine.TapAt({40, 40});
    Settle();
    EXPECT_EQ(Manager().frontPopup.Get(), popup);
    EXPECT_EQ(popup->state, Popup::State::Idle);
}

}  // namespace
