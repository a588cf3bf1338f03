#pragma once
// NarrativeCanvas::RuntimeSave: the recording of one episode run, the episode autosave.
// For now it holds what starting a recording fills in; its steps, the file and the replay
// come with the autosave.
#include <string>

#include "game/episode/NarrativeCanvas.h"

struct NarrativeCanvas::RuntimeSave {
    std::string bookKey;
    int bookID = 0;
    int episodeID = 0;
    std::string fullPath;  // resource path of the script that runs
    std::string md5;       // of that resource's bytes; "" when it cannot be read
    std::string version = "4";
};
