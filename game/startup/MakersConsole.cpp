#include "game/startup/MakersConsole.h"

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/time/NetworkTime.h"
#include "kits/backend/StandInBackend.h"

namespace {

using Json = nlohmann::ordered_json;

// Key -> JSON text, in the forms the owners read.
const Json& SampleValues() {
    // Built on the first call and then shared. The braces follow nlohmann/json's rule: a list
    // whose elements are all pairs starting with a string becomes an object, any other list an
    // array. So {{"key", "gems"}, {"quantity", 25}} is one gift object, and the extra braces
    // around it in "Gifts" make an array of one; dropping them would turn the list into a bare
    // object.
    static const Json values = {
        {"specialOffer", Json{{"shopItems",
                               {{"special_welcome",
                                 {{"name", "welcome"},
                                  {"prefab", "special_welcome"},
                                  {"duration", 86400},
                                  {"discount", "50%"},
                                  {"content",
                                   {{{"key", "gems"}, {"quantity", 200}},
                                    {{"key", "lives"}, {"quantity", 5}},
                                    {{"key", "lives_infinite"}, {"quantity", 60}}}}}}}},
                              {"inapps", Json::array()}}
                             .dump()},
        {"seasonalGift", Json{{"Key", "winter_welcome"},
                              {"Prefab", "PopupSummerGift"},
                              {"StartTS", ""},
                              {"EndTS", ""},
                              {"Gifts", {{{"key", "gems"}, {"quantity", 25}}}}}
                             .dump()},
        {"homeRewardedAd",
         Json{
             {"enabled", true},
             {"profiles", {{{"id", "default"}, {"condition", ""}, {"cooldown", 3600}, {"gems", {5, 5, 10}}}}}}
             .dump()},
        {"dailyPrizes", Json{{"enabled", true},
                             {"days",
                              {{{{"key", "gems"}, {"quantity", 10}}},
                               {{{"key", "lives"}, {"quantity", 2}}},
                               {{{"key", "gems"}, {"quantity", 15}}},
                               {{{"key", "lives"}, {"quantity", 3}}},
                               {{{"key", "gems"}, {"quantity", 20}}},
                               {{{"key", "lives_infinite"}, {"quantity", 30}}},
                               {{{"key", "gems"}, {"quantity", 50}}}}}}
                            .dump()},
        {"banners", Json{{"banners",
                          {{{"img", "winter_lodge"},
                            {"url", ""},
                            {"url_android", ""},
                            {"url_ios", ""},
                            {"enabled", true},
                            {"start", 0},
                            {"end", 0},
                            {"anchor", "season_2"}}}}}
                        .dump()},
        {"closet", Json{{"marivane_1", {{"closetPrices", {{"daywear.2", 12}, {"shoes.2", 8}}}}}}.dump()},
    };
    return values;
}

}  // namespace

namespace MakersConsole {

void Prepare(kits::StandInBackend& backend) {
    WriteSampleRemoteValues(backend);
    // The handler keeps a reference to the backend, so the backend must live as long as the
    // handler can be called.
    backend.GetAuth().SetAccountCreatedHandler(
        [&backend](const std::string& userId) { SendWelcomeMessage(backend, userId); });
}

bool WriteSampleRemoteValues(kits::StandInBackend& backend) {
    kits::StandInRemoteConfig& config = backend.GetRemoteConfig();
    std::error_code error;
    // A failed look at the file also returns false, so samples are not written over a file whose
    // presence is unknown.
    if (std::filesystem::exists(config.ServerFile(), error) || error) return false;
    bool written = true;
    for (const auto& [key, text] : SampleValues().items())
        written = config.SetServerValue(key, text.get<std::string>()) && written;
    return written;
}

void SendWelcomeMessage(kits::StandInBackend& backend, const std::string& userId) {
    const std::int64_t now = NetworkTime::NowTS();
    const Json message = {{"category", "welcome"},
                          {"creationTS", now},
                          {"text", {{"en", "Welcome to Marivane! Here are a few gems to start your stay."}}},
                          {"rewards", {{{"key", "gems"}, {"quantity", 10}}}},
                          {"status", 0},
                          {"uid", "welcome"}};
    // Written through the admin call because the database rules set in CoreServiceWiring give a
    // user only read and remove on their inbox. The last part of the path equals the message's
    // uid, and being fixed it makes a repeated call for the same user address the same node.
    backend.GetDatabase().AdminSet("inbox/" + userId + "/welcome", message);
}

}  // namespace MakersConsole
