/*
 * Holds a prize calendar, decides whether a day is due and pays it out. Most entry points go
 * through EnsureLoaded, which reads the encrypted file once or builds and saves a new calendar.
 * Claim checks the date, picks the day at daysClaimed from the remote days or the stored ones, and
 * shows the overlay; its callback reaches Claimed, which credits the items, moves the index on and
 * saves. The overlay reference doubles as the lock against a second claim, so it has to be cleared
 * there.
 */
#include "game/rewards/DailyPrizes.h"

#include <algorithm>
#include <chrono>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentType.h"
#include "game/core/files/Encrypter.h"
#include "game/core/files/LocalFiles.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/settings/Settings.h"
#include "game/core/time/NetworkTime.h"
#include "game/online/Analytics.h"
#include "game/rewards/RewardClaim.h"

static const engine::ComponentRegistration<DailyPrizes> registration("DailyPrizes");

namespace {

using Json = records::Json;

// The caller chooses the nesting limit, since a player's file and built-in content have different
// ones. Unreadable text is logged and comes back as no calendar.
std::optional<DailyPrizes::Data> ReadCalendar(std::string_view plain, int maxDepth) {
    auto calendar = records::ReadText<DailyPrizes::Data>(plain, maxDepth);
    if (!calendar) {
        engine::log::Debug("daily-prize calendar unreadable: " + calendar.error());
        return std::nullopt;
    }
    return std::move(calendar).value();
}

// A null day reads as an empty one: both are dropped alike.
std::optional<DailyPrizes::DataExtended> ReadRemote(std::string_view text) {
    const auto json = records::Parse(text);
    if (!json || !json.value().is_object()) return std::nullopt;
    DailyPrizes::DataExtended remote;
    const auto enabled = records::ReadMember<bool>(json.value(), "enabled");
    if (!enabled) return std::nullopt;
    // A missing or null switch counts as on; only a value of the wrong type rejects the text.
    remote.enabled = enabled.value().value_or(true);
    const auto days = json.value().find("days");
    // No days is still a usable value: {"enabled": false} must get through to switch the feature
    // off.
    if (days == json.value().end() || days->is_null()) return remote;
    if (!days->is_array()) return std::nullopt;
    remote.days.emplace();
    for (const Json& day : *days) {
        if (day.is_null()) {
            remote.days->emplace_back();
            continue;
        }
        auto prizes = records::ReadValue<DailyPrizes::Day>(day);
        // One unreadable day rejects the whole value, so a half-read list never replaces prizes.
        if (!prizes) return std::nullopt;
        remote.days->push_back(std::move(prizes).value());
    }
    return remote;
}

}  // namespace

void DailyPrizes::EnsureLoaded() {
    if (!data) Load();
}

// Any failure to read, decipher or parse leaves data unset, and the last line then starts a new
// calendar.
void DailyPrizes::Load() {
    const auto file = LocalFiles::Read(FileName);
    if (file.status == engine::files::ReadStatus::Read) {
        const auto plain = Encrypter::DecryptRijndael(file.bytes, Settings::Current().savePassPhrase);
        if (plain && !plain->empty()) data = ReadCalendar(*plain, engine::PlayerFileDepth);
        // Kept for whoever can read it; a new calendar takes its place.
        if (!data) LocalFiles::MoveAside(FileName, LocalFiles::DataFolder);
    }
    if (!data) NewDailyPrizes();
}

void DailyPrizes::NewDailyPrizes() {
    Data calendar;
    // Without readable built-in text the days stay unset, and CanBeClaimed then answers false.
    if (const auto text = engine::Resources::LoadText(BuiltInCalendar)) {
        if (auto builtIn = ReadCalendar(*text, engine::ContentDepth))
            calendar.days = std::move(builtIn->days);
    }
    calendar.creationTS = Today();
    calendar.lastClaimTS = calendar.creationTS;
    calendar.daysClaimed = 0;
    data = std::move(calendar);
    Save();
}

void DailyPrizes::Save() {
    if (!data) return;
    // Invalid UTF-8 is written as the replacement character; the default handler would throw here.
    const std::string plain = records::Write(*data).dump(-1, ' ', false, Json::error_handler_t::replace);
    const auto cipherText = Encrypter::EncryptRijndael(plain, Settings::Current().savePassPhrase);
    if (!cipherText || !LocalFiles::Write(FileName, *cipherText))
        engine::log::Warning("cannot store the daily-prize calendar");
}

