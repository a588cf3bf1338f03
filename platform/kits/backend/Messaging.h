#pragma once
// The backend's push messaging: a registration token for this install and the messages
// sent to it, both handed to the handlers on later frames.
#include <functional>
#include <map>
#include <string>

namespace kits {

struct PushMessage {
    std::string from;
    std::string link;
    std::string title;  // of the notification part; empty when none
    std::string body;
    std::map<std::string, std::string> data;
};

class Messaging {
public:
    virtual ~Messaging() = default;

    // Setting a handler asks for the token, which arrives on a later frame. An empty
    // handler unsubscribes.
    virtual void SetTokenHandler(std::function<void(const std::string& token)> handler) = 0;
    virtual void SetMessageHandler(std::function<void(const PushMessage&)> handler) = 0;
};

}  // namespace kits
