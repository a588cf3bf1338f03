#pragma once
// The device identifier: 32 lower-case hex digits of secure random, generated on first use
// and kept in the file "device-id" of the persistent data folder, so it is stable per
// install and new after the data is wiped. A missing or damaged file gets a new id.
#include <filesystem>
#include <string>

namespace engine::device {

// The id kept in folder; made (and written atomically) when missing or damaged. When it
// cannot be written the new id is still returned, and the next run makes another. Empty
// (and nothing written) in the unlikely case that the system has no secure random.
std::string LoadOrCreateDeviceId(const std::filesystem::path& folder);

// The id of this install (the persistent data folder), read once per run.
const std::string& DeviceIdentifier();

}  // namespace engine::device
