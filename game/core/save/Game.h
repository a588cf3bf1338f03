#pragma once
// Game: the player's save game, one JSON tree whose leaves are all texts (wallet, progress
// in every book, wardrobe, quest counters, A/B assignments). A component of the core
// object; it loads the moment start-up adds it and lives as long as that object.
// Gems and tickets announce every change through OnGemsChange and OnTicketsChange, which
// the counters on screen follow; every currency change carries a source tag for analytics.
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
// built-in default "Data/savegame"; a file that cannot be deciphered or parsed is set
// aside (LocalFiles) before the default tree replaces it, and one that is there but
// cannot be read is held: the run plays on the default tree and never writes it. A tree
// that came from no file is dirty, so the first save point (or quitting) writes it.
//
// Node and value references into the tree are good until its shape next changes (a
// member added to the same parent moves its siblings): use them at once, never keep them.
// The four player switches (music, effects, haptics, notifications) live in the
// preference table, 0 = on and -1 = off, a missing key reading as on.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "game/core/content/NarrativeCanvasParams.h"
#include "game/core/vocabulary/QuestVocabulary.h"

enum class ClosetSection : int;
struct GameItem;
class JSONObjectMarivane;

class Game : public engine::Component {
public:
    using Json = nlohmann::ordered_json;

    static constexpr std::string_view SAVEGAME_ENCRYPTED_FILE = "savegame.dat";
    static constexpr std::string_view SAVEGAME_FILE = "savegame.json";
    static constexpr double UploadDelaySeconds = 1;

    Json Savegame;                                    // null until a tree was loaded
    bool dirty = false;                               // a setter changed the tree since the last write
    bool isDataReady = false;                         // a tree was loaded at creation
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
    // Paths of an accepted upload that did not reach the cloud wait for the next upload;
    // a path recorded again meanwhile keeps its newer value.
    void KeepForNextUpload(const std::map<std::string, std::string>& paths);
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
    Json& abTestsNarrative();                  // abtests/"narrative"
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

    // ---- Gems, the paying-player flag (GameWallet.cpp) ----
    int Gems();               // status "gems"; 20 in a new save
    void SetGems(int value);  // stored as given; raises OnGemsChange
    void RefreshGems();       // raises OnGemsChange with the balance
    // Adds gems (a negative amount spends); the balance never drops below 0. With a tag,
    // analytics hears of the change as a positive amount earned or spent.
    void GemsAdd(int gems, std::string_view analyticsTag);
    // Pays a price: with enough gems, spends them, saves and calls onSucess. Short, it
    // opens the store, whose closing checks again and pays or calls onFail; when the store
    // is already open, nothing happens and neither is called. A negative price is free.
    void TryConsumeGems(int gemCost, std::string analyticsTag, std::function<void()> onSucess = {},
                        std::function<void()> onFail = {});
    // Status "payer" set, or an earlier store purchase found (which then sets it).
    bool Payer();
    void SetPayer();  // the flag can be set, never cleared
    // The store catalogue is loaded and a product's "purchased_" + id preference is not 0.
    bool FindPreviousPurchases();
    std::string TimeLastPurchase();  // Unix seconds of the last purchase, as text
    void SetTimeLastPurchase(std::string_view seconds);

    // ---- Tickets and the unlimited-ticket window (GameTickets.cpp) ----
    // Status "tickets". Missing or unreadable: the legacy preference "TAVO2_Lives", else the
    // cap; negative: the cap. A value so chosen is written back (no event).
    int Tickets();
    // A negative value is stored as 0; only a change is stored and raises OnTicketsChange.
    void SetTickets(int value);
    // Adds tickets (a negative amount spends; nothing while the unlimited window is open).
    // Dropping from the cap starts the recovery interval now. Always reported to analytics.
    void TicketsAdd(int ticketsToAdd, std::string_view analyticsTag);
    void TicketsFill();  // up to the cap when below it
    // Start of the running recovery interval, Unix seconds; 0 when none is recorded.
    std::int64_t TicketsOriginTS();
    void SetTicketsOriginTS(std::int64_t seconds);
    // End of the unlimited-ticket window, Unix seconds; now when none is recorded.
    std::int64_t InfiniteTicketsTS();
    // Stores the end, then fills the tickets (or re-announces the count at the cap).
    void SetInfiniteTicketsTS(std::int64_t seconds);
    bool InfiniteTickets();               // the window's end lies after now
    std::int64_t SecondsToFullTickets();  // 0 at the cap or in the window

    // ---- Crediting items (GameItems.cpp) ----
    // Gems, tickets, minutes of unlimited tickets (added to what is left of an open window),
    // and the wardrobe kinds shoes to daywear (a locked item in each of the item's books).
    // Other kinds credit nothing. Nothing is saved: callers save after their list.
    void ItemAdd(const GameItem& item, std::string_view analyticsTag);

    // ---- Starting values of a new player (GameStartingValues.cpp) ----
    void OnInitialValuesUpdate();  // once per run: a new player gets the remote starting values
    void SetInitialGems();         // once per install; only over the untouched balance of 20
    void SetInitialTickets();      // once per install; only over a count at the cap

