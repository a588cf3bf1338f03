#pragma once
// CoreNetwork: the core object's network component. It holds the global loading
// overlay (canvasLoader), whose closing delays run as routines here so that they
// survive scene changes, and announces finished sign-ins through OnSocialConnect.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/templates/Describe.h"
#include "game/core/launch/NetworkResponse.h"

class CoreNetwork : public engine::Component {
public:
    engine::Ref<engine::GameObject> canvasLoader;  // the loading overlay

    // Raised whenever a sign-in, sign-out, account link or cloud-save decision has
    // completed. Cleared when the core object is destroyed.
    static inline engine::Event<> OnSocialConnect;

    // Logs the reply to "netlog.json" and hands the record to the active runner.
    void onNetworkResponse(const NetworkResponse& response);

    // Hides the overlay after `seconds` of real time.
    void CloseLoaderAfter(double seconds);

    static void Describe(engine::ComponentType<CoreNetwork>& type);

protected:
    void OnDestroy() override;

private:
    engine::Routine HideLoaderAfter(double seconds);
};
