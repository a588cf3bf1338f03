// marivane: the game. Opens a window, or runs headless for tests and scripted play.
#include <CLI/CLI.hpp>

#include "engine/files/Folders.h"

int main(int argc, char** argv) {
    CLI::App cli{"Marivane, an interactive-story game"};
    bool headless = false;
    std::string dataDir, cacheDir, cloudDir, scene;
    int frames = 0;
    double seconds = 0;
    cli.add_flag("--headless", headless, "Run without a window");
    cli.add_option("--data-dir", dataDir, "Persistent data folder");
    cli.add_option("--cache-dir", cacheDir, "Temporary cache folder");
    cli.add_option("--cloud-dir", cloudDir, "Folder of the online services' stand-ins");
    cli.add_option("--frames", frames, "Run this many frames, then exit");
    cli.add_option("--seconds", seconds, "Run this many seconds of game time, then exit");
    cli.add_option("--scene", scene, "Start in this scene (debugging)");
    CLI11_PARSE(cli, argc, argv);

    engine::folders::Overrides folders;
    if (!dataDir.empty()) folders.data = dataDir;
    if (!cacheDir.empty()) folders.cache = cacheDir;
    if (!cloudDir.empty()) folders.cloud = cloudDir;
    engine::folders::Configure(folders);
    return 0;
}