    // ---- Per-book progress (GameBooks.cpp); "book" is a book key ----
    std::string PlayerNameGet(std::string_view book);  // trimmed; "" when none
    void PlayerNameSet(std::string_view book, std::string_view value);
    bool PlayedBook(std::string_view bookKey);  // a player name is stored for the book
    std::string Partner(std::string_view book);
    void PartnerSet(std::string_view book, std::string_view value);
    int PlayingEpisodeGet(std::string_view book);  // the episode the player is on; 1 by default
    void PlayingEpisodeSet(std::string_view book, int value);
    int PlayingEpisode();  // of the current book (App::Book)
    void SetPlayingEpisode(int value);
    void PlayingEpisodeBookIncrease();
    int TicketEpisodesGet(std::string_view book);              // highest episode unlocked with tickets; 1
    void TicketEpisodesSet(std::string_view book, int value);  // only ever raises it
    int SeenEpisodesGet(std::string_view book);
    void SeenEpisodesSet(std::string_view book, int value);
    std::string PlayerConfig();  // the avatar configuration text of the current book
    void SetPlayerConfig(std::string_view value);
    std::string PlayerConfigGet(std::string_view book);
    // The cast met, ids joined with ";" (read trimmed).
    std::string Characters(std::string_view book);
    void CharactersSet(std::string_view book, std::string_view text);
    // Appends ";" + character unless the stored text contains its upper-cased form (the
    // first one is stored as it is); then saves when asked, added or not.
    void CharactersAdd(std::string_view book, std::string_view character, bool saveAfterAdd);
    std::vector<std::string> CharactersList(std::string_view book);
    int GetEndOfChapterClaimed(std::string_view bookKey);  // chapter-chest tiers; local only
    void SetEndOfChapterClaimed(std::string_view bookKey, int value);
    // Premium story options bought, per book, fixed volume and episode of the identity.
    bool HasPurchasedOption(const NarrativeCanvasParams& params, std::string_view optionId);
    void SetOptionPurchased(const NarrativeCanvasParams& params, std::string_view optionId);
    // library/book/parent/volume/episode, created as needed.
    Json& PurchasedOptions(std::string_view book, std::string_view volume, std::string_view episode,
                           std::string_view parent);

    // ---- Wardrobe records (GameCloset.cpp); season = a book key, "" the current book ----
    // An item's dot key: section name, ".", item; an item holding "." is its own dot key.
    static std::string ClosetItem_GetDotKey(ClosetSection section, std::string_view item);
    // The dot key as the save writes it, every "." as "@".
    static std::string ClosetItem_GetFirebaseKey(ClosetSection section, std::string_view item);
    static std::string ClosetUsedItem_GetFirebaseKey(std::string_view item);
    // Owned in that book (empty: the current book): its "closet_unlocks" value is above 0.
    bool ClosetItem_Owned(ClosetSection section, std::string_view item, std::string_view season);
    // Bought in the current book: its price in "closet_unlocks" (a price of 0 owns nothing).
    void ClosetItem_Save(ClosetSection section, std::string_view item, int itemPrice);
    // Unlocked by a reward: 2 in that book's (empty: the current book's) "closet_unlocks".
    void ClosetItem_Unlock(ClosetSection section, std::string_view item, std::string_view season);
    // In the current book's quest-locked list and not unlocked.
    bool ClosetItem_Locked(ClosetSection section, std::string_view item);
    // Marks an item worn, unless it is quest-locked and was never marked.
    void ClosetUsedItem_Save(std::string_view item);
    bool IsClosetItemUsed(std::string_view item);  // marked exactly 1
    // The avatar's current choice of a section (section + "_id"), with the section's default.
    std::string GetCloset(ClosetSection section);
    void SetCloset(ClosetSection section, std::string_view value);
    bool HasCloset();     // the current book has an avatar: a skin choice other than "none"
    void DeleteCloset();  // sets the skin choice to "none"
    void SetStringCloset(std::string_view key, std::string_view value);  // raw "closet" entries
    std::string GetStringCloset(std::string_view key, std::string_view defaultValue);

    // ---- Player counters, quest entries, A/B entries (GameCounters.cpp) ----
    int GamesPlayed();  // launches that reached play
    void SetGamesPlayed(int value);
    std::string BookLast();  // "marivane_1" by default
    void SetBookLast(std::string_view book);
    int FTUE_Landmark();  // highest first-time-user step reached
    void SetFTUE_Landmark(int value);
    int FTUE_Restart();
    void SetFTUE_Restart(int value);
    int FTUE_Closet();
    void SetFTUE_Closet(int value);
    int sharedAppReward();  // times the share reward was claimed
    void SetSharedAppReward(int value);
    int gameVersion();  // the version number whose update reward was claimed
    void SetGameVersion(int value);
    int SpinDay();  // 1 by default; a stored 0 also reads 1
    void SetSpinDay(int value);
    std::string SpinNext();  // trimmed
    void SetSpinNext(std::string_view value);
    std::string SeasonalGifts();  // claimed gift keys joined by ","
    void SetSeasonalGifts(std::string_view value);
    void SetLevel(int value);
    float Score();
    void SetScore(float value);
    bool ABS5UnlockAllCloset();
    void SetABS5UnlockAllCloset();  // stores 1: the unlock is never taken back
    Json ABNarrative();             // a copy of abtests/"narrative"
    // Stores the table's places the save lacks (a place's first variant stays), then saves.
    void ABNarrativeSave(const JSONObjectMarivane& newNarrative);
    bool canShowSharedAppReward();  // the level reached the share threshold, never claimed

    int GetQuestProgress(QuestVocabulary::Group group, QuestVocabulary::Category category);
    bool SaveQuestProgress(QuestVocabulary::Group group, QuestVocabulary::Category category,
                           int value);  // true
    int GetQuestCategoryClaimed(QuestVocabulary::Group group, QuestVocabulary::Category category);
    int SaveQuestClaim(QuestVocabulary::Group group,
                       QuestVocabulary::Category category);  // the new claimed count
    bool ResetQuestProgress(QuestVocabulary::Group group,
                            QuestVocabulary::Category category);  // both to 0; true
    QuestVocabulary::DailyGroup GetDailyQuestGroup();
    std::string SetDailyQuestGroup(const QuestVocabulary::DailyGroup& newGroup);  // its stored text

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
