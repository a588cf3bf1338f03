// The version texts, with and without the build's number, and the version as three digits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameTest.h"
#include "engine/resources/Resources.h"
#include "game/core/hub/App.h"
#include "game/core/settings/Version.h"

class AppVersionTest : public GameTest {
protected:
    // A resource root of the test's own, holding only the build text when one is given.
    void BuildText(const std::optional<std::string>& text) {
        // The counter gives every call a fresh folder, so a build text written for an earlier case
        // cannot be found by a later one.
        const auto root = engine.Folder() / ("resources" + std::to_string(roots++));
        std::filesystem::create_directories(root);
        if (text) std::ofstream(root / "app_build.txt", std::ios::binary) << *text;
        engine::Resources::SetRoot(root);
    }

    // The part every expected line starts with. It is built from ApplicationVersion, so a new
    // version number needs no change here.
    const std::string version = "v" + std::string(ApplicationVersion) + "a100";
    int roots = 0;
};

TEST_F(AppVersionTest, TheBuildLineFollowsTheVersionWhenTheBuildTextExists) {
    // The build text is appended as it stands, so "317\n" keeps its line end in the short and
    // two-line forms. The full form drops it, because " DB_Prod" has to follow on the same line.
    // Without a build text the whole " R " part is left out.
    const struct {
        std::optional<std::string> build;
        std::string shortLine, twoLines, full;
    } cases[] = {
        {std::nullopt, version, version, version + " DB_Prod"},
        {"317", version + " R 317", version + "\nR 317", version + " R 317 DB_Prod"},
        {"317\n", version + " R 317\n", version + "\nR 317\n", version + " R 317 DB_Prod"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.build.value_or("(none)"));
        BuildText(c.build);
        EXPECT_EQ(App::getVersionString(false), c.shortLine);
        EXPECT_EQ(App::getVersionString(true), c.twoLines);
        EXPECT_EQ(App::getVersionFullString(false), c.full);
    }
    // Relies on the loop's last case, whose root with "317\n" is still set: the break before R
    // stays and the one after the number goes.
    EXPECT_EQ(App::getVersionFullString(true), version + "\nR 317 DB_Prod");
}

TEST_F(AppVersionTest, TheBuiltInResourcesCarryTheBuildNumberWhenTheBuildKnowsOne) {
    const auto build = engine::Resources::LoadText("app_build");
    // The skip leaves the test here, so the lines below may dereference the text.
    if (!build) GTEST_SKIP() << "built without a build number";
    EXPECT_FALSE(build->empty());
    EXPECT_EQ(build->find_first_of(" \r\n"), std::string::npos) << "one bare number";
    EXPECT_EQ(App::getVersionString(false), version + " R " + *build);
}

TEST_F(AppVersionTest, VersionToNumberTakesTheFirstThreeDigitsPaddedWithZeros) {
    // Digits are taken one by one, not per piece: 10.3.7 gives 1, 0 and 3. Other characters are
    // passed over, and missing digits are filled with zeros on the right, so 2.5 becomes 250.
    const struct {
        const char* version;
        const char* number;
    } cases[] = {{"1.4.2", "142"},   {"2.5", "250"}, {"10.3.7", "103"}, {"3", "300"},
                 {"1.2.3.4", "123"}, {"", "000"},    {"v2-beta", "200"}};
    for (const auto& c : cases) EXPECT_EQ(App::VersionToNumber(c.version), c.number) << c.version;
    EXPECT_EQ(App::VersionToNumber(), App::VersionToNumber(ApplicationVersion));
}
