#include "engine/device/DeviceId.h"

#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/device/internal/State.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/Folders.h"
#include "engine/log/Log.h"

namespace engine::device {
namespace {

constexpr const char* kFileName = "device-id";
constexpr std::size_t kDigits = 32;

bool IsValidId(const std::string& id) {
    return id.size() == kDigits && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string ReadId(const std::filesystem::path& file) {
    std::string id = files::ReadWholeFile(file).value_or("");
    while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
    return id;
}

std::string NewId() {
    std::array<unsigned char, kDigits / 2> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        log::Error("no secure random for the device id");
        return std::string(kDigits, '0');
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        id += kHex[b >> 4];
        id += kHex[b & 0x0F];
    }
    return id;
}

}  // namespace

std::string LoadOrCreateDeviceId(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    if (std::string id = ReadId(file); IsValidId(id)) return id;
    std::string id = NewId();
    if (!files::WriteFileAtomically(file, id + "\n"))
        log::Error("cannot keep the device id in " + file.string());
    return id;
}

const std::string& DeviceIdentifier() {
    auto& state = internal::State();
    if (!state.deviceId) state.deviceId = LoadOrCreateDeviceId(folders::PersistentData());
    return *state.deviceId;
}

}  // namespace engine::device
