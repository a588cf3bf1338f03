#include "game/rewards/DailyPrizes.h"

#include <nlohmann/json.hpp>

#include "engine/files/JsonText.h"
#include "engine/log/Log.h"
#include "game/core/files/Encrypter.h"
#include "game/core/files/LocalFiles.h"
#include "game/core/hub/App.h"
#include "game/core/settings/Settings.h"

void DailyPrizes::DebugReset() {
    const std::string& passPhrase = Settings::Current().savePassPhrase;
    const auto stored = LocalFiles::Read(FileName);
    const auto plain = stored.status == engine::files::ReadStatus::Read
                           ? Encrypter::DecryptRijndael(stored.bytes, passPhrase)
                           : std::nullopt;
    if (!plain) return;
    auto calendar =
        engine::ParseJson<nlohmann::ordered_json>(*plain, engine::PlayerFileDepth).value_or(nullptr);
    if (!calendar.is_object()) return;
    calendar["lastClaimTS"] = 0;
    const auto cipherText = Encrypter::EncryptRijndael(
        calendar.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), passPhrase);
    if (!cipherText || !LocalFiles::Write(FileName, *cipherText))
        engine::log::Warning("cannot store the daily-prize calendar");
}
