/*
 * Drives a download pass from a debug scene: onClick hands this runner to the DownloadManager, and
 * the overrides answer for it, so that each package counts as needed, the download starts without
 * asking, and the text table is reloaded at the end whatever error is passed.
 */
#include "game/debug/testDownload.h"

#include "engine/packages/PackageCache.h"
#include "engine/templates/ComponentType.h"
#include "game/core/hub/App.h"

static const engine::ComponentRegistration<testDownload> registration("testDownload");

void testDownload::Describe(engine::ComponentType<testDownload>& type) {
    type.Inherit<Runner>()
        .Field("labelTest", &testDownload::labelTest)
        .Method("onClick", &testDownload::onClick)
        .Method("onClearCacheClick", &testDownload::onClearCacheClick);
}

void testDownload::Start() {
    Runner::Start();
    downloadManager = &DownloadManager::Get();
}

void testDownload::Update() {
    if (labelTest) labelTest->SetText("TEXT RESOURCE VERSION:\n" + App::T("VERSION"));
}

void testDownload::onClick() {
    // The manager is found in Start, so an earlier click does nothing.
    if (downloadManager) downloadManager->Open(this, false);
}

void testDownload::onClearCacheClick() {
    engine::packages::ClearCache();
}

bool testDownload::IsPackageNeededNow(const std::string&) {
    return true;
}

void testDownload::OnNeedsDownload(int) {
    if (downloadManager) downloadManager->DoDownload();
}

void testDownload::OnFinishDownload(DownloadManager::Error) {
    App::LoadLanguage();
}
