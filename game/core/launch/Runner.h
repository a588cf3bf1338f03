#pragma once
// Runner: the base of every scene's controller. A scene enters the game when its
// runner is created: the creation step (Awake) registers it with the hub, which builds
// the core services the first time. A scene template declares its runner as a component
// of one of its objects, e.g.
//   {"name": "Runner", "components": [{"type": "RunnerLaunch", "fields": {"id": "launch"}}]}
// Derived runners that must hear reports raised during start-up subscribe before they
// call Runner::Awake.
// UI widgets and services talk to the active runner with CoreEvent records. Every runner
// can be a content-download client; the base needs no package and does nothing.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"
#include "game/core/content/DownloadManager.h"
#include "game/core/launch/CoreEvent.h"
#include "game/core/launch/NetworkResponse.h"

enum class GameItemType : int;
class IconsResources;
namespace engine::ui {
struct Picture;
}

class Runner : public engine::Component, public DownloadManager::IDownload {
public:
    std::string id;  // set in the scene

    virtual bool OnClick(const CoreEvent& event);  // base: not handled
    // Base: "showStore" opens the store and is handled; anything else is not.
    virtual bool OnEvent(const CoreEvent& event);
    virtual void OnNetworkResponse(const NetworkResponse& response);                // base: nothing
    virtual void FTUE_SendEvent(const std::string& key, const std::string& value);  // base: nothing

    // Download client.
    void OnFinishDownload(DownloadManager::Error rr) override;            // base: nothing
    void OnNeedsDownload(int kb) override;                                // base: nothing
    void OnCompletedLoadPackage(const std::string& bundleName) override;  // base: nothing
    bool IsPackageNeededNow(const std::string& packageName) override;     // base: false

    // ---- Item icons (game/core/widgets/IconsResources.cpp) ----
    engine::Ref<IconsResources> iconResources;  // the scene's icon table; none: no icons
    // The scene's icon for an item type; none without a table or an icon of that type.
    std::shared_ptr<engine::ui::Picture> getSprite(GameItemType type) const;

    static void Describe(engine::ComponentType<Runner>& type);

protected:
    void Awake() override;  // creation step: App::SetRunner(this)
    void Start() override;  // first-frame step: the popup layer, when there is none yet
};
