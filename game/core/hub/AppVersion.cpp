// App: the version texts of the launch screen, the settings and the save game.
#include <cctype>

#include "engine/resources/Resources.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/ports/OnlineAccount.h"
#include "game/core/ports/Port.h"
#include "game/core/settings/Version.h"

namespace {

// The build's number, a text resource that the build writes; none in a build without one.
constexpr std::string_view kBuildResource = "app_build";

}  // namespace

std::string App::getVersionString(bool newLine) {
    std::string version = "v";
    version.append(ApplicationVersion).append("a100");
    if (const auto build = engine::Resources::LoadText(kBuildResource))
        version.append(newLine ? "\nR " : " R ").append(*build);
    return version;
}

std::string App::getVersionFullString(bool newLine) {
    return std::string(Core::Util::Trim(getVersionString(newLine))) + " " +
           Port<OnlineAccount>::Get().DatabaseEnv();
}

std::string App::VersionToNumber() {
    return VersionToNumber(ApplicationVersion);
}

std::string App::VersionToNumber(std::string_view versionText) {
    constexpr std::size_t kDigits = 3;
    std::string number;
    for (const char c : versionText) {
        if (number.size() == kDigits) break;
        if (std::isdigit(static_cast<unsigned char>(c))) number += c;
    }
    number.resize(kDigits, '0');
    return number;
}
