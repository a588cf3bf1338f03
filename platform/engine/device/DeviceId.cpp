/*
 * Reads the device id from its file, or makes and stores a new one when the file's content does
 * not pass the check. DeviceIdentifier does this for the persistent data folder and remembers the
 * result in the shared device state.
 */
#include "engine/device/DeviceId.h"

#include <algorithm>
#include <cctype>

#include "engine/crypto/Bytes.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/device/internal/State.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/Folders.h"
#include "engine/log/Log.h"

namespace engine::device {
namespace {

constexpr const char* kFileName = "device-id";
constexpr std::size_t kDigits = 32;

// Upper-case digits fail too, so such a file is replaced.
bool IsValidId(const std::string& id) {
    return id.size() == kDigits && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string ReadId(const std::filesystem::path& file) {
    // An unreadable file counts as empty, and the newline written after the id is trimmed off
    // again.
    std::string id = files::ReadWholeFile(file).value_or("");
    while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
    return id;
}

}  // namespace

std::string LoadOrCreateDeviceId(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    if (std::string id = ReadId(file); IsValidId(id)) return id;
    // Each byte becomes two digits, so 16 bytes give the 32 that IsValidId expects.
    const auto random = crypto::SecureRandomBytes(kDigits / 2);
    if (!random) {
        log::Error("no secure random for the device id");
        return {};
    }
    std::string id = crypto::ToHex(*random);
    if (!files::WriteFileAtomically(file, id + "\n"))
        log::Error("cannot keep the device id in " + file.string());
    return id;
}

const std::string& DeviceIdentifier() {
    auto& state = detail::State();
    // An empty id is remembered as well, so a failure is not retried on the next call.
    if (!state.deviceId) state.deviceId = LoadOrCreateDeviceId(folders::PersistentData());
    return *state.deviceId;
}

}  // namespace engine::device
