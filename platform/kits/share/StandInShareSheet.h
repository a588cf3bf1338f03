#pragma once
// Stand-in share sheet: each share becomes one JSON line, {"text":"..."}, in this
// install's record file.
#include <filesystem>

#include "kits/share/ShareSheet.h"

namespace kits {

class StandInShareSheet final : public ShareSheet {
public:
    explicit StandInShareSheet(std::filesystem::path recordFile) : recordFile(std::move(recordFile)) {}

    void ShareText(std::string_view text) override;

    const std::filesystem::path& RecordFile() const { return recordFile; }

private:
    std::filesystem::path recordFile;
};

}  // namespace kits
