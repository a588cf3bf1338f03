#pragma once
// DailyPrizes: the calendar of daily login prizes, one list of items per day, claimed one
// day after another, at most once per UTC day, starting over after the seventh day or the
// calendar's last. Start-up adds it to the core object; the calendar loads on first use
// from "Data/dailyPrizes.dat" (save-file cipher form), else starts from the built-in
// "Data/dailyPrizes", whose first prize is due the next UTC day.
// Remote configuration ("dailyPrizes", LoadRemote) may switch the feature off or replace
// the prizes of the first days; the stored calendar keeps its own length.
// A claim reveals the prizes in the reward overlay and credits them when it closes
// ("REWARDNEWDAY"); while that overlay is up further claims are ignored, so a prize is
// never paid twice. Every other end of a claim runs its callback, so a caller waiting for
// it (PopupDailyPrize) always closes.
//   {"creationTS": 1700006400, "lastClaimTS": 1700006400, "daysClaimed": 0, "days": [[...], ...]}
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/records/RecordFields.h"
#include "game/core/save/GameItem.h"
#include "game/rewards/RewardClaim.h"

class DailyPrizes : public engine::Component {
public:
    using Day = std::vector<GameItem>;

    static constexpr std::string_view FileName = "dailyPrizes.dat";
    static constexpr std::string_view BuiltInCalendar = "Data/dailyPrizes";
    static constexpr float RevealTimeout = 0.75f;
    static constexpr int MaxDays = 7;  // the index starts over after the seventh claim

    struct Data {
        std::int64_t creationTS = 0;   // 00:00 UTC of the creation day, epoch seconds
        std::int64_t lastClaimTS = 0;  // 00:00 UTC of the last claim's day
        std::int32_t daysClaimed = 0;  // the next day to claim, from 0
        std::optional<std::vector<Day>> days;
    };

    // The remote "dailyPrizes" value; only these two members are read from it.
    struct DataExtended {
        bool enabled = true;
        std::optional<std::vector<Day>> days;
    };

    std::optional<Data> data;                // the stored calendar, once loaded
    std::optional<DataExtended> dataRemote;  // a usable remote value, when one came

    void Load();  // the stored calendar, else a new one
    void NewDailyPrizes();
    void Save();  // a failed write is passed over
    void LoadRemote(const std::string& json);

    std::vector<Day> Prizes();  // the stored days, the first ones replaced by the remote days
    int DaysClaimed();
    static std::int64_t Today();  // 00:00 UTC of the device's date, epoch seconds
    bool CanBeClaimed();
    void Claim(std::function<void()> onClaimed);
    bool IsClaiming() const { return static_cast<bool>(claimOverlay); }  // its overlay is up
    static void RemoveInvalidPrizes(Day& list);

    // Makes the next prize due at once: the last claim goes back to 0.
    void DebugReset();

private:
    void EnsureLoaded();
    void Claimed(const Day& prizes);  // the overlay closed: credit, advance, save
    engine::Ref<RewardClaim> claimOverlay;
};

template <>
struct records::FieldTable<DailyPrizes::Data> {
    static constexpr auto fields =
        std::tuple{records::Field("creationTS", &DailyPrizes::Data::creationTS),
                   records::Field("lastClaimTS", &DailyPrizes::Data::lastClaimTS),
                   records::WholeNumber("daysClaimed", &DailyPrizes::Data::daysClaimed),
                   records::Field("days", &DailyPrizes::Data::days)};
};
