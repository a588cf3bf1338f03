#pragma once
// Build settings: the game's secrets and the addresses of the makers' services, all in
// this one home. Each field below carries its shipped default; a settings file and then
// the environment may replace any of them (Settings::Current). The platform layers never
// read these: start-up hands each layer its values through that layer's own setters.
// Nothing logs a value of a setting, only its name.
//
// Adding a setting: a field here with its shipped default, and one row in the table of
// Settings.cpp (its name in the settings file and its environment variable).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct Settings {
    // The embedded stand-in of the time service answers this address itself, so that the
    // game runs without the makers' servers (TimeServiceStandIn).
    static constexpr std::string_view StandInTimeService = "https://time.marivane.invalid";
    // The same for the name filter (NameFilterStandIn).
    static constexpr std::string_view StandInNameFilter = "https://names.marivane.invalid";

    // Every enciphered file of the player depends on this phrase: never change it.
    std::string savePassPhrase = "4i9Y6kDyv3DWPfU72sK3UU8LP4S2g75S";
    // Downloaded episode scripts: AES-256 key (32 characters) and IV (16 characters), as
    // the content pipeline enciphers them, and the script service's access token.
    std::string scriptKey = "=aYq+p5YWk=yvJz5D*g?98^O6O&1vUzw";
    std::string scriptIv = "0tlzv21a52iwue5z";
    std::string scriptToken = "UgGuo4oyStiKIvVOEIfcRjKwARzLd2gIE9SarFvL";

    // Both default to the build's own content-storage folder as a file:// address (the
    // build packs content/ there), so a fresh build downloads its packages with no network.
    static std::string BuildContentStorage();
    std::string contentStorage = BuildContentStorage();
    std::string contentStorageDevelopment = BuildContentStorage();
    std::string timeService{StandInTimeService};
    std::string scriptService = "https://scripts.marivane.invalid";  // its token goes over https only
    std::string versionCheck = "https://version.marivane.invalid/checkGameVersion";  // the whole address
    std::string nameFilter{StandInNameFilter};
    // The backend's realtime database; empty opens none, so nothing is read or written.
    std::string databaseAddress = "https://marivane-prod.database.marivane.invalid";
    // The makers' legal pages, opened from the consent popups and the settings.
    std::string termsOfServicePage = "https://www.marivane.invalid/terms-of-service";
    std::string privacyPolicyPage = "https://www.marivane.invalid/privacy-policy/";
    std::string makersWebSite = "https://www.marivane.invalid";
    // What the share action shares, unless the remote configuration names another link.
    std::string shareAppLink = "https://www.marivane.invalid/play";

    // The makers' accounts with the ad mediation and the social network. The stand-in kits
    // take any value; these hold the place of the real account's.
    std::string adsSdkKey = "stand-in-sdk-key";
    std::string adsInterstitialUnit = "stand-in-interstitial";
    std::string adsRewardedUnit = "stand-in-rewarded";
    std::string socialAppId = "stand-in-app-id";
    std::string socialClientToken = "stand-in-client-token";
    // The attribution kit's developer key (a secret of the makers' account).
    std::string attributionDevKey = "stand-in-dev-key";

    // Where overrides come from. The defaults read the real environment and the file it
    // names in MARIVANE_SETTINGS_FILE, else $XDG_CONFIG_HOME/marivane/settings.json.
    struct Sources {
        std::optional<std::filesystem::path> file;            // a JSON object: name -> text
        std::function<const char*(const char*)> environment;  // MARIVANE_<NAME>, e.g. MARIVANE_TIME_SERVICE
        static Sources Process();
    };

    // The shipped defaults, then the file's values, then the environment's.
    static Settings Load(const Sources& sources);
    // Loaded from Sources::Process() on first use.
    static const Settings& Current();
    // Puts other values in place (tests, tools); the test reset goes back to loading.
    static void Replace(Settings settings);
};
