/*
 * Passes each network reply on to the active scene and hides the loading overlay after a delay. A
 * reply is first written to disk and then given to the runner, if there is one; a failed write
 * only logs a warning.
 */
#include "game/core/launch/CoreNetwork.h"

#include "engine/core/TestReset.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/Folders.h"
#include "engine/log/Log.h"
#include "engine/templates/ComponentType.h"
#include "game/core/hub/App.h"

static const engine::ComponentRegistration<CoreNetwork> registration("CoreNetwork");
static engine::TestReset resetCoreNetwork{[] { CoreNetwork::OnSocialConnect.Clear(); }};

void CoreNetwork::Describe(engine::ComponentType<CoreNetwork>& type) {
    type.Field("canvasLoader", &CoreNetwork::canvasLoader);
}

void CoreNetwork::OnDestroy() {
    OnSocialConnect.Clear();
}

void CoreNetwork::onNetworkResponse(const NetworkResponse& response) {
    // ASCII: everything outside it is written as \u escapes.
    const std::string text =
        response.raw.dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
    // Each reply replaces the file, so it holds the latest one and not a history. Invalid UTF-8
    // was replaced in the dump above instead of throwing.
    if (!engine::files::WriteFileAtomically(engine::folders::PersistentData() / "netlog.json", text))
        engine::log::Warning("the network log could not be written");
    if (::Runner* runner = App::GetRunner()) runner->OnNetworkResponse(response);
}

void CoreNetwork::CloseLoaderAfter(double seconds) {
    StartRoutine(HideLoaderAfter(seconds));
}

engine::Routine CoreNetwork::HideLoaderAfter(double seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    // Checked after the wait, since the overlay may have gone in the meantime.
    if (canvasLoader) canvasLoader->SetActive(false);
}
