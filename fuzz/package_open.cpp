// Packages arrive from the network: any bytes must open as a package or as nothing, and
// every asset of one that opens must read, as text, bytes or a template, or give nothing.
// The same bytes also go to the manifest reader.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/packages/ContentManifest.h"
#include "engine/packages/Package.h"
#include "engine/templates/Template.h"

namespace {

bool Setup() {
    engine::log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::Engine::Start(std::make_unique<engine::FakeClock>());
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = Setup();
    (void)ready;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    engine::packages::ContentManifest::Parse(bytes);
    auto package = engine::packages::Package::OpenBytes(std::move(bytes), "fuzz");
    if (!package) return 0;
    for (const std::string& name : package->AssetNames()) {
        package->LoadText(name);
        package->LoadBytes(name);
        package->Load<engine::Template>(name);
    }
    engine::packages::ContentManifest::FromPackage(*package);
    package->Unload(true);
    return 0;
}
