// The hub's accessors of the online services, defined where their types are known.
#include "game/core/hub/App.h"
#include "game/online/AdsManager.h"
#include "game/online/FacebookManager.h"
#include "game/online/GPGSManager.h"
#include "game/online/SignInAppleManager.h"

AdsManager* App::Ads() {
    return _ads.Get();
}
GPGSManager* App::GPGS() {
    return _gpgs.Get();
}
SignInAppleManager* App::SignInApple() {
    return _signinApple.Get();
}
FacebookManager* App::Facebook() {
    return _facebook.Get();
}
