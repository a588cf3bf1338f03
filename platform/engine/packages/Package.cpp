/*
 * Opens zip archives from disk or memory and reads their entries as assets. Both open functions
 * construct a Package and then call Attach, which indexes the entries by name and lists the
 * package in a shared registry. Read looks up that index, checks kind, size and integrity, and
 * serves LoadText and LoadBytes. Objects recorded through Keep are found again by FindTaken until
 * Unload closes the archive and empties the tables.
 */
#include "engine/packages/Package.h"

#include <zip.h>

#include <algorithm>
#include <system_error>

#include "engine/log/Log.h"

namespace engine::packages {
namespace {

// Weak pointers, so being listed here does not keep a package alive.
std::vector<std::weak_ptr<Package>>& Registry() {
    static std::vector<std::weak_ptr<Package>> packages;
    return packages;
}

std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to the error object, so it is copied before zip_error_fini.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

void Report(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// The kind is part of the key, so one asset can be kept once per kind.
std::string TakenKey(ResourceKind kind, std::string_view assetName) {
    return std::to_string(static_cast<int>(kind)) + ":" + std::string(assetName);
}

// The file name up to its first ".", as templates loaded from files are named.
std::string Stem(std::string_view path) {
    // "ui/card.prefab.json" gives "card"; a name without a slash or dot is used whole.
    const auto slash = path.rfind('/');
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    return std::string(path.substr(0, path.find('.')));
}

}  // namespace

std::shared_ptr<Package> Package::OpenFile(const std::filesystem::path& file, std::string name,
                                           std::string* error) {
    std::error_code ec;
    // The archive's size is kept as well, since Read limits how far an entry may expand by it.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (size == 0 || ec) {
        Report(error, "not a package: empty or missing");
        return nullptr;
    }
    int code = 0;
    zip* archive = zip_open(file.c_str(), ZIP_RDONLY, &code);
    if (!archive) {
        Report(error, "not a package: " + ZipErrorText(code));
        return nullptr;
    }
    auto package = std::shared_ptr<Package>(new Package(std::move(name), {}, size));
    package->Attach(archive);
    return package;
}

std::shared_ptr<Package> Package::OpenBytes(std::string bytes, std::string name, std::string* error) {
    // libzip takes nothing at all for an empty archive; a package always has its end record.
    if (bytes.empty()) {
        Report(error, "not a package: empty");
        return nullptr;
    }
    const std::uint64_t size = bytes.size();
    auto package = std::shared_ptr<Package>(new Package(std::move(name), std::move(bytes), size));
    // libzip reads the package's own copy of the bytes, which stays in place for its life.
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* source =
        zip_source_buffer_create(package->memory_.data(), package->memory_.size(), 0, &zipError);
    zip* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError) : nullptr;
    if (!archive) {
        // The archive takes over the source only when opening succeeds; after a failure it must be
        // freed here.
        if (source) zip_source_free(source);
        Report(error, std::string("not a package: ") + zip_error_strerror(&zipError));
        zip_error_fini(&zipError);
        return nullptr;
    }
    zip_error_fini(&zipError);
    package->Attach(archive);
    return package;
}

Package::Package(std::string name, std::string memory, std::uint64_t archiveBytes)
    : name_(std::move(name)), memory_(std::move(memory)), archiveBytes_(archiveBytes) {}

// Kept apart from the constructor because weak_from_this works only once a shared_ptr owns the
// package.
void Package::Attach(zip* archive) {
    archive_ = archive;
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entry = zip_get_name(archive_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!entry) continue;
        const std::string_view assetName(entry);
        if (assetName.empty() || assetName.back() == '/') continue;  // folders hold no asset
        // When a name occurs twice the first entry wins, so names_ lists each name once, in
        // archive order.
        if (indexByName_.emplace(assetName, static_cast<std::uint64_t>(i)).second)
            names_.emplace_back(assetName);
    }
    auto& registry = Registry();
    std::erase_if(registry, [](const std::weak_ptr<Package>& p) { return p.expired(); });
    registry.push_back(weak_from_this());
}

// Kept objects are let go without their release functions, so holders elsewhere can go on using
// them.
Package::~Package() {
    Unload(false);
}

bool Package::Contains(std::string_view assetName) const {
    return indexByName_.find(assetName) != indexByName_.end();
}

