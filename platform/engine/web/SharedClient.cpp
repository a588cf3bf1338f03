#include "engine/core/TestReset.h"
#include "engine/web/CurlClient.h"
#include "engine/web/WebRequest.h"

namespace engine::web {
namespace {

std::unique_ptr<Client>& SharedSlot() {
    static std::unique_ptr<Client> client;
    return client;
}

// Each test starts without the previous test's client (and its pending answers).
const TestReset resetShared{[] { SharedSlot().reset(); }};

}  // namespace

Client& Shared() {
    auto& client = SharedSlot();
    if (!client) client = std::make_unique<CurlClient>();
    return *client;
}

void InstallShared(std::unique_ptr<Client> client) {
    SharedSlot() = std::move(client);
}

void PollShared() {
    if (auto& client = SharedSlot()) client->Poll();
}

void ResetShared() {
    SharedSlot().reset();
}

}  // namespace engine::web
