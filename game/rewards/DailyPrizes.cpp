#include "game/rewards/DailyPrizes.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "game/core/hub/App.h"
#include "game/core/files/Encrypter.h"
#include "game/core/files/LocalFiles.h"
#include "game/core/settings/Settings.h"

void DailyPrizes::DebugReset() {
    const std::string& passPhrase = Settings::Current().savePassPhrase;
    const auto stored = App::LoadText(FileName, LocalFiles::DataFolder);
    const auto plain = stored ? Encrypter::DecryptRijndael(*stored, passPhrase) : std::nullopt;
    if (!plain) return;
    auto calendar = nlohmann::ordered_json::parse(*plain, nullptr, false);
    if (!calendar.is_object()) return;
    calendar["lastClaimTS"] = 0;
    const auto cipherText = Encrypter::EncryptRijndael(
        calendar.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), passPhrase);
    if (!cipherText || !App::SaveText(FileName, LocalFiles::DataFolder, *cipherText))
        engine::log::Warning("cannot store the daily-prize calendar");
}