void DailyPrizes::LoadRemote(const std::string& json) {
    // An unreadable value leaves the earlier remote value in place.
    if (auto parsed = ReadRemote(json)) dataRemote = std::move(parsed);
    // A disabled value is kept, not dropped, because CanBeClaimed looks for it to refuse claims.
    if (!dataRemote || !dataRemote->enabled) return;
    if (dataRemote->days) {
        auto& days = *dataRemote->days;
        for (auto day = days.rbegin(); day != days.rend(); ++day) RemoveInvalidPrizes(*day);
        // Later days move up over the dropped ones: days A, empty, C become A, C, and C then
        // stands for the second day.
        std::erase_if(days, [](const Day& day) { return day.empty(); });
    }
    // With no day left the stored calendar applies alone.
    if (!dataRemote->days || dataRemote->days->empty()) dataRemote.reset();
}

std::vector<DailyPrizes::Day> DailyPrizes::Prizes() {
    EnsureLoaded();
    std::vector<Day> days = data && data->days ? *data->days : std::vector<Day>();
    if (dataRemote && dataRemote->days) {
        // The shorter list sets the limit: with 7 stored days, 3 remote days replace the first 3,
        // and 10 remote days replace just 7.
        const std::size_t replaced = std::min(days.size(), dataRemote->days->size());
        std::copy_n(dataRemote->days->begin(), replaced, days.begin());
    }
    return days;
}

int DailyPrizes::DaysClaimed() {
    EnsureLoaded();
    return data ? data->daysClaimed : 0;
}

std::int64_t DailyPrizes::Today() {
    // Rounds down to midnight: 1700050000 becomes 1700006400.
    const auto day = std::chrono::floor<std::chrono::days>(NetworkTime::NowDateTime());
    return std::chrono::duration_cast<std::chrono::seconds>(day.time_since_epoch()).count();
}

bool DailyPrizes::CanBeClaimed() {
    EnsureLoaded();
    if (!data || !data->days) return false;
    if (dataRemote && !dataRemote->enabled) return false;
    // A claim stamped 1700006400 makes the next one due after 1700092800. The difference must be
    // below zero, so the exact second of midnight is still too early.
    return NetworkTime::SecondsTo(data->lastClaimTS + 86400, nullptr, false, false, true) < 0;
}

void DailyPrizes::Claim(std::function<void()> onClaimed) {
    if (IsClaiming()) return;  // the overlay's close pays this day once
    // Holds onClaimed by reference, so it may be used only before the callback is moved into the
    // overlay's handler below.
    const auto finish = [&onClaimed] {
        if (onClaimed) onClaimed();
    };
    if (!CanBeClaimed()) return finish();
    const int index = data->daysClaimed;
    const std::size_t length = data->days->size();
    // The index comes from a stored file and is checked before it selects a day.
    if (index < 0 || static_cast<std::size_t>(index) >= length) return finish();
    Day prizes;
    if (dataRemote && dataRemote->days && static_cast<std::size_t>(index) < dataRemote->days->size()) {
        prizes = (*dataRemote->days)[index];
    } else {
        // Remote days were filtered when they were loaded; a stored day is filtered here, in the
        // calendar itself.
        RemoveInvalidPrizes((*data->days)[index]);
        prizes = (*data->days)[index];
    }
    if (prizes.empty()) return finish();
    // The calendar advances only here, so a claim made meanwhile would pay the day again.
    claimOverlay = RewardClaim::Show(
        prizes,
        [self = engine::Ref<DailyPrizes>(this), prizes, onClaimed = std::move(onClaimed)] {
            // The component may be gone when the overlay closes; the caller's callback runs either
            // way.
            if (self) self->Claimed(prizes);
            if (onClaimed) onClaimed();
        },
        RevealTimeout, true, 0);
}

void DailyPrizes::Claimed(const Day& prizes) {
    // Cleared first, so IsClaiming is false again even when the function returns early.
    claimOverlay = nullptr;
    if (::Game* game = App::Game()) {
        for (const GameItem& prize : prizes) game->ItemAdd(prize, Analytics::ISOURCE_NEWDAY);
        game->Save(false, true);
    }
    if (!data) return;
    const std::size_t days = data->days ? data->days->size() : 0;
    ++data->daysClaimed;
    // With 7 days, claiming index 6 makes the count 7 and returns it to 0; a 5-day calendar starts
    // over after index 4.
    if (static_cast<std::size_t>(data->daysClaimed) >= days || data->daysClaimed >= MaxDays)
        data->daysClaimed = 0;
    data->lastClaimTS = Today();
    Save();
}

void DailyPrizes::RemoveInvalidPrizes(Day& list) {
    // Walking from the back means an erase shifts only entries already checked.
    for (auto at = list.size(); at-- > 0;) {
        if (!list[at].IsValid() || list[at].quantity <= 0)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

void DailyPrizes::DebugReset() {
    EnsureLoaded();
    if (!data) return;
    // Zero puts the due time one day after the epoch, long past. The day index stays as it is.
    data->lastClaimTS = 0;
    Save();
}
