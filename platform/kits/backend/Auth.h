#pragma once
// The backend's sign-in. An install has at most one current user; anonymous sign-in makes
// a user the first time and keeps answering with it until sign-out, across runs.
#include <functional>
#include <string>

namespace kits {

struct AuthResult {
    bool ok = false;
    std::string userId;  // the current user after the attempt; "" when none
};

class Auth {
public:
    virtual ~Auth() = default;

    // "" when nobody is signed in.
    virtual std::string CurrentUserId() const = 0;

    // Answers on a later frame. With a current user it answers with that user.
    virtual void SignInAnonymously(std::function<void(const AuthResult&)> done) = 0;

    // At once. An anonymous user that signs out cannot come back.
    virtual void SignOut() = 0;
};

}  // namespace kits
