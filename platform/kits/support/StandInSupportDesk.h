#pragma once
// Stand-in support desk: each screen it would open becomes one JSON line in this install's
// record file, {"screen":"faqs","options":{}} or {"screen":"conversation","options":{...}}.
#include <filesystem>

#include "kits/support/SupportDesk.h"

namespace kits {

class StandInSupportDesk final : public SupportDesk {
public:
    explicit StandInSupportDesk(std::filesystem::path recordFile) : recordFile(std::move(recordFile)) {}

    void Install(const SupportConfig& config) override;
    bool IsInstalled() const override { return installed; }
    void ShowFAQs(const nlohmann::ordered_json& options) override { Open("faqs", options); }
    void ShowConversation(const nlohmann::ordered_json& options) override { Open("conversation", options); }

    const std::filesystem::path& RecordFile() const { return recordFile; }

private:
    void Open(const char* screen, const nlohmann::ordered_json& options);

    std::filesystem::path recordFile;
    bool installed = false;
};

}  // namespace kits
