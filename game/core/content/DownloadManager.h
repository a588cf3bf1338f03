#pragma once
// DownloadManager: brings the content packages from the content storage onto the device
// and makes them the source of the package-first lookup (ResourcesEx). One run is a
// content pass for one client (an IDownload): fetch the boot file fresh (its local copy
// in "Data" stands in when the storage cannot be reached), fetch the manifest, ask the
// client which packages it needs, ask it to confirm more than 1 kB of download, fetch
// the needed packages one at a time while a label and bar show progress, register them
// with the lookup. Any failure, a stall of 50 s included, ends the pass with
// Error::UnableToDownload; the client decides what to show.
//
//   DownloadManager::Get().Open(runner, false);   // runner: a Runner, an IDownload
//   ... runner->OnNeedsDownload(kb) -> DownloadManager::Get().DoDownload();
//   ... runner->OnFinishDownload(DownloadManager::Error::None);
//
// One instance, made from the template "Core/Runtime - DownloadManager" on first use
// (Get) and kept across scenes; a second copy destroys itself. Passes are serial.
// A client that is a component and dies during its pass is never called: the pass ends
// quietly. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"

namespace engine::ui {
class Label;
class Slider;
}  // namespace engine::ui
namespace AssetBundles {
class AssetBundleManager;
}

class DownloadManager : public engine::Component {
public:
    enum class Error {
        None = 0,
        UnableToDownload = 1,
    };

    // The boot file: the content version's root address and its packages in pass order.
    struct ServerBoot {
        struct Package {
            std::string file;  // package name, e.g. "game/library"
            double kb = 0;     // download size
        };
        std::string tag;                   // carried, not read
        std::string URL;                   // content root of this version; its last segment names it
        std::vector<std::string> PRIVACY;  // carried, not read
        std::vector<Package> assets;

        // None when the text is not a JSON object or has no non-empty "URL". Packages
        // whose names are not safe relative paths are left out.
        static std::optional<ServerBoot> Parse(std::string_view text);
        // Whether a boot file from this storage may name its "URL": never a weaker
        // transport than the storage's own (https keeps https; only a file storage, the
        // build's own, may point at files).
        bool RootAllowedFrom(std::string_view storage) const;
    };

    // A client of one pass, called in this order: IsPackageNeededNow per package, maybe
    // OnNeedsDownload (answer with DoDownload), IsPackageNeededNow again per package,
    // OnCompletedLoadPackage per loaded package, OnFinishDownload once at the end.
    class IDownload {
    public:
        virtual ~IDownload() = default;
        virtual void OnFinishDownload(Error rr) = 0;
        virtual void OnNeedsDownload(int kb) = 0;
        virtual void OnCompletedLoadPackage(const std::string& bundleName) = 0;
        virtual bool IsPackageNeededNow(const std::string& packageName) = 0;
    };

    static constexpr double TAG_COMPLETE = 100;
    static constexpr double TAG_ERROR = -100;
    static constexpr double TAG_NOT_NEEDED = 100.1;  // counts as complete, never requested
    static constexpr float MAX_TIMEOUT = 50;         // seconds of unchanged percentage

    static inline engine::Ref<DownloadManager> Instance;
    static inline bool tryLocal = false;       // this pass's boot file is the local copy or this run's
    static inline std::string jsonCached;      // the last boot text that parsed in this run
    static inline std::string bundlesVersion;  // last segment of the boot file's "URL"

    // The instance; made from its template when there is none.
    static DownloadManager& Get();

    // Set on the template.
    engine::Ref<engine::ui::Label> progress;
    engine::Ref<engine::GameObject> sliderParent;  // shown only while a download runs with the bar
    engine::Ref<engine::ui::Slider> progressBar;   // 0 to 100

    bool isProcessing = false;
    float timeStuck = 0;
    std::unique_ptr<AssetBundles::AssetBundleManager> abm;
    std::optional<ServerBoot> serverBoot;
    std::optional<std::map<std::string, double>> status;  // package -> progress 0..1 or a TAG_

    // Starts a pass; false, and nothing else, while one runs. useLocalCached: reuse the
    // boot text of this run instead of asking the storage (the first pass asks anyway).
    bool Open(IDownload* _callbacks, bool useLocalCached);
    // The download step of the current pass, with the bar; nothing without a boot file.
    void DoDownload();
    // Calls back with true when the storage now names another "URL"; false at once while a
    // pass runs, offline, or before any boot file.
    void LookForNewBundles(std::function<void(bool)> onLookForNewBundlesResult);
    // Stops the routines and releases the package manager with every package.
    void Unload();

    static bool IsBasePackage(std::string_view package);
    bool IsCompleted(const std::string& assetName) const;
    bool IsError(const std::string& assetName) const;
    // The pass's percentage 0 to 100, with the package counts.
    int GetGlobalStatus(int& completedPackages, int& errPackages, int& totalPackages) const;
    static const std::string& BundlesVersion() { return bundlesVersion; }

    // The boot file below the storage address, and its local copy's name in "Data".
    static std::string BootPath();
    // The content storage this build reads (the development one in debug builds), ending in "/".
    static std::string StorageRoot();
    static std::string LocalCopyName();

    // Reports of the package manager.
    void OnProgress(const std::string& bundleName, float p, std::uint64_t bytes);
    void OnComplete(const std::string& bundleName, bool b);

    DownloadManager();
    ~DownloadManager() override;
    static void Describe(engine::ComponentType<DownloadManager>& type);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine CheckRoutine(bool useLocalCached);
    engine::Routine DownloadStep(bool withBar);
    engine::Routine NewBundlesCheck(std::string currentUrl, std::function<void(bool)> onResult);
    void OnFinalComplete();
    void OnError(Error err, const std::string& tag);
    // The pass's client; none when it had none or, being a component, has died.
    IDownload* Client() const;
    bool ClientGone() const;
    bool IsNeeded(const std::string& packageName);
    void SetLabel(const std::string& text);
    void ShowBar(bool shown);

    IDownload* callbacks = nullptr;
    engine::Ref<engine::Component> callbacksComponent;  // the client, when it is a component
    bool clientIsComponent = false;
    bool downloadStepRunning = false;  // one download step per pass
    engine::RoutineId newBundlesRoutine = 0;
};
