#pragma once
// Game: the player's save game, one JSON tree whose leaves are all texts (wallet, progress
// in every book, wardrobe, quest counters, A/B assignments). A component of the core
// object; it loads the moment start-up adds it and lives as long as that object.
//
// The typed setters change the tree in memory only: they lower-case the key, store the
// value's text, mark the tree dirty and record the lower-cased cloud path. Nothing reaches
// the disk or the cloud until somebody calls Save, which prints the tree as compact JSON,
// enciphers it (Encrypter, the settings' save pass phrase) and replaces
// "Data/savegame.dat" atomically; one second after the last save of a burst, the paths
// recorded meanwhile go to the cloud database in one multi-path update. A refused upload
// keeps its paths for the next one; a failed write keeps the tree dirty for the next save.
//
// Loading falls back from "Data/savegame.dat" to a plain "Data/savegame.json" to the
// built-in default "Data/savegame"; a file that cannot be deciphered or parsed is kept as
// "savegame.dat.bad" before the default tree replaces it.
//
// Node and value references into the tree are good until its shape next changes (a
// member added to the same parent moves its siblings): use them at once, never keep them.
// The four player switches (music, effects, haptics, notifications) live in the
// preference table, 0 = on and -1 = off, a missing key reading as on.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/events/Event.h"

enum class ClosetSection : int;

class Game : public engine::Component {
public:
    using Json = nlohmann::ordered_json;

    static constexpr std::string_view SAVEGAME_ENCRYPTED_FILE = "savegame.dat";
    static constexpr std::string_view SAVEGAME_FILE = "savegame.json";
    static constexpr double UploadDelaySeconds = 1;

    Json Savegame;             // null until a tree was loaded
    bool dirty = false;        // a setter changed the tree since the last write
    bool isDataReady = false;  // a tree was loaded at creation
    std::map<std::string, std::string> dictToUpload;  // changed cloud paths since the last accepted upload

    static inline engine::Event<int> OnGemsChange;
    static inline engine::Event<int> OnTicketsChange;
    static inline engine::Event<bool> OnMusicChange;
    static inline engine::Event<bool> OnFxChange;
    static inline engine::Event<bool> OnNotificationsChange;
    static void CleanInstance();  // clears the five events

    // ---- Loading and saving (Game.cpp, GameSaving.cpp) ----
    bool LoadAll();  // once, at creation; later calls answer whether a tree was loaded
    bool LoadSaveGame();
    void ReloadDefault(bool triggerEvents);  // the built-in tree, written at once
    void CheckSanity(bool save);
    void OnLoaded();  // takes the remote A/B value; also after each remote fetch and a cloud restore
    // Writes the file and schedules the upload; nothing when there is no tree, or when
    // nothing changed and force is false. updateTS renews progress/"timestamp".
    void Save(bool force = false, bool updateTS = true);
    void SaveCloud();  // (re)starts the upload wait
    // Deletes both episode autosaves of every catalogue book, trying every file.
    void DeleteAutosaves();

    // ---- Typed access (GameStore.cpp); node none = the root ----
    // Missing key, a text that is no decimal integer, or a value that is no text: defaultValue.
    int GetInt(std::string_view key, Json* node = nullptr, int defaultValue = 0);
    std::string GetString(std::string_view key, Json* node = nullptr, std::string_view defaultValue = {});
    float GetFloat(std::string_view key, Json* node = nullptr);  // invariant format; 0 when unreadable
    // An empty key does nothing; an empty dictKey records no cloud path.
    void SetInt(std::string_view key, int value, Json* node = nullptr, std::string_view dictKey = {});
    void SetString(std::string_view key, std::string_view value, Json* node = nullptr,
                   std::string_view dictKey = {});
    void SetFloat(std::string_view key, float value, Json* node = nullptr, std::string_view dictKey = {});

    // Each creates its node when it is missing.
    Json& progress();
    Json& status();
    Json& library();
    Json& questprogress();
    Json& abTests();
    Json& abTestsNarrative();                 // abtests/"narrative"
    Json& GetBookNode(std::string_view book);  // library/book; an empty key gives library/"invalid"
    Json& bookCloset();                        // of the current book (App::Book)
    Json& bookClosetUnlocks();
    Json& bookClosetUsed();
    Json& bookClosetUnlocksBySeason(std::string_view season);  // library/season/"closet_unlocks"

    // ---- Progress values (GameProgress.cpp) ----
    std::string Timestamp();
    std::int64_t TimestampLong();  // 0 when empty; an unreadable text is reported to analytics
    std::string Summary();
    // Gems;tickets;games played;last book;that book's ticket-unlocked episode.
    std::string SummaryCollect();
    std::string Version();
    int Level();
    std::string CreationTS();
    std::string test_ab();

    // The wallet and progress reads the summary needs; the wallet completes them.
    int Gems();
    int Tickets();
    int GamesPlayed();
    std::string BookLast();
    int TicketEpisodesGet(std::string_view book);
    void OnInitialValuesUpdate();

    // ---- Wardrobe records and the per-book reads the catalogue needs (GameCloset.cpp) ----
    // An item's dot key: section name, ".", item; an item holding "." is its own dot key.
    static std::string ClosetItem_GetDotKey(ClosetSection section, std::string_view item);
    // The dot key as the save writes it, every "." as "@".
    static std::string ClosetItem_GetFirebaseKey(ClosetSection section, std::string_view item);
    // Owned in that book (empty: the current book): its "closet_unlocks" value is above 0.
    bool ClosetItem_Owned(ClosetSection section, std::string_view item, std::string_view season);
    // Unlocked by a reward: 2 in that book's (empty: the current book's) "closet_unlocks".
    void ClosetItem_Unlock(ClosetSection section, std::string_view item, std::string_view season);
    int PlayingEpisodeGet(std::string_view book);  // the episode the player is on; 1 by default

    // ---- Player switches (GameSwitches.cpp); every write raises its event ----
    bool Music();
    void SetMusic(bool on);
    bool Fx();
    void SetFx(bool on);
    bool Notifications();
    void SetNotifications(bool on);
    bool Haptic();  // also copied to App::hapticEnabledCache, as writing is
    void SetHaptic(bool on);
    bool RateUsPopupSeen();
    void SetRateUsPopupSeen(bool seen);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine UploadCloud();
    bool WriteFile();

    engine::RoutineId uploadWait = 0;
    engine::SubscriptionToken initialValuesSubscription = 0;
};