std::optional<std::string> Package::LoadText(std::string_view assetName) const {
    return Read(assetName, ResourceKind::Text);
}

std::optional<std::vector<std::uint8_t>> Package::LoadBytes(std::string_view assetName) const {
    auto bytes = Read(assetName, ResourceKind::Bytes);
    if (!bytes) return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

// Gives the whole asset or nothing; a partly read or damaged entry is never returned.
std::optional<std::string> Package::Read(std::string_view assetName, ResourceKind kind) const {
    const auto it = indexByName_.find(assetName);
    if (!archive_ || it == indexByName_.end()) return std::nullopt;
    if (!IsOfKind(assetName, kind)) {
        log::Debug("package " + name_ + ": " + std::string(assetName) + " is not a " +
                   std::string(NameOf(kind)));
        return std::nullopt;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, it->second, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    // Checked before the buffer is allocated, because the size is only what the archive claims.
    if (stat.size > MaxAssetBytes || stat.size > archiveBytes_ * MaxExpansion) {
        log::Warning("package " + name_ + ": " + std::string(assetName) + " claims an impossible size");
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(archive_, it->second, 0);
    if (!file) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    zip_int64_t total = 0;
    // One zip_fread may return fewer bytes than asked for, so it repeats until the buffer is full,
    // the entry ends or an error occurs.
    while (total < static_cast<zip_int64_t>(bytes.size())) {
        const zip_int64_t got =
            zip_fread(file, bytes.data() + total, bytes.size() - static_cast<std::size_t>(total));
        if (got <= 0) break;
        total += got;
    }
    // Reading past the end lets libzip check the entry's CRC.
    char extra = 0;
    // The extra read must return exactly 0: 1 means the entry is longer than stated, and a
    // negative result means an error such as a CRC mismatch.
    const bool intact = total == static_cast<zip_int64_t>(bytes.size()) && zip_fread(file, &extra, 1) == 0;
    zip_fclose(file);
    if (!intact) {
        log::Warning("package " + name_ + ": " + std::string(assetName) + " is damaged");
        return std::nullopt;
    }
    return bytes;
}

AssetOrigin Package::OriginOf(std::string_view assetName) const {
    AssetOrigin origin{name_ + ":" + std::string(assetName), Stem(assetName)};
    const auto it = indexByName_.find(assetName);
    zip_uint32_t length = 0;
    const char* comment =
        archive_ ? zip_file_get_comment(archive_, it->second, &length, ZIP_FL_ENC_GUESS) : nullptr;
    // An entry's zip comment, when it has one, takes the place of the asset name as the source of
    // the stem.
    if (comment && length > 0) origin.name = Stem(std::string_view(comment, length));
    return origin;
}

std::shared_ptr<void> Package::FindTaken(ResourceKind kind, std::string_view assetName) const {
    const auto it = taken_.find(TakenKey(kind, assetName));
    return it == taken_.end() ? nullptr : it->second.object;
}

// An object already kept under the same kind and name stays; the new one does not replace it.
void Package::Keep(ResourceKind kind, std::string_view assetName, Taken taken) {
    taken_.emplace(TakenKey(kind, assetName), std::move(taken));
}

void Package::Unload(bool releaseTakenObjects) {
    // A second call does nothing, so the destructor may follow an explicit Unload.
    if (!archive_) return;
    // Closed before memory_ is cleared below, because an archive opened from bytes reads from that
    // buffer.
    zip_discard(archive_);
    archive_ = nullptr;
    if (releaseTakenObjects) {
        // Release functions run even when others still share the object, so pass true only when
        // nobody needs its contents any more.
        for (auto& [key, taken] : taken_) {
            if (taken.release) taken.release(taken.object.get());
        }
    }
    taken_.clear();
    names_.clear();
    indexByName_.clear();
    memory_ = {};
}

std::vector<std::shared_ptr<Package>> LoadedPackages() {
    auto& registry = Registry();
    // Unloaded packages that someone still holds are dropped from the registry too. The rest are
    // returned in the order they were opened, and the returned pointers keep them alive.
    std::erase_if(registry, [](const std::weak_ptr<Package>& p) {
        const auto package = p.lock();
        return !package || !package->IsLoaded();
    });
    std::vector<std::shared_ptr<Package>> loaded;
    for (const auto& p : registry) loaded.push_back(p.lock());
    return loaded;
}

}  // namespace engine::packages
