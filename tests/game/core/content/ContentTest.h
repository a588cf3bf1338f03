#pragma once
// The fixtures of the content tests. ContentTest: a fresh engine and preference table, a
// fake web client on the engine's clock serving packages from "https://cdn.test/b1/Android/",
// the built-in resources of fixtures/builtin, and a content pass run the way the download
// runs one (manifest, then each package, then registration with ResourcesEx).
// RealWebContentTest: the real web client instead.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/packages/ContentManifest.h"
#include "engine/packages/PackageWriter.h"
#include "engine/resources/Resources.h"
#include "engine/testing/EngineTest.h"
#include "engine/web/CurlClient.h"
#include "engine/web/FakeClient.h"
#include "game/core/content/AssetBundleManager.h"
#include "game/core/content/ResourcesEx.h"
#include "support/FreshPreferences.h"

namespace gametest {

inline constexpr std::string_view kContentRoot = "https://cdn.test/b1";
inline constexpr std::string_view kPackageFolder = "https://cdn.test/b1/Android/";

class ContentTest : public WithFreshPreferences<engine::testing::EngineTest> {
protected:
    ContentTest() {
        auto client = std::make_unique<engine::web::FakeClient>([this] { return engine.Clock().Now(); });
        web = client.get();
        engine::web::InstallShared(std::move(client));
        engine::Resources::SetRoot(std::string(MARIVANE_TEST_DIR) + "/core/content/fixtures/builtin");
    }
    ~ContentTest() override { engine::web::ResetShared(); }

    static std::string PackageOf(const std::vector<engine::packages::PackageEntry>& entries) {
        std::string error;
        auto bytes = engine::packages::WritePackage(entries, &error);
        EXPECT_TRUE(bytes) << error;
        return bytes.value_or("");
    }

    // Serves the packages and a manifest listing them with their hashes.
    void Serve(const std::vector<std::pair<std::string, std::string>>& packages) {
        for (const auto& [name, bytes] : packages) {
            web->Answer(std::string(kPackageFolder) + name, engine::web::FakeAnswer::Ok(bytes));
        }
        ServeManifestOf(packages);
    }
    // Only the manifest: the test answers the package requests itself.
    void ServeManifestOf(const std::vector<std::pair<std::string, std::string>>& packages) {
        std::vector<engine::packages::ContentManifest::Entry> entries;
        for (const auto& [name, bytes] : packages) {
            entries.push_back({name, engine::packages::Hash128::OfContent(bytes), {}, bytes.size()});
        }
        const auto manifest = engine::packages::ContentManifest(std::move(entries)).ToJson();
        web->Answer(std::string(kPackageFolder) + "Android",
                    engine::web::FakeAnswer::Ok(PackageOf({{"assetbundlemanifest", manifest, ""}})));
    }

    // A manager whose manifest has arrived (boot file from the network).
    std::unique_ptr<AssetBundles::AssetBundleManager> Initialised() {
        auto abm = std::make_unique<AssetBundles::AssetBundleManager>();
        abm->SetBaseUri(std::string(kContentRoot));
        auto wait = abm->InitializeAsync({}, false);
        StepUntil([&] { return wait->IsDone(); });
        EXPECT_TRUE(abm->Initialized);
        return abm;
    }

    // Every package of the pass fetched, then registered in this order.
    std::unique_ptr<AssetBundles::AssetBundleManager> Pass(const std::vector<std::string>& names) {
        auto abm = Initialised();
        std::size_t finished = 0;
        for (const auto& name : names) {
            abm->GetBundle(name, [&](const std::string&, const AssetBundles::LoadedPackage&) { ++finished; });
        }
        StepUntil([&] { return finished == names.size(); });
        ResourcesEx::RegisterPackages(names, *abm);
        return abm;
    }

    // Frames until the condition holds; at most ten seconds of game time.
    template <class Condition>
    void StepUntil(Condition condition) {
        for (int i = 0; i < 600 && !condition(); ++i) engine.StepFrame();
        EXPECT_TRUE(condition()) << "not reached within ten seconds";
    }

    engine::web::FakeClient* web = nullptr;
};

// The same over the real web client, for file:// storage and loopback servers: each step
// is one frame interval of game time and gives the network a real millisecond.
class RealWebContentTest : public WithFreshPreferences<engine::testing::EngineTest> {
protected:
    RealWebContentTest() { engine::web::InstallShared(std::make_unique<engine::web::CurlClient>()); }
    ~RealWebContentTest() override { engine::web::ResetShared(); }

    template <class Condition>
    void StepUntil(Condition condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            engine.StepFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(condition()) << "not reached within ten seconds";
    }
};

}  // namespace gametest
