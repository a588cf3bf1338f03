#pragma once
// The backend's sign-in. An install has at most one current user; anonymous sign-in makes
// a user the first time and keeps answering with it until sign-out, across runs. A
// credential sign-in (proof of an identity on another service) answers with the account
// that holds that identity, else a new account holding it, and makes it the current user.
#include <functional>
#include <string>

namespace kits {

struct Credential {
    enum class Provider {
        Social,  // secret: the social login kit's access token text
        Games,   // secret: a games-service server authorisation code
    };
    Provider provider = Provider::Social;
    std::string secret;  // never logged
};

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

    // Answers on a later frame; a credential the identity's service did not issue, or no
    // longer honours, is refused and the current user stays.
    virtual void SignInWithCredential(const Credential& credential,
                                      std::function<void(const AuthResult&)> done) = 0;

    // At once. An anonymous user that signs out cannot come back.
    virtual void SignOut() = 0;
};

}  // namespace kits
