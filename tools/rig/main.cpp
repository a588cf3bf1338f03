// marivane-rig: draws and writes the sample book's skeletal rigs (rig file, atlas file and
// atlas pages of every cast member and of the player) and the scene curtain's rig into the
// resource root. The same run always writes the same bytes; the player's rig file is
// written last, so the build can take it as the sign that the whole set is there.
//   marivane-rig <resource root>
#include <CLI/CLI.hpp>

#include <filesystem>

#include "Rigs.h"

int main(int argc, char** argv) {
    CLI::App app{"Writes the sample book's skeletal rigs"};
    std::filesystem::path root;
    app.add_option("root", root, "the resource root")->required();
    CLI11_PARSE(app, argc, argv);
    const auto book = root / "Books" / "BooksData" / "marivane_1";
    const bool ok = rig::WriteCurtainRig(root) && rig::WriteChestRig(root) && rig::WriteCastRigs(book) &&
                    rig::WritePlayerRig(book);
    return ok ? 0 : 1;
}
