/*
 * Finds built-in resources through an index of lower-cased relative paths and keeps the cache
 * behind the typed Load. SetRoot only marks the index as stale; the first Find after it walks the
 * folder, and later lookups are answered from memory. Find joins the lower-cased path with each
 * extension of the kind, and the loaders read the file it returns. The cache and the set of
 * resources being loaded live in the engine state, while the index is a static of its own.
 */
#include "engine/resources/Resources.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unordered_map>

#include "engine/files/SafePath.h"
#include "engine/internal/EngineState.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

struct RootIndex {
    std::filesystem::path root;
    bool built = false;
    std::unordered_map<std::string, std::filesystem::path> byLowerPath;  // "popups/popupin.clip.json" -> file
};

RootIndex& Index() {
    static RootIndex index;
    return index;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

void BuildIndex(RootIndex& index) {
    // Set before the root is checked, so a missing root is logged once and not again at each
    // lookup. Files added later stay unknown until SetRoot is called.
    index.built = true;
    index.byLowerPath.clear();
    std::error_code ec;
    if (index.root.empty() || !std::filesystem::is_directory(index.root, ec)) {
        log::Error("resource root not found: " + index.root.string());
        return;
    }
    for (auto it = std::filesystem::recursive_directory_iterator(index.root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const auto relative = it->path().lexically_relative(index.root).generic_string();
        // When two paths differ only in case, emplace keeps the one visited first.
        index.byLowerPath.emplace(Lower(relative), it->path());
    }
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    auto& index = Index();
    index.root = std::move(root);
    index.built = false;
    // Cache keys hold no root, so entries from the old folder would otherwise answer for the new
    // one.
    detail::State().resourceCache.clear();
}

const std::filesystem::path& Resources::Root() {
    return Index().root;
}

std::filesystem::path Resources::DefaultRoot() {
    if (const char* env = std::getenv("MARIVANE_RESOURCES"); env && *env) return env;
    std::error_code ec;
    const auto exeDir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    if (ec) return "resources";
    // For a binary at /opt/game/bin/app this tries /opt/game/bin/resources and then
    // /opt/game/resources. When neither exists the first is returned anyway, and building the
    // index reports it.
    for (const auto& candidate : {exeDir / "resources", exeDir.parent_path() / "resources"}) {
        if (std::filesystem::is_directory(candidate, ec)) return candidate;
    }
    return exeDir / "resources";
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path, ResourceKind kind) {
    if (!files::IsSafeRelativePath(path)) {
        // The logged text is cut at the first NUL, which is one of the reasons a path is refused.
        log::Warning("resource path refused: " + std::string(path.substr(0, path.find('\0'))));
        return std::nullopt;
    }
    auto& index = Index();
    if (!index.built) BuildIndex(index);
    const std::string stem = Lower(path);
    // The first extension with a file decides, so the order of the kind's list sets the priority.
    for (std::string_view extension : ExtensionsOf(kind)) {
        const auto it = index.byLowerPath.find(stem + std::string(extension));
        if (it != index.byLowerPath.end()) return it->second;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const auto file = Find(path, ResourceKind::Text);
    return file ? ReadFile(*file) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
    const auto file = Find(path, ResourceKind::Bytes);
    if (!file) return std::nullopt;
    auto text = ReadFile(*file);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

// A clip at "Popups/PopupIn" gives "4:popups/popupin", so spellings that differ in case share one
// entry. Load appends the type's name.
std::string detail::ResourceCacheKey(ResourceKind kind, std::string_view path) {
    return std::to_string(static_cast<int>(kind)) + ":" + Lower(path);
}

std::shared_ptr<void> detail::CachedResource(const std::string& key) {
    auto& cache = State().resourceCache;
    const auto it = cache.find(key);
    return it == cache.end() ? nullptr : it->second;
}

void detail::StoreResource(const std::string& key, std::shared_ptr<void> resource) {
    State().resourceCache[key] = std::move(resource);
}

// Only the cache's reference is dropped; an object still held elsewhere lives on, and the next
// Load makes a new one.
void detail::ForgetResources(const std::function<bool(const std::string& key, const void* resource)>& picks) {
    std::erase_if(State().resourceCache,
                  [&](const auto& entry) { return picks(entry.first, entry.second.get()); });
}

bool detail::BeginLoading(const std::string& key) {
    // The insert fails when the key is already there, meaning an outer Load of it has not
    // finished. The inner Load then returns null instead of recursing without end.
    if (!State().resourcesLoading.insert(key).second) {
        log::Error("resource refers to itself while loading: " + key);
        return false;
    }
    return true;
}

void detail::EndLoading(const std::string& key) {
    State().resourcesLoading.erase(key);
}

}  // namespace engine
