/*
 * Delivers the token and messages through the link's Later, so handlers do not run inside the call
 * that caused them. One token is kept in a file and reused across runs.
 */
#include "kits/backend/StandInMessaging.h"

#include "kits/internal/JsonFiles.h"
#include "kits/internal/RandomId.h"

namespace kits {

StandInMessaging::StandInMessaging(BackendLink& link, std::filesystem::path tokenFile)
    : link(link), tokenFile(std::move(tokenFile)) {}

void StandInMessaging::SetTokenHandler(std::function<void(const std::string& token)> handler) {
    tokenHandler = std::move(handler);
    if (!tokenHandler) return;
    link.Later([this] {
        // The handler is looked up on arrival, so unsubscribing in the meantime cancels the
        // delivery.
        if (tokenHandler) tokenHandler(Token());
    });
}

void StandInMessaging::SetMessageHandler(std::function<void(const PushMessage&)> handler) {
    messageHandler = std::move(handler);
}

void StandInMessaging::SendMessage(PushMessage message) {
    link.Later([this, message = std::move(message)] {
        if (messageHandler) messageHandler(message);
    });
}

std::string StandInMessaging::Token() {
    if (const auto stored = detail::ReadJsonFile(tokenFile); stored && stored->is_object()) {
        const std::string token = stored->value("token", "");
        // An absent or empty stored token falls through to making and saving a new one.
        if (!token.empty()) return token;
    }
    const std::string token = detail::RandomId(64);
    detail::WriteJsonFile(tokenFile, {{"token", token}});
    return token;
}

}  // namespace kits
