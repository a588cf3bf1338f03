#pragma once
// NarrativeCanvas::RuntimeSave: the recording of one episode run, the episode autosave
// "Data/Autosave_<book key>[_Cloud].json". It records the path the player took, not the
// runner's machine state: every line shown and every option chosen, each step with a
// picture of the stage then (the cast on stage, the skin overrides, the scene). Replaying
// runs the script again from its start node and walks the steps with progressID.
//
// The file is indented JSON, members in field order. Reading is lenient about what is
// missing (a step without an id reads as id "0", option -1, tag "Unset"), strict about
// kinds: a member of the wrong kind refuses the whole text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/avatars/SceneSkinManager.h"
#include "game/episode/NarrativeCanvas.h"

// The scene a step was recorded in: "name|animation|dress|changes".
struct NarrativeCanvas::RuntimeSceneItem {
    std::string scene;
    std::string anim = "In";
    std::string dress;  // an AvatarDress name
    int changes = 0;    // scene changes of the run so far

    std::string Pack() const;
    // A missing or empty text reads as the defaults; a text of fewer parts keeps the rest.
    static RuntimeSceneItem Parse(std::string_view scn);
};

// One occupied place on stage: "place|member|dress". Places 0 and 1 are the speaker
// slots, 2 to 8 the top-bar slots 0 to 6.
struct NarrativeCanvas::RuntimeSaveGroup {
    int place = -1;  // -1: not a group (skipped)
    std::string member;
    std::string dress;  // an AvatarDress name

    std::string Pack() const;
    // Fewer than three parts reads as place -1; a place that is not a number as 0.
    static RuntimeSaveGroup Parse(std::string_view text);
};

struct NarrativeCanvas::RuntimeSaveItem {
    std::string id = "0";       // the runner's line id of the line shown or the option chosen
    int option = -1;            // -1 for a line; else the chosen option's index in its set
    std::string tag = "Unset";  // the line's text or the option's; never read back
    std::optional<std::vector<std::string>> groups;    // packed RuntimeSaveGroup texts
    std::optional<SceneSkinManager::Overrides> skins;  // none when there were none
    std::string scn;                                   // packed RuntimeSceneItem

    RuntimeSceneItem getScene() const { return RuntimeSceneItem::Parse(scn); }
    void setScene(const RuntimeSceneItem& scene) { scn = scene.Pack(); }
    std::vector<std::string>& getGroups();  // created empty when missing
    void addGroupAsPack(const RuntimeSaveGroup& group) { getGroups().push_back(group.Pack()); }
};

struct NarrativeCanvas::RuntimeSave {
    static constexpr const char* VERSION = "4";

    std::string bookKey;
    int bookID = 0;
    int episodeID = 0;
    std::string timestamp = "0000";  // local time the recording began; never read back
    std::string fullPath;            // resource path of the script that runs
    std::string md5;                 // of that resource's bytes; "" when it cannot be read
    std::string version = VERSION;
    std::optional<std::string> view;  // "BODY" or "CLOSE"; never applied by a replay
    std::vector<RuntimeSaveItem> VM;
    std::optional<std::vector<std::string>> Cards;  // packed cards collected in the run
    int progressID = 0;                             // the replay position; written as 0

    std::string GetJSON() const;
    static std::optional<RuntimeSave> FromJSON(std::string_view text);

    const RuntimeSaveItem* GetCurrentStep() const;  // at the replay position; none past the end
    const RuntimeSaveItem* GetNextStep();           // the same, and the position moves on by one
    bool HasStep() const { return progressID >= 0 && progressID < static_cast<int>(VM.size()); }
    const RuntimeSaveItem* getLast() const { return VM.empty() ? nullptr : &VM.back(); }
};
