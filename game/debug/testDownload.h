#pragma once
// testDownload: the runner of the scene "testDownload" (start the game with
// --scene testDownload), which exercises the content download by itself. Its button starts
// a pass with a fresh boot file that needs every package, downloads at once and reloads
// the text table when the pass ends; another button clears the device's package cache.
// The label shows the text table's "VERSION" every frame, so a new table shows at once.
#include <string>

#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Label.h"
#include "game/core/launch/Runner.h"

class testDownload : public Runner {
public:
    engine::Ref<DownloadManager> downloadManager;  // the download service; found on the first frame
    engine::Ref<engine::ui::Label> labelTest;

    void onClick();
    void onClearCacheClick();

    void OnFinishDownload(DownloadManager::Error rr) override;
    void OnNeedsDownload(int kb) override;
    bool IsPackageNeededNow(const std::string& packageName) override;

    static void Describe(engine::ComponentType<testDownload>& type);

protected:
    void Start() override;
    void Update() override;
};
