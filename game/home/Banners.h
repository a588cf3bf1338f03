#pragma once
// Banners: the promotional banners of the home screen. The configuration in use is the
// remote one (key "banners") when it holds a usable banner, else the built-in resource
// "banners/banners":
//   {"banners": [{"img": "winter_lodge", "anchor": "season_2", "enabled": true,
//                 "start": 0, "end": 0, "url": "", "url_android": "", "url_ios": ""}]}
// A banner's picture is "banners/" + img, so an img that is not a plain name (a "/", "\",
// ".." or NUL in it) drops the banner; the remote configuration also drops banners without
// img. Static, main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Banners {
public:
    Banners() = delete;

    struct Banner {
        std::string img;
        std::string url;
        std::string url_android;
        std::string url_ios;  // carried, not used
        bool enabled = true;
        std::int64_t start = 0;  // Unix seconds; 0: no start
        std::int64_t end = 0;    // Unix seconds; 0: no end
        std::string anchor;
    };

    struct BannersConfig {
        std::vector<Banner> banners;  // display order
    };

    static inline std::optional<BannersConfig> config;  // none: the built-in file next time

    // The remote configuration's text; one that does not parse or holds no usable banner
    // leaves the built-in banners in use.
    static void LoadRemote(std::string_view json);
    // Reads the built-in resource; a failure leaves the configuration as it was.
    static void Initialize();
    // The banners to show now, in configuration order: enabled ones inside their time
    // window, and timed ones only while the device clock is trusted.
    static std::vector<Banner> GetBanners();

    // The banners of a configuration text whose img is empty or a plain name; none when it
    // does not parse or has no "banners" array.
    static std::optional<BannersConfig> Parse(std::string_view json);
};
