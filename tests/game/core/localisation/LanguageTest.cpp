// The text table: reading CSV tables, finding them, and the forms a lookup takes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "GameTest.h"
#include "game/core/hub/App.h"
#include "game/core/localisation/Language.h"

namespace {

// Copies the table into an ordered map, so that it can be compared with the literal rows of a case
// whatever order the table itself iterates in.
std::map<std::string, std::string> Sorted(const Language::Table& table) {
    return {table.begin(), table.end()};
}

}  // namespace

// ReadRows reports in three ways at once: the rows go into the table, the return value says
// whether the whole text was read, and the error text is filled only when it was not.
TEST(LanguageRows, ReadsTablesTheWayRfc4180WritesThem) {
    using Rows = std::map<std::string, std::string>;
    const struct {
        const char* name;
        const char* csv;
        Rows rows;
        // True when the text must be read to its end; the same flag is the expected return value
        // and says whether the error must stay empty.
        bool whole;
    } cases[] = {
        {"quoted comma", "KEY,VALUE\ngreet,\"Hello, you\"\n", {{"greet", "Hello, you"}}, true},
        {"doubled quote", "KEY,VALUE\nq,\"say \"\"hi\"\"\"\n", {{"q", "say \"hi\""}}, true},
        {"line break in quotes",
         "KEY,VALUE\nm,\"one\ntwo\"\nok,OK\n",
         {{"m", "one\ntwo"}, {"ok", "OK"}},
         true},
        {"extra columns around", "ID,KEY,NOTE,VALUE,X\n1,ok,n,OK,x\n", {{"ok", "OK"}}, true},
        {"VALUE before KEY", "VALUE,KEY\nOK,ok\n", {{"ok", "OK"}}, true},
        {"CRLF line ends", "KEY,VALUE\r\nok,OK\r\nyes,Yes\r\n", {{"ok", "OK"}, {"yes", "Yes"}}, true},
        {"byte-order mark", "\xEF\xBB\xBFKEY,VALUE\nok,OK\n", {{"ok", "OK"}}, true},
        {"no final line end", "KEY,VALUE\nok,OK", {{"ok", "OK"}}, true},
        {"markup and places", "KEY,VALUE\nb,<b>{0}</b>\n", {{"b", "<b>{0}</b>"}}, true},
        {"empty key skipped", "KEY,VALUE\n,orphan\nok,OK\n", {{"ok", "OK"}}, true},
        {"blank lines skipped", "VALUE,KEY\n\nOK,ok\n\n", {{"ok", "OK"}}, true},
        {"empty value kept", "KEY,VALUE\nblank,\n", {{"blank", ""}}, true},
        {"first of a key wins", "KEY,VALUE\nok,first\nok,second\n", {{"ok", "first"}}, true},
        {"keys are case-sensitive", "KEY,VALUE\nok,a\nOK,b\n", {{"ok", "a"}, {"OK", "b"}}, true},
        {"empty text", "", {}, true},
        {"malformed row ends the reading", "KEY,VALUE\nok,OK\nbad,x\"y\nyes,Yes\n", {{"ok", "OK"}}, false},
        {"unclosed quote", "KEY,VALUE\nok,OK\nbad,\"open\nyes,Yes\n", {{"ok", "OK"}}, false},
        {"row without its VALUE", "KEY,VALUE\nok,OK\nno\n", {{"ok", "OK"}}, false},
        {"no KEY column", "NAME,VALUE\nok,OK\n", {}, false},
    };
    for (const auto& c : cases) {
        // A new table and error for each case, so that no row or message of an earlier case can
        // satisfy a later one.
        Language::Table table;
        std::string error;
        EXPECT_EQ(Language::ReadRows(c.csv, table, &error), c.whole) << c.name;
        // The rows are compared after a failed reading too, because those before the fault stay:
        // in the case with bad,x"y the row "ok" is kept, while "yes", which comes after the bad
        // row, is not.
        EXPECT_EQ(Sorted(table), c.rows) << c.name;
        EXPECT_EQ(error.empty(), c.whole) << c.name << ": " << error;
    }
}

class LanguageTest : public GameTest {
protected:
    // Registers the component with App, so that App::T and App::HasTextKey look in the same object
    // that the test loads through the language pointer. No table is loaded yet, which is a state
    // of its own.
    Language& NewLanguage() {
        language = engine::GameObject::Create("CoreInstance")->AddComponent<Language>();
        App::_language = language;
        return *language;
    }
    // A table in the persistent languages folder, as a content download leaves it.
    void WriteTable(const std::string& name, const std::string& csv) {
        // A failed ASSERT returns only from this helper; the calling test is marked as failed but
        // runs on.
        ASSERT_TRUE(App::SaveText(name, {"Data", "Languages"}, csv));
    }

    // Null until NewLanguage is called, so a test must call that before it uses the pointer.
    Language* language = nullptr;
};

