#pragma once
// The online kits the game calls, each an interface (backend/Backend.h, ads/AdMediation.h,
// ...) with an in-process stand-in behind it. A Kits object owns one stand-in of each and
// the dispatcher that delivers their answers: the frame loop calls Poll() once per frame,
// and no answer ever arrives inside the call that asked for it. Tests reach every
// stand-in's fault switches and latency through the Get* accessors.
//
// Stand-ins keep their data in two folders:
//   cloud folder (the services' side, shared by every install on the machine)
//     backend/users.json          accounts
//     backend/database.json       the realtime database tree
//     backend/remote-config.json  the server's remote-configuration values (key -> text)
//     backend/analytics.jsonl     every analytics event, one JSON line each
//     attribution/events.jsonl    the attribution start and events, one JSON line each
//     social/account.json         the machine's one social-network account and its live tokens
//     games/account.json          the machine's one games-service player and its unused codes
//   device folder (this install's side; the game uses <its data folder>/kits)
//     backend-session.json        the signed-in backend user
//     messaging.json              the push-messaging token
//     social-session.json         the social-network access token
//     games-session.json          whether the games service is signed in
//     notifications.json          the notification channels and what is still to come
//     support-desk.jsonl          the support screens opened, one JSON line each
//     share-sheet.jsonl           the texts shared, one JSON line each
//     store-transactions.json     the store's paid transactions, finished or still owed
// Files that several installs write have a <name>.lock beside them; a damaged file is
// kept as <name>.damaged-N and never overwritten.
// Secrets (keys, app and unit ids) come from the game through the kits' config structs;
// no stand-in writes or logs them.
#include <filesystem>

#include "kits/Clock.h"
#include "kits/Dispatcher.h"
#include "kits/ads/StandInAdMediation.h"
#include "kits/attribution/StandInAttribution.h"
#include "kits/backend/StandInBackend.h"
#include "kits/notifications/StandInLocalNotifications.h"
#include "kits/share/StandInShareSheet.h"
#include "kits/signin/AppleSignIn.h"
#include "kits/signin/StandInGamesSignIn.h"
#include "kits/signin/StandInSocialLogin.h"
#include "kits/store/StandInStore.h"
#include "kits/support/StandInSupportDesk.h"

namespace kits {

struct Options {
    std::filesystem::path cloudFolder;
    std::filesystem::path deviceFolder;
    Clock clock = SystemClock();
};

class Kits {
public:
    explicit Kits(const Options& options);
    Kits(const Kits&) = delete;
    Kits& operator=(const Kits&) = delete;

    // Delivers every answer that is due. Once per frame.
    void Poll() { dispatcher.Poll(); }
    Dispatcher& GetDispatcher() { return dispatcher; }

    StandInBackend& GetBackend() { return backend; }
    StandInSocialLogin& GetSocialLogin() { return socialLogin; }
    StandInGamesSignIn& GetGamesSignIn() { return gamesSignIn; }
    StandInAppleSignIn& GetAppleSignIn() { return appleSignIn; }
    StandInAdMediation& GetAds() { return ads; }
    StandInAttribution& GetAttribution() { return attribution; }
    StandInSupportDesk& GetSupportDesk() { return supportDesk; }
    StandInLocalNotifications& GetNotifications() { return notifications; }
    StandInShareSheet& GetShareSheet() { return shareSheet; }
    StandInStore& GetStore() { return store; }

private:
    Dispatcher dispatcher;  // first: the stand-ins post to it and it outlives them
    StandInBackend backend;
    StandInSocialLogin socialLogin;
    StandInGamesSignIn gamesSignIn;
    StandInAppleSignIn appleSignIn;
    StandInAdMediation ads;
    StandInAttribution attribution;
    StandInSupportDesk supportDesk;
    StandInLocalNotifications notifications;
    StandInShareSheet shareSheet;
    StandInStore store;
};

// The run's kits, made on first use on the engine's kits' folder (cloud) and
// <persistent data folder>/kits (device).
Kits& Current();

// What the frame loop calls once per frame: Current().Poll().
void Poll();

// Test-only: replaces the run's kits with fresh ones on the given folders. Never call it
// from inside a delivery.
void ResetCurrentForTests(const Options& options);

}  // namespace kits
