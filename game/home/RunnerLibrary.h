#pragma once
// RunnerLibrary: the controller of the home scene "2_MyLibrary". For now it is a plain
// runner that lifts a curtain left for it; the home screen gives the CoreEvent vocabulary
// its meaning later. Open is the way back from an episode.
#include <optional>
#include <string>

#include "game/core/launch/Runner.h"

class RunnerLibrary : public Runner {
public:
    // The book whose preview the next home screen reopens; none for the plain home screen.
    static inline std::optional<std::string> s_openBookKey;

    // The active runner when it is the home screen's, else none.
    static RunnerLibrary* GetInstance();
    // Back home after an episode of the book: its preview is remembered for reopening when
    // a further released episode exists. The curtain lifts by itself.
    static void Open(int bookId);

    static void Describe(engine::ComponentType<RunnerLibrary>& type);

protected:
    void Start() override;  // lifts a curtain opened with manual fade-out
};
