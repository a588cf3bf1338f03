#pragma once
// PendingDownloadInfo: a game event of the home screen held back until the content of its
// book has been downloaded, then replayed as it came.
#include <optional>
#include <string>
#include <utility>

struct PendingDownloadInfo {
    std::string eventName;
    std::string eventParam;                // the book key
    std::optional<std::string> eventData;  // the episode as text; none when the event had none

    PendingDownloadInfo(std::string name, std::string param, std::optional<std::string> data)
        : eventName(std::move(name)), eventParam(std::move(param)), eventData(std::move(data)) {}
};
