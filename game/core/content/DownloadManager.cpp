// The download component: its instance, the start and end of a pass, the package states
// and the progress widgets. The pass's routines are in DownloadPass.cpp.
#include "game/core/content/DownloadManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TestReset.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/log/Verify.h"
#include "engine/templates/ComponentType.h"
#include "engine/templates/Template.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/core/content/AssetBundleManager.h"

namespace {

constexpr std::string_view kTemplate = "Core/Runtime - DownloadManager";
constexpr std::string_view kObjectName = "Runtime - DownloadManager";

const engine::ComponentRegistration<DownloadManager> registration("DownloadManager");
// These statics outlive any one component, so a test would otherwise inherit the previous test's
// instance and cached data.
engine::TestReset reset{[] {
    DownloadManager::Instance = nullptr;
    DownloadManager::tryLocal = false;
    DownloadManager::jsonCached.clear();
    DownloadManager::bundlesVersion.clear();
}};

}  // namespace

DownloadManager::DownloadManager() = default;
DownloadManager::~DownloadManager() = default;

void DownloadManager::Describe(engine::ComponentType<DownloadManager>& type) {
    type.Field("progress", &DownloadManager::progress)
        .Field("sliderParent", &DownloadManager::sliderParent)
        .Field("progressBar", &DownloadManager::progressBar);
}

// Instance is set by Awake while the object is being created, so each step here checks Instance
// and not the object it just made. The template is tried first, then a bare object.
DownloadManager& DownloadManager::Get() {
    if (Instance) return *Instance;
    if (const auto source = engine::Resources::Load<engine::Template>(kTemplate)) {
        engine::GameObject* copy = engine::Instantiate(*source);
        if (!Instance) {
            // A switched-off root or a missing component: its Awake never ran.
            engine::log::Error("download: the template made no running instance");
            // Without this the unusable copy would stay in the scene beside the fallback object.
            engine::Destroy(copy);
        }
    } else {
        engine::log::Error("download: template missing");
    }
    if (!Instance) {
        engine::log::Warning("download: running without progress widgets");
        // A bare object has no widgets set; SetLabel and ShowBar check for that, so a pass still
        // runs.
        engine::GameObject::Create(std::string(kObjectName))->AddComponent<DownloadManager>();
    }
    VERIFY(Instance);  // Awake of a new active object runs inside AddComponent
    return *Instance;
}

