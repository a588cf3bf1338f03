// The routines of a content pass: the check (boot file, manifest, size), the download
// step (packages, progress, stall watch, registration) and the new-version check.
// Every end of a pass returns from its routine at once: the client may start the next
// pass from its callback. Wait conditions capture plain pointers to what the routine's
// frame keeps alive: under g++ 12 an owning capture in the awaited temporary was
// released twice.
#include <memory>

#include "engine/device/Device.h"
#include "engine/ui/Slider.h"
#include "engine/web/WebRequest.h"
#include "game/core/content/AssetBundleManager.h"
#include "game/core/content/DownloadManager.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/hub/App.h"
#include "game/core/settings/Settings.h"
#include "game/core/time/NetworkTime.h"

namespace {

// Both timeouts are in seconds. When the first runs out, the pass falls back to the local copy;
// when the second does, the new-version check answers false.
constexpr double kBootTimeout = 10;
constexpr double kNewVersionTimeout = 4;
constexpr std::uint64_t kBootBytes = 256 << 10;  // a boot file lists a few dozen packages
constexpr double kPollSeconds = 0.25;
const App::Subfolders kLocalCopyFolder{"Data"};

// The boot file's address, asked fresh every time.
std::string BootAddress() {
    // The millisecond time in the query makes the address differ from earlier requests, so a cache
    // that matches by address does not answer with an older boot file.
    return DownloadManager::StorageRoot() + DownloadManager::BootPath() +
           "?p=" + std::to_string(NetworkTime::NowMS());
}

// "content/v12" gives "v12", text without a slash comes back whole, and text ending in a slash
// gives an empty string.
std::string LastSegment(const std::string& url) {
    const auto slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

// The caller has to hold the returned pointer until the request is done, because its wait
// condition looks at the request through a plain pointer.
std::shared_ptr<engine::web::Request> Send(double timeoutSeconds) {
    return engine::web::Shared().Get(BootAddress(), {kBootBytes, timeoutSeconds});
}

}  // namespace

std::string DownloadManager::StorageRoot() {
    const Settings& settings = Settings::Current();
    std::string base =
        engine::device::IsDebugBuild() ? settings.contentStorageDevelopment : settings.contentStorage;
    // BootAddress joins the boot path straight onto this text, so the slash has to be there
    // whether or not the setting has one.
    if (!base.ends_with('/')) base += '/';
    return base;
}

engine::Routine DownloadManager::CheckRoutine(bool useLocalCached) {
    const std::string localCopy = LocalCopyName();
    // Each pass starts with a new package manager; the assignment destroys the one an earlier pass
    // left behind.
    abm = std::make_unique<AssetBundles::AssetBundleManager>();
    SetLabel(App::T("appConnectingServer"));
    if (progressBar) progressBar->SetValue(0);

    std::string text;
    // A request for the cached text is honoured once this run has parsed a boot file; before that
    // the storage is asked regardless.
    if (!useLocalCached || jsonCached.empty()) {
        const auto request = Send(kBootTimeout);
        co_await engine::WaitUntil([done = request.get()] { return done->IsDone(); });
        if (request->Result().Succeeded()) {
            text = request->Result().body;
            tryLocal = false;
        } else {
            const auto copy = App::LoadText(localCopy, kLocalCopyFolder);
            if (!copy) {
                OnError(Error::UnableToDownload, "no boot file and no local copy");
                co_return;
            }
            text = *copy;
            tryLocal = true;
        }
    } else {
        text = jsonCached;
        tryLocal = true;
    }

    serverBoot = ServerBoot::Parse(text);
    if (!serverBoot) {
        OnError(Error::UnableToDownload, "the boot file does not parse or has no URL");
        co_return;
    }
    // Dropping the parsed boot file here keeps a later DownloadStep or LookForNewBundles from
    // working with the rejected address.
    if (!serverBoot->RootAllowedFrom(StorageRoot())) {
        serverBoot.reset();
        OnError(Error::UnableToDownload, "the boot file points the content at a weaker transport");
        co_return;
    }
    // Saving waits until the text has passed both checks, so a bad answer from the storage cannot
    // replace a usable local copy or the cached text.
    App::SaveText(localCopy, kLocalCopyFolder, text);
    jsonCached = text;
    bundlesVersion = LastSegment(serverBoot->URL);

    abm->SetBaseUri(serverBoot->URL);
    const auto manifest = abm->InitializeAsync(
        [this](const std::string& name, float p, std::uint64_t bytes) { OnProgress(name, p, bytes); },
        tryLocal);
    // A null handle counts as finished, which leaves the verdict to the Initialized test below.
    co_await engine::WaitUntil([wait = manifest.get()] { return !wait || wait->IsDone(); });
    // The client may have died while the routine was suspended, so this comes before the first
    // question put to it.
    if (ClientGone()) {
        OnError(Error::UnableToDownload, "the client is gone");
        co_return;
    }
    if (!abm->Initialized) {
        OnError(Error::UnableToDownload, "the manifest did not load");
        co_return;
    }

    status.emplace();
    double kb = 0;
    for (const auto& package : serverBoot->assets) {
        // Packages already cached on the device add nothing to the size: with 300 kB uncached and
        // 200 kB cached, the client is asked about 300.
        if (IsNeeded(package.file) && !IsCompleted(package.file) && !abm->IsVersionCached(package.file)) {
            kb += package.kb;
        }
    }
    // The fraction is cut off, so 1.5 kB is reported as 1. At 1 kB or less, or without a client,
    // the download step follows unasked.
    if (kb > 1 && Client()) {
        Client()->OnNeedsDownload(static_cast<int>(kb));
        co_return;  // the client answers with DoDownload
    }
    co_await DownloadStep(false);
}

engine::Routine DownloadManager::DownloadStep(bool withBar) {
    if (!serverBoot) {
        OnError(Error::UnableToDownload, "no boot file");
        co_return;
    }
    downloadStepRunning = true;
    if (!status) status.emplace();
    ShowBar(withBar);
    std::vector<std::string> passOrder;
    for (const auto& package : serverBoot->assets) {
        // Unneeded packages are listed too, so registration sees the full order of the boot file.
        passOrder.push_back(package.file);
        // The client is asked again because its answer may have changed since the size was
        // counted.
        if (!IsNeeded(package.file)) {
            (*status)[package.file] = TAG_NOT_NEEDED;
        } else if (!IsCompleted(package.file)) {
            (*status)[package.file] = 0;
            // The 0 is stored before the request, so a completion reported from inside GetBundle
            // would not be overwritten by it.
            abm->GetBundle(package.file,
                           [this](const std::string& name, const AssetBundles::LoadedPackage& loaded) {
                               OnComplete(name, loaded != nullptr);
                           });
        }
    }
    if (progressBar) progressBar->maxValue = 100;
    timeStuck = 0;
    // No real percentage equals -1, so the first round starts the stall clock at 0.
    int lastPercentage = -1;
    for (;;) {
        if (ClientGone()) {
            OnError(Error::UnableToDownload, "the client is gone");
            co_return;
        }
        int completed = 0, failed = 0, total = 0;
        const int p = GetGlobalStatus(completed, failed, total);
        if (withBar) {
            if (progressBar) progressBar->SetValue(static_cast<float>(p));
            SetLabel("Downloading " + std::to_string(p) + "%");
        }
        if (p >= 100) {
            // Registration comes before the final callback, so the client can already load from
            // the new packages when it is told.
            ResourcesEx::RegisterPackages(passOrder, *abm);
            OnFinalComplete();
            co_return;
        }
        // Any change of the whole percentage resets the clock. At 0.25 s a round, 200 unchanged
        // rounds make exactly 50 and still pass; the next one, at 50.25, ends the pass.
        timeStuck = p == lastPercentage ? timeStuck + static_cast<float>(kPollSeconds) : 0;
        lastPercentage = p;
        if (timeStuck > MAX_TIMEOUT) {
            timeStuck = 0;
            OnError(Error::UnableToDownload, "the download stalled");
            co_return;
        }
        // One failure does not cut off the others: with 5 packages, 3 complete and 1 failed, the
        // loop goes on until the fifth has settled.
        if (failed > 0 && completed + failed >= total) {
            OnError(Error::UnableToDownload, "a package failed");
            co_return;
        }
        co_await engine::WaitForSeconds(kPollSeconds);
    }
}

void DownloadManager::LookForNewBundles(std::function<void(bool)> onLookForNewBundlesResult) {
    if (isProcessing || !App::hasInternet() || !serverBoot || serverBoot->URL.empty()) {
        if (onLookForNewBundlesResult) onLookForNewBundlesResult(false);
        return;
    }
    newBundlesRoutine = StartRoutine(NewBundlesCheck(serverBoot->URL, std::move(onLookForNewBundlesResult)));
}

// The parameters are taken by value because they must outlive the suspension; a new pass may
// replace serverBoot in the meantime.
engine::Routine DownloadManager::NewBundlesCheck(std::string currentUrl, std::function<void(bool)> onResult) {
    const auto request = Send(kNewVersionTimeout);
    co_await engine::WaitUntil([done = request.get()] { return done->IsDone(); });
    // Cleared before the callback runs, so a check started from inside it keeps its own id.
    newBundlesRoutine = 0;
    const auto& response = request->Result();
    bool changed = false;
    if (response.Succeeded() && !response.body.empty()) {
        const auto boot = ServerBoot::Parse(response.body);
        // The whole address is compared, so a move to another root counts as new content even when
        // the last segment is the same.
        changed = boot && boot->URL != currentUrl;
    }
    if (onResult) onResult(changed);
}
