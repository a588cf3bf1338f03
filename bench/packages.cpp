// A 20 MB package of 10,000 assets in the device's package cache: opening it from the
// cache as a content pass does (index, size check, the zip's directory), and looking up
// all 10,000 assets by resource path through the game's lookup, each read whole.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/files/Folders.h"
#include "engine/packages/Hash128.h"
#include "engine/packages/PackageCache.h"
#include "engine/packages/PackageRequest.h"
#include "engine/packages/PackageWriter.h"
#include "game/core/content/ResourcesEx.h"

namespace {

namespace packages = engine::packages;

// Builds one package of random assets, stores it in a package cache under a temporary folder, and
// measures opening it and reading from it. Cached() makes the package on first use and shares it
// between both benchmarks. LoadFromCache asks for it by content hash and polls until the request
// is done. The lookup benchmark then enters the loaded package in the ResourcesEx maps and reads
// each asset through them.
constexpr int kAssets = 10'000;
constexpr std::size_t kAssetSize = 2 * 1024;  // incompressible, so the package is 20 MB on disk
const std::string kName = "game/marivane_1";

std::string AssetPath(int i) {
    return "Books/BooksData/Marivane_1/Items/Item_" + std::to_string(i);
}

struct CachedPackage {
    std::filesystem::path folder;
    packages::Hash128 hash;
    std::size_t size = 0;

    CachedPackage() {
        // The process id keeps two runs at the same time out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("marivane-bench-" + std::to_string(::getpid()));
        // Must come before StoreInCache, so that the package goes to this folder and not to the
        // usual cache.
        engine::folders::Configure({folder / "data", folder / "cache", folder / "cloud"});
        // The fixed seed gives the same bytes on each run.
        std::mt19937 random(7);
        std::vector<packages::PackageEntry> entries;
        for (int i = 0; i < kAssets; ++i) {
            std::string bytes(kAssetSize, '\0');
            for (char& c : bytes) c = static_cast<char>(random());
            std::string lower = AssetPath(i);
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // Stored names are lower case with a prefix and an extension, so asset 7 ends in
            // "items/item_7.bytes", while the lookups ask for the mixed-case path without either.
            entries.push_back(
                {"assets/0 game content/resourcesab/" + lower + ".bytes", std::move(bytes), ""});
        }
        const auto bytes = packages::WritePackage(entries).value();
        size = bytes.size();
        hash = packages::Hash128::OfContent(bytes);
        packages::detail::StoreInCache(kName, hash, bytes);
    }
    ~CachedPackage() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

const CachedPackage& Cached() {
    static const CachedPackage cached;
    return cached;
}

std::shared_ptr<packages::Package> LoadFromCache() {
    // The .invalid host can never resolve, so only the cache can supply the package.
    auto request =
        packages::PackageRequest::Start(kName, "https://cdn.invalid/Android/" + kName,
                                        packages::CachePolicy::ByHash(Cached().hash), {Cached().size});
    while (!request->IsDone()) packages::PollRequests();
    return request->Result();
}

void BM_LoadPackageFromCache(benchmark::State& state) {
    // This first use of Cached() builds the package before the timed loop starts.
    state.counters["package_MB"] = static_cast<double>(Cached().size) / (1024 * 1024);
    for (auto _ : state) {
        auto package = LoadFromCache();
        if (!package || package->AssetNames().size() != kAssets)
            state.SkipWithError("package not served from cache");
        benchmark::DoNotOptimize(package);
    }
}
BENCHMARK(BM_LoadPackageFromCache)->Unit(benchmark::kMillisecond);

void BM_LookUpAssetsByPath(benchmark::State& state) {
    auto package = LoadFromCache();
    // The function may be called several times and releases both maps at its end, so each call
    // starts from a reset.
    ResourcesEx::Reset();
    (*ResourcesEx::bundles)[kName] = package;
    for (const auto& assetName : package->AssetNames()) {
        (*ResourcesEx::files)[*ResourcesEx::ResourceKeyOf(assetName)] = ResourceItem{assetName, kName};
    }
    std::vector<std::string> paths;
    for (int i = 0; i < kAssets; ++i) paths.push_back(AssetPath(i));
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const auto& path : paths) {
            const auto asset = ResourcesEx::LoadBytes(path);
            bytes += asset ? asset->size() : 0;
        }
        // A missing asset adds 0, so even one leaves the sum short of 20,480,000 bytes.
        if (bytes != kAssets * kAssetSize) state.SkipWithError("an asset was not found");
    }
    state.SetItemsProcessed(state.iterations() * kAssets);
    ResourcesEx::files.reset();
    ResourcesEx::bundles.reset();
}
BENCHMARK(BM_LookUpAssetsByPath)->Unit(benchmark::kMillisecond);

}  // namespace