void DownloadManager::Awake() {
    abm.reset();
    serverBoot.reset();
    status.reset();
    // The first instance wins. A later copy destroys its own object and returns before it can
    // replace Instance.
    if (Instance && Instance.Get() != this) {
        engine::Destroy(&Owner());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(&Owner());
    Owner().SetName(std::string(kObjectName));
}

void DownloadManager::OnDestroy() {
    // Stops the package requests, whose completions reach this manager's package manager.
    if (abm) Unload();
}

bool DownloadManager::Open(IDownload* _callbacks, bool useLocalCached) {
    // Refused before anything is changed, so the running pass keeps its client and state.
    if (isProcessing) return false;
    isProcessing = true;
    // A successful pass leaves its package manager in place so that its packages stay usable; they
    // are released here, when the next pass opens.
    if (abm) Unload();
    StopRoutine(newBundlesRoutine);  // its answer is abandoned
    newBundlesRoutine = 0;
    downloadStepRunning = false;
    status.reset();
    serverBoot.reset();
    ShowBar(false);
    Owner().SetActive(true);
    callbacks = _callbacks;
    // A raw pointer cannot tell that its object was destroyed, so a client that is a component is
    // also held through a reference that can. clientIsComponent records which kind it was, since
    // an empty reference alone could mean either. Any other client must outlive the pass.
    callbacksComponent = dynamic_cast<engine::Component*>(_callbacks);
    clientIsComponent = callbacksComponent.Get() != nullptr;
    StartRoutine(CheckRoutine(useLocalCached));
    return true;
}

void DownloadManager::DoDownload() {
    // Accepted only between the arrival of the boot data and the start of the download step, so a
    // second call cannot start a second step.
    if (!isProcessing || !serverBoot || downloadStepRunning) {
        engine::log::Debug("download: DoDownload outside a pass waiting for it; ignored");
        return;
    }
    StartRoutine(DownloadStep(true));
}

// Routines stop first, so none of them runs on while the packages go. The handle and the flag are
// reset by hand because a stopped routine no longer does it. isProcessing is left to the callers.
void DownloadManager::Unload() {
    StopAllRoutines();
    newBundlesRoutine = 0;
    downloadStepRunning = false;
    if (!abm) return;
    abm->Dispose();
    // Follows Dispose to stop the requests still running, and comes before the reset because their
    // callbacks point into abm. It also releases packages that other managers loaded.
    AssetBundles::AssetBundleManager::UnloadAll();
    abm.reset();
}

bool DownloadManager::IsBasePackage(std::string_view package) {
    return !package.empty() && AssetBundles::AssetBundleManager::IsBasePackage(package);
}

// One number per package serves as both progress and result: OnProgress writes the fraction,
// OnComplete the closing tag. A name not in the table is neither completed nor in error.
bool DownloadManager::IsCompleted(const std::string& assetName) const {
    if (!status) return false;
    const auto found = status->find(assetName);
    return found != status->end() && found->second >= TAG_COMPLETE;
}

bool DownloadManager::IsError(const std::string& assetName) const {
    if (!status) return false;
    const auto found = status->find(assetName);
    return found != status->end() && found->second <= TAG_ERROR;
}

// Without a status table the result is 0, but an empty table gives 100, as nothing in it is
// unfinished; that also keeps the division below away from zero.
int DownloadManager::GetGlobalStatus(int& completedPackages, int& errPackages, int& totalPackages) const {
    completedPackages = errPackages = totalPackages = 0;
    if (!status) return 0;
    bool allComplete = true;
    double sum = 0;
    for (const auto& [name, state] : *status) {
        ++totalPackages;
        if (state >= TAG_COMPLETE) {
            ++completedPackages;
        } else {
            allComplete = false;
            if (state <= TAG_ERROR) ++errPackages;
        }
        // The clamp keeps a closing tag from weighing more than one whole package or less than
        // none.
        sum += std::clamp(state, 0.0, 1.0);
    }
    if (allComplete) return 100;
    // Packages at 0.5 and 0.25 give 75 / 2, cut to 37. The cap of 99 keeps 100 for the case where
    // every package is complete, so a pass with a failed package never shows it.
    return std::min(99, static_cast<int>(sum * 100 / totalPackages));
}

std::string DownloadManager::BootPath() {
    return std::string("ASSETS_MV100/") + (engine::device::IsDebugBuild() ? "DEV.ALPHA" : "PROD") +
           ".Android.json";
}

// Flattens the path into a single file name, such as "ASSETS_MV100_PROD.Android.json", so debug
// and other builds keep separate copies.
std::string DownloadManager::LocalCopyName() {
    std::string name = BootPath();
    std::ranges::replace(name, '/', '_');
    return name;
}

void DownloadManager::OnProgress(const std::string& bundleName, float p, std::uint64_t) {
    if (!status) return;  // the manifest's progress is not the pass's
    double& state = (*status)[bundleName];
    // Only growth beyond a tenth counts as movement: 0.2 to 0.3 clears the timer, 0.05 to 0.08
    // does not. The old value must be compared before it is overwritten, and it may fall when a
    // retry starts over.
    if (p > 0.1f && state < p) timeStuck = 0;
    state = p;
}

void DownloadManager::OnComplete(const std::string& bundleName, bool b) {
    if (!status) return;
    (*status)[bundleName] = b ? TAG_COMPLETE : TAG_ERROR;
    // A failed package is only recorded; the client gets no call for it here.
    if (b) {
        if (IDownload* client = Client()) client->OnCompletedLoadPackage(bundleName);
    }
}

// The flags are cleared before the client is told, so it may call Open again from inside
// OnFinishDownload.
void DownloadManager::OnFinalComplete() {
    isProcessing = false;
    downloadStepRunning = false;
    SetLabel("");
    ShowBar(false);
    if (IDownload* client = Client()) client->OnFinishDownload(Error::None);
}

void DownloadManager::OnError(Error err, const std::string& tag) {
    engine::log::Debug("download: pass failed: " + tag);
    // Unlike a successful end, a failed pass gives up its packages at once, before the client
    // hears of it.
    if (abm) Unload();
    ShowBar(false);
    isProcessing = false;
    downloadStepRunning = false;
    if (IDownload* client = Client()) client->OnFinishDownload(err);
}

DownloadManager::IDownload* DownloadManager::Client() const {
    // Null covers both a client that was never given and one whose component is gone, so callers
    // need one check.
    return ClientGone() ? nullptr : callbacks;
}

bool DownloadManager::ClientGone() const {
    return clientIsComponent && !callbacksComponent;
}

bool DownloadManager::IsNeeded(const std::string& packageName) {
    IDownload* client = Client();
    // With no client left to ask, every package counts as needed.
    return !client || client->IsPackageNeededNow(packageName);
}

void DownloadManager::SetLabel(const std::string& text) {
    if (progress) progress->SetText(text);
}

void DownloadManager::ShowBar(bool shown) {
    if (sliderParent) sliderParent->SetActive(shown);
}
