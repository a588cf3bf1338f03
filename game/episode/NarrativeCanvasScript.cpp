// NarrativeCanvas: which compiled program an episode plays, the book's modules, and the
// compilation of a downloaded script.
#include <cstdio>

#include "dialogue/compiler/Compiler.h"
#include "dialogue/runtime/Runner.h"
#include "engine/log/Log.h"
#include "engine/resources/Assets.h"
#include "game/core/content/LibraryData.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/hub/App.h"
#include "game/episode/NarrativeCanvas.h"

namespace {

// "Books/BooksData/<key>/Narrative/Narrative_S01_E007", without the variant.
std::string EpisodeScriptName(const NarrativeCanvas::NarrativeCanvasParams& params) {
    char file[48];
    // The widths are minimums: book 12, episode 1234 gives "Narrative_S12_E1234". Two 32-bit
    // numbers of 11 characters each make 35 with the fixed text, so the buffer is never too short.
    std::snprintf(file, sizeof file, "Narrative_S%02d_E%03d", params.bookID, params.episodeID);
    return std::string(LibraryData::RESOURCES_ROOT_PATH_DATA) + params.bookKey + "/Narrative/" + file;
}

// A missing or released script returns nothing without a log entry, so SelectProgram can try a
// variant that may not exist. Bytes that cannot be read are logged.
std::optional<dialogue::CompiledProgramAsset> LoadProgram(const std::string& path) {
    const auto script = ResourcesEx::Load<engine::CompiledScript>(path);
    if (!script || script->released) return std::nullopt;
    std::string error;
    auto asset = dialogue::ReadAsset(script->bytes, &error);
    if (!asset) engine::log::Warning("the script " + path + " cannot be read: " + error);
    return asset;
}

}  // namespace

// Tries the downloaded script, then the variant, then the plain episode. For variant "_B" of
// episode 7 that is "..._E007_B", then "..._E007". scriptPath keeps the caller's value when there
// is no variant and the load fails.
std::optional<dialogue::CompiledProgramAsset> NarrativeCanvas::SelectProgram(std::string& scriptPath) {
    const std::string name = EpisodeScriptName(sharedParams);
    if (narrativeCloud && scriptCloud) {
        scriptPath = name + sharedParams.variant;
        return scriptCloud;
    }
    if (auto program = LoadProgram(name + sharedParams.variant)) {
        scriptPath = name + sharedParams.variant;
        return program;
    }
    // Without a variant the plain name is the path that has just failed, so a second try is
    // pointless.
    if (sharedParams.variant.empty()) return std::nullopt;
    sharedParams.variant.clear();  // for the rest of the episode, and for every reader
    scriptPath = name;
    return LoadProgram(name);
}

// The folder comes from the key of the book found by ID, not from sharedParams.bookKey.
std::optional<dialogue::CompiledProgramAsset> NarrativeCanvas::LoadModuleProgram(
    const std::string& moduleName) {
    LibraryData* library = App::Library();
    const LibraryData::BookRef book = library ? library->GetBookByID(sharedParams.bookID) : nullptr;
    if (!book) return std::nullopt;
    return LoadProgram(std::string(LibraryData::RESOURCES_ROOT_PATH_DATA) + book->key +
                       "/Narrative/Modules/" + moduleName);
}

bool NarrativeCanvas::IncludeScript(const std::string& moduleName) {
    dialogue::Runner* runner = GetScriptRunner();
    // The runner is checked before loading. A null runner leaves program empty, which also guards
    // the call on the next line.
    const auto program = runner ? LoadModuleProgram(moduleName) : std::nullopt;
    return program && runner->AddProgram(*program);
}

std::vector<std::string> NarrativeCanvas::BookModules() const {
    LibraryData* library = App::Library();
    const auto info = library ? library->GetBookInfo(sharedParams.bookKey, false) : nullptr;
    return info ? info->modules : std::vector<std::string>{};
}

void NarrativeCanvas::IncludeBookModules() {
    // Results are ignored, so a module that fails to load does not keep the later ones out.
    for (const std::string& module : BookModules()) IncludeScript(module);
}

// Returns nothing when compilation fails. The diagnostics only decide whether a warning is logged;
// their texts are not passed on.
std::optional<dialogue::CompiledProgramAsset> NarrativeCanvas::LoadRawScript(std::string_view source) {
    std::vector<dialogue::Diagnostic> diagnostics;
    auto asset = dialogue::CompileDownloadedScript(source, &diagnostics);
    if (!asset && !diagnostics.empty()) engine::log::Warning("the downloaded script does not compile");
    return asset;
}