// The form of the answer tells the states apart: two stars before the key without a text service,
// the bare key before a load, and one star once a table is loaded that lacks the key.
TEST_F(LanguageTest, MissingKeysShowWhatIsMissing) {
    EXPECT_EQ(App::T("abc"), "**abc") << "no text service";
    EXPECT_FALSE(App::HasTextKey("ok"));

    NewLanguage();
    EXPECT_EQ(App::T("abc"), "abc") << "before the first load";
    EXPECT_FALSE(App::HasTextKey("abc"));

    WriteTable("t", "KEY,VALUE\nok,Fine\nblank,\n");
    ASSERT_TRUE(language->LoadCSV("t"));
    EXPECT_EQ(App::T("ok"), "Fine");
    // An empty value counts as a text that was found: it shows as nothing, without the star of a
    // missing key, and HasTextKey reports it.
    EXPECT_EQ(App::T("blank"), "");
    EXPECT_TRUE(App::HasTextKey("blank"));
    EXPECT_EQ(App::T("abc"), "*abc");
    EXPECT_EQ(App::T("Ok"), "*Ok");
    EXPECT_FALSE(App::HasTextKey("abc"));
    // The loaded table has no such row, yet no star appears, because the lookup falls back on a
    // built-in text before it marks a key as missing.
    EXPECT_EQ(App::T("newVersion"), "New Version!");
    EXPECT_EQ(App::T("newVersionBody"), "Please update the game");
    EXPECT_FALSE(App::HasTextKey("newVersion")) << "the built-in texts are no table keys";
}

TEST_F(LanguageTest, ReloadingReplacesTheTableAndFallsBackToEnglish) {
    NewLanguage();
    WriteTable("first", "KEY,VALUE\nold,Old\nok,OK\n");
    WriteTable("en", "KEY,VALUE\nok,English OK\n");
    ASSERT_TRUE(language->LoadCSV("first"));
    EXPECT_EQ(language->locale, "first");

    // No table has this name, so the load goes on to "en" and still returns true. Only locale
    // tells the caller which table was really taken.
    ASSERT_TRUE(language->LoadCSV("nowhere"));
    EXPECT_EQ(language->locale, "en");
    EXPECT_EQ(App::T("ok"), "English OK");
    EXPECT_EQ(App::T("old"), "*old") << "the previous table is dropped";

    ASSERT_TRUE(language->LoadCSV("../en")) << "a name that leaves the folder is never read";
    EXPECT_EQ(language->locale, "en");

    // With the English table gone as well, neither the name nor the fallback can be found, and
    // only then does LoadCSV return false.
    ASSERT_TRUE(App::DeleteFile("en", {"Data", "Languages"}));
    EXPECT_FALSE(language->LoadCSV("nowhere"));
    EXPECT_EQ(language->locale, "en");
    // The optional must hold a table before the next line looks into it. An empty table differs
    // from none at all: a lookup now gives "*ok", where before the first load it would give "ok".
    ASSERT_TRUE(language->keys.has_value()) << "loaded, but empty";
    EXPECT_TRUE(language->keys->empty());
    EXPECT_EQ(App::T("ok"), "*ok");
    EXPECT_EQ(App::T("newVersion"), "New Version!");
}

TEST_F(LanguageTest, AMalformedTableKeepsTheRowsBeforeTheFault) {
    NewLanguage();
    WriteTable("broken", "KEY,VALUE\nok,OK\nbad,\"open\nyes,Yes\n");
    // A fault inside the table does not fail the load: LoadCSV returns true although ReadRows
    // calls the same text not whole. The open quote takes in the rest of the text, so the row
    // "yes" is lost with it.
    EXPECT_TRUE(language->LoadCSV("broken"));
    EXPECT_EQ(App::T("ok"), "OK");
    EXPECT_EQ(App::T("yes"), "*yes");
}

TEST_F(LanguageTest, TheBuiltInTableHasTheGamesKeys) {
    NewLanguage();
    ASSERT_TRUE(App::LoadLanguage());
    EXPECT_EQ(language->locale, "MV-InGame - EN");
    // Keys that must be rows of the shipped table itself. For newVersion and newVersionBody this
    // asks more than a visible text, since their built-in texts do not count for HasTextKey.
    for (const char* key : {"daySingular",
                            "dayPlural",
                            "dayLower",
                            "days",
                            "hour",
                            "hours",
                            "min",
                            "mins",
                            "sec",
                            "secs",
                            "appConnectingServer",
                            "ok",
                            "yes",
                            "no",
                            "error",
                            "process_error",
                            "networkError",
                            "unableToConnect",
                            "VERSION",
                            "newVersion",
                            "newVersionBody",
                            "notify_lives",
                            "notify_livesBody",
                            "notify_remainder",
                            "notify_remainderBody",
                            "pronouns.female.she",
                            "pronouns.female.her",
                            "pronouns.female.hers",
                            "pronouns.female.her_p",
                            "pronouns.male.she",
                            "pronouns.male.her",
                            "pronouns.male.hers",
                            "pronouns.male.her_p"}) {
        // Needed beside the check for an empty text: a missing key would show as the key with a
        // star, which is not empty and would pass the next line.
        EXPECT_TRUE(App::HasTextKey(key)) << key;
        EXPECT_NE(App::T(key), "") << key;
    }
    // The pronoun keys are named after the female forms in both sets, so the male entry for "her"
    // holds "him".
    EXPECT_EQ(App::T("pronouns.male.her"), "him");
}

TEST_F(LanguageTest, TheResourceLookupComesBeforeAPersistentCopy) {
    NewLanguage();
    // The persistent copy has the very name that LoadLanguage asks for. If it were read first,
    // "ok" would show "Stale copy" instead of the built-in "OK".
    WriteTable("MV-InGame - EN", "KEY,VALUE\nok,Stale copy\n");
    ASSERT_TRUE(App::LoadLanguage());
    EXPECT_EQ(App::T("ok"), "OK") << "newer tables arrive in content packages, which the lookup asks first";
}
