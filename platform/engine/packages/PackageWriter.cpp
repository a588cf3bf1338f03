/*
 * Builds a zip archive in memory with libzip and returns its bytes. WritePackage checks the names,
 * opens an archive over a memory source, has AddEntry queue each entry, closes the archive to
 * produce the zip, and lets ReadAll copy the result out. Most of the care goes into who owns each
 * libzip source when a step fails.
 */
#include "engine/packages/PackageWriter.h"

#include <zip.h>

#include <set>
#include <string_view>

#include "engine/resources/ResourceKind.h"

namespace engine::packages {
namespace {

constexpr zip_uint16_t kDosTime = 0;                        // 00:00:00
// Packed as years since 1980, month and day: 0 + 32 + 1 = 33.
constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01, the earliest zip date

// Returns false so that a caller can report and fail in one expression; a null `error` drops the
// text.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

bool AddEntry(zip* archive, const PackageEntry& entry, std::string* error) {
    // The final 0 means libzip neither copies nor frees the bytes, so the entries must stay alive
    // until zip_close has read them.
    zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
    const zip_int64_t index =
        source ? zip_file_add(archive, entry.assetName.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
        // zip_file_add takes the source over only on success; after a failure it is still ours to
        // free.
        if (source) zip_source_free(source);
        return Fail(error, "cannot add " + entry.assetName + ": " + zip_strerror(archive));
    }
    const auto i = static_cast<zip_uint64_t>(index);
    const bool picture = IsOfKind(entry.assetName, ResourceKind::Picture);
    const bool ok =
        zip_set_file_compression(archive, i, picture ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9) == 0 &&
        zip_file_set_dostime(archive, i, kDosTime, kDosDate, 0) == 0 &&
        (entry.sourceName.empty() ||
         zip_file_set_comment(archive, i, entry.sourceName.data(),
                              static_cast<zip_uint16_t>(entry.sourceName.size()), ZIP_FL_ENC_UTF_8) == 0);
    return ok || Fail(error, "cannot describe " + entry.assetName + ": " + zip_strerror(archive));
}

std::optional<std::string> ReadAll(zip_source_t* source, std::string* error) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_open(source) != 0 || zip_source_stat(source, &stat) != 0) {
        Fail(error, "cannot read the written package");
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t read = zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    // A short read counts as a failure, so a truncated package is not returned.
    if (read != static_cast<zip_int64_t>(bytes.size())) {
        Fail(error, "cannot read the written package");
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::optional<std::string> WritePackage(const std::vector<PackageEntry>& entries, std::string* error) {
    std::set<std::string_view> names;
    for (const auto& entry : entries) {
        if (entry.assetName.empty() || !names.insert(entry.assetName).second) {
            Fail(error, "empty or repeated asset name: " + entry.assetName);
            return std::nullopt;
        }
    }
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &zipError);
    zip* archive = memory ? zip_open_from_source(memory, ZIP_TRUNCATE, &zipError) : nullptr;
    if (!archive) {
        // A failed open does not take the source over either.
        if (memory) zip_source_free(memory);
        Fail(error, std::string("cannot create a package: ") + zip_error_strerror(&zipError));
        zip_error_fini(&zipError);
        return std::nullopt;
    }
    zip_error_fini(&zipError);
    zip_source_keep(memory);  // it holds the result once the archive is closed
    bool ok = true;
    for (const auto& entry : entries) {
        if (!(ok = AddEntry(archive, entry, error))) break;
    }
    // The entries are compressed and written here, so errors in their data can first show now.
    // Success frees the archive; failure leaves it open, hence the discard below.
    if (ok && zip_close(archive) != 0) {
        ok = Fail(error, std::string("cannot write the package: ") + zip_strerror(archive));
    }
    if (!ok) zip_discard(archive);
    std::optional<std::string> bytes = ok ? ReadAll(memory, error) : std::nullopt;
    // Gives back the reference taken by zip_source_keep, on success and failure alike.
    zip_source_free(memory);
    return bytes;
}

}  // namespace engine::packages
