#pragma once
// Stand-in push messaging: a registration token made once per install (kept in the device
// folder) and messages that tests or tools send to this install with SendMessage.
#include <filesystem>

#include "kits/backend/BackendFaults.h"
#include "kits/backend/Messaging.h"

namespace kits {

class StandInMessaging final : public Messaging {
public:
    StandInMessaging(BackendLink& link, std::filesystem::path tokenFile);

    void SetTokenHandler(std::function<void(const std::string& token)> handler) override;
    void SetMessageHandler(std::function<void(const PushMessage&)> handler) override;

    // The sending side: the message reaches the handler set when it arrives.
    void SendMessage(PushMessage message);

private:
    std::string Token();

    BackendLink& link;
    std::filesystem::path tokenFile;
    std::function<void(const std::string&)> tokenHandler;
    std::function<void(const PushMessage&)> messageHandler;
};

}  // namespace kits
