// marivane: the game. Runs in a window when there is a display, or headless for tests,
// scripted play and screenshots. Headless runs on a simulated clock: each frame is one
// frame interval later, with no sleeping, so a scripted run is the same every time;
// only while a web request is in flight does it keep to real time, so the network
// has as long as it would in a window.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdlib>
#include <memory>

#include "engine/Engine.h"
#include "engine/draw/WindowRenderer.h"
#include "engine/files/Folders.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Display.h"
#include "engine/web/CurlClient.h"
#include "engine/web/WebRequest.h"
#include "game/core/names/NameFilterStandIn.h"
#include "game/core/time/TimeServiceStandIn.h"
#include "game/startup/MakersConsole.h"
#include "kits/Kits.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) {
    stopRequested = 1;
}

// A screenshot of a run without limits is taken after this many frames (one second).
constexpr int kScreenshotFrames = 60;

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Marivane, an interactive-story game"};
    bool headless = false;
    std::string dataDir, cacheDir, cloudDir, resourcesDir, scene = "1_Launch", screenshot;
    int frames = 0;
    double seconds = 0;
    cli.add_flag("--headless", headless, "Run without a window, on a simulated clock");
    cli.add_option("--data-dir", dataDir, "Persistent data folder");
    cli.add_option("--cache-dir", cacheDir, "Temporary cache folder");
    cli.add_option("--cloud-dir", cloudDir, "Folder of the online services' stand-ins");
    cli.add_option("--resources-dir", resourcesDir, "Built-in resources (default: beside the program)");
    cli.add_option("--frames", frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
    cli.add_option("--seconds", seconds, "Run this many seconds, then exit")->check(CLI::NonNegativeNumber);
    cli.add_option("--scene", scene, "Start in this scene (debugging)");
    cli.add_option("--screenshot", screenshot,
                   "After the last frame, write it to this .png, .jpg or .jpeg file (without --frames or "
                   "--seconds, the run lasts one second)");
    CLI11_PARSE(cli, argc, argv);
    if (!screenshot.empty() && frames == 0 && seconds == 0) frames = kScreenshotFrames;

    engine::folders::Overrides folders;
    if (!dataDir.empty()) folders.data = dataDir;
    if (!cacheDir.empty()) folders.cache = cacheDir;
    if (!cloudDir.empty()) folders.cloud = cloudDir;
    engine::folders::Configure(folders);

    // Without a display the run goes headless, but keeps the real clock it was asked for.
    // Video is not even tried without a display to show it on: probing every driver is slow.
    const bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    std::unique_ptr<engine::draw::WindowRenderer> window;
    if (!headless && hasDisplay)
        window = engine::draw::WindowRenderer::Open(engine::ui::Display::Resources());
    std::unique_ptr<engine::Clock> clock;
    if (headless) {
        clock = std::make_unique<engine::HeadlessClock>([] { return engine::web::InFlight() > 0; });
    } else {
        clock = std::make_unique<engine::SystemClock>();
    }
    engine::Engine::Start(std::move(clock));
    engine::ui::Display::SetRenderer(std::move(window));
    // The default addresses of the time service and the name filter are answered
    // in-process; every other goes out.
    engine::web::InstallShared(std::make_unique<TimeServiceStandIn>(
        std::make_unique<NameFilterStandIn>(std::make_unique<engine::web::CurlClient>())));
    engine::Resources::SetRoot(resourcesDir.empty() ? engine::Resources::DefaultRoot()
                                                    : std::filesystem::path(resourcesDir));
    // A stop signal only raises the flag; the frame loop quits the orderly way, which saves.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    engine::Engine::ServicesStep().Subscribe([] {
        if (stopRequested) engine::Engine::Quit();
    });
    MakersConsole::Prepare(kits::Current().GetBackend());
    if (!engine::SceneManager::LoadScene(scene)) return 1;
    engine::Engine::Run({frames, seconds});

    int status = 0;
    if (!screenshot.empty() && !engine::ui::Display::Capture(screenshot)) {
        engine::log::Error("cannot write the screenshot " + screenshot);
        status = 1;
    }
    engine::Engine::Shutdown();
    engine::ui::Display::SetRenderer(nullptr);
    return status;
}
