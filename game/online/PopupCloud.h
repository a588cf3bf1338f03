#pragma once
// PopupCloud: the cloud-conflict popup. Two cards, the cloud copy and the one on this
// device, each with its save time, gems, tickets, launches played and reading progress;
// the player takes one ("getcloud", "keeplocal") after confirming a warning that names the
// save time it takes or overwrites. The back key and the backdrop are ignored: the player
// must choose. Declining the warning leaves the popup up.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "game/core/ui/Popup.h"

class PopupCloud : public Popup {
public:
    using Json = nlohmann::ordered_json;

    // Template fields; the two launches labels are optional.
    engine::Ref<engine::ui::Label> _cloudTS, _cloudGems, _cloudTickets, _cloudGames, _cloudProgress;
    engine::Ref<engine::ui::Label> _localTS, _localGems, _localTickets, _localGames, _localProgress;

    std::function<void()> _onGetCloud;
    std::function<void()> _onKeepLocal;
    std::int64_t _localTimestamp = 0;
    std::int64_t _cloudTimestamp = 0;
    Json _progress;  // the cloud copy's "progress" node

    // The popup shown, or none when it cannot be created (no popup layer yet).
    static PopupCloud* Show(std::int64_t localTimestamp, std::int64_t cloudTimestamp,
                            std::function<void()> onGetCloud, std::function<void()> onKeepLocal,
                            Json progress);

    static std::string BookFriendlyName(std::string_view bookId);
    static std::string GetPlayingString(std::string_view name, int episodesNum);
    static std::string GetPlayingString(std::string_view name, std::string_view episodesNum);
    // "yyyy/MM/dd HH:mm:ss" in the device's time zone; zeros when it cannot be shown.
    static std::string SaveTime(std::int64_t timestamp);

    void Initialize();
    void OnPopupPanelButtonClick(const std::string& tag, PopupButton* button) override;
    void GetCloud();
    void KeepLocal();

    static void Describe(engine::ComponentType<PopupCloud>& type);

private:
    void FillCloudFigures();
    void FillLocalFigures();
    // Confirms with the warning of that key, then closes and runs the choice.
    void Confirm(const char* warningKey, std::int64_t timestamp, std::function<void()> choice);
};
