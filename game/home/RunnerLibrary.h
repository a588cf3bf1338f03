#pragma once
// RunnerLibrary: the controller of the home scene "2_MyLibrary", a plain runner that lifts
// a curtain left for it. Open is the way back from an episode.
// FIXME: the home screen is missing, and with it the meaning of the CoreEvent vocabulary.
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
