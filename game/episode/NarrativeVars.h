#pragma once
// NarrativeVars: the persistent story-variable store, one component on the core object
// (start-up adds it right after the save game; App::GetNarrativeVars hands it out). It
// loads "Data/vars.dat" the moment it is added and keeps, per book and per finished
// episode, the variables that episode left behind (NarrativeVarsData.h). Changes stay in
// memory until Save, which writes the whole store enciphered like the save game.
//
// The episode's own storage reads the earlier episodes' records when an episode starts
// and replaces the episode's record when it ends (ClearEpisode, then SetEpisodeVar for
// each survivor, then Save). Only that end clears a record: an episode that starts, or a
// look at the stored state from the home screen, reads without clearing, so replaying an
// earlier episode and quitting loses nothing.
//
// A "vars.dat" that cannot be deciphered or parsed is set aside (LocalFiles) before an
// empty store replaces it; one that is there but cannot be read is held and never
// written over in that run. A failed write is tried again at the next Save or on quitting. The cloud keeps
// the same tree under "vars" with every "$" of a name written "*" (the database refuses "$" in keys). Main
// thread only.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "game/episode/NarrativeVarsData.h"

class NarrativeVars : public engine::Component {
public:
    static constexpr const char* VARS_FILE = "vars.json";  // plain first content, read only
    static constexpr const char* VARS_ENCRYPTED_FILE = "vars.dat";
    static constexpr const char* BACKUP_FILE = "backup_vars.dat";  // last cloud tree restored

    NarrativeVars_Data data;

    // True when a store was read; otherwise the store starts empty and is saved at once
    // (unless a damaged file could not be set aside: then it stays as it is for now).
    bool Load();
    bool Save();           // false when "vars.dat" could not be written
    void SaveIfUnsaved();  // the quit path: writes again when the last write failed
    void Reset();          // a new empty store, not written

    void ResetSeason();  // drops the current book's record (App::BookIntId); the caller saves
    const NarrativeVars_Season* GetSeasonVar(int book) const;  // none without a record
    // Creates the book and episode records when missing; replaces an older value.
    void SetEpisodeVar(int book, int episode, const std::string& name, NarrativeVarValue value);
    // False, creating nothing, when the book has no record; else the episode's record is
    // emptied (created when missing).
    bool ClearEpisode(int book, int episode);
    bool DeleteLevel(int book, int episode);  // false without a book record

    // "$s" + book (two digits) + episode (three digits): book 1, episode 3 -> "$s01003".
    static std::string GetEpisodeCode(int book, int episode);
    static std::optional<std::string> GetCloudSafeKey(std::optional<std::string_view> name);

    // book key -> episode key -> cloud-safe name -> value, empty episode records included.
    nlohmann::ordered_json GetFullCloudDictionary() const;
    // Replaces the whole store by a cloud "vars" tree and writes it. Keys that are not
    // whole numbers are skipped with their subtree; "1" and "3" become "01" and "003". The
    // raw text is kept, enciphered, in "backup_vars.dat". Text that is not such a tree
    // changes nothing and gives false; a failed write of "vars.dat" also gives false (the
    // store in memory is then the restored one).
    bool LoadFromCloud(std::string_view cloudTree);

    std::string DebugLog() const;  // a listing of the whole store for diagnostics

protected:
    void Awake() override;

private:
    bool unsaved = false;  // the last write failed: the store on disk is older
};
