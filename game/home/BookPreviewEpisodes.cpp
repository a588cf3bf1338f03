// BookPreviewCanvasUI: the episode list of the season page. Rows are built a few a frame
// and kept while the same book is reopened; the volume selector, the scroll position and
// the volume cover follow each other. Offsets count from the top of the list, with the
// row and title heights of the two templates and the container's spacing.
#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/content/LibraryData.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/home/BookPreviewCanvasUI.h"
#include "game/home/EpisodePreview.h"
#include "game/home/RunnerLibrary.h"

namespace {

// A layout element's preferred height wins when it is set; a negative value means unset, and the
// rectangle's own height is used. Without a template the height is 0, so offsets then count
// spacing alone.
float TemplateHeight(const engine::GameObject* object) {
    if (!object) return 0;
    if (const auto* element = object->GetComponent<engine::ui::LayoutElement>();
        element && element->preferredHeight >= 0)
        return element->preferredHeight;
    return object->Rect().sizeDelta.y;
}

std::string EpisodeRowName(int episode) {
    char name[32];
    // Numbers are padded to two digits and longer ones kept whole: 7 gives "EPISODE 07", 112 gives
    // "EPISODE 112".
    std::snprintf(name, sizeof name, "EPISODE %02d", episode);
    return name;
}

}  // namespace

float BookPreviewCanvasUI::TitleHeight() const {
    return TemplateHeight(volumeTitleTemplate.Get());
}

float BookPreviewCanvasUI::RowHeight() const {
    return TemplateHeight(episodeTemplate ? &episodeTemplate->Owner() : nullptr);
}

// Starts the list afresh for currentBook. The flags are cleared along with the routines that would
// have cleared them: a coverChange left set by a stopped fade would keep StartCoverChange from
// ever starting another.
void BookPreviewCanvasUI::InitEpisodes() {
    doMoving = false;
    scrollDragging = false;
    coverChange = false;
    StopRoutine(std::exchange(coverRoutine, 0));
    StopRoutine(std::exchange(loadRoutine, 0));
    // Rows of a build cut short would stand twice beside the new ones.
    if (IsCaching) ClearCacheAndInstances();
    loadRoutine = StartRoutine(CR_LoadEpisodes());
    if (!currentBook) return;
    if (seasonTitle) seasonTitle->SetText(currentBook->GetName());
    if (seasonSubtitle) {
        seasonSubtitle->SetText("Released -  " + std::to_string(currentBook->episodes) + " of " +
                                std::to_string(currentBook->episodesTotal) + " episodes");
    }
}

engine::Routine BookPreviewCanvasUI::CR_LoadEpisodes() {
    if (!currentBook) co_return;
    // The book is held locally because the routine spans many frames, and currentBook may change
    // meanwhile.
    const LibraryData::BookRef shown = currentBook;
    const int released = shown->episodes;
    IsCaching = true;
    RunnerLibrary* runner = RunnerLibrary::GetInstance();
    const int last = runner ? runner->GetBookLastPlayedEpisode(shown->key) : 0;

    if (const auto* layout =
            episodesRoot ? episodesRoot->GetComponent<engine::ui::VerticalLayoutGroup>() : nullptr)
        layoutSpacing = layout->spacing;
    // Each entry is the running total of title and row heights with their spacing. With titles of
    // 60, rows of 120, spacing 10 and volumes of 10 and 8 episodes, the ends are 70 + 1300 = 1370
    // and 1370 + 70 + 1040 = 2480.
    volumePositions.clear();
    float end = 0;
    for (const LibraryData::BookVolume& volume : shown->volumes) {
        end += TitleHeight() + layoutSpacing +
               (RowHeight() + layoutSpacing) * static_cast<float>(volume.episodes.size());
        volumePositions.push_back(end);
    }
    // Must follow the table above, which it reads to find the volume; the position passed in is
    // ignored.
    CheckScroll({0, 0});

    // Rows of another book are cleared and the new cover is waited for before building. The two
    // templates are passed as exceptions so that they survive for the copies made below.
    if (cacheEpisodesPreview && cacheEpisodesPreview->bookKey != shown->key) {
        Core::Util::DeleteChilds(episodesRoot.Get(), episodeTemplate ? &episodeTemplate->Owner() : nullptr,
                                 volumeTitleTemplate.Get());
        cacheEpisodesPreview.reset();
        StartCoverChange();
        co_await engine::WaitWhile([this] { return coverChange; });
    }
    bool build = false;
    if (!cacheEpisodesPreview) {
        // The record is written before any row exists, so while IsCaching is set it does not mean
        // a complete list; whoever interrupts a build must call ClearCacheAndInstances.
        cacheEpisodesPreview = cacheEpisodes{shown->key};
        build = true;
        co_await engine::WaitForSeconds(0.2);
    }

    if (build && episodesRoot && episodeTemplate && volumeTitleTemplate) {
        int episode = 0;
        for (std::size_t i = 0; i < shown->volumes.size(); ++i) {
            const LibraryData::BookVolume& volume = shown->volumes[i];
            if (engine::GameObject* title = engine::Instantiate(*volumeTitleTemplate, episodesRoot.Get())) {
                if (title->ChildCount() > 0) {
                    if (auto* label = title->Child(0)->GetComponent<engine::ui::Label>())
                        label->SetText(volume.name);
                }
                title->SetName("-- VOLUME " + Core::Util::NumberToRoman(static_cast<int>(i) + 1) + " --");
                title->SetActive(true);
            }
            for (std::size_t j = 0; j < volume.episodes.size(); ++j) {
                // Episodes are numbered from 1 through the whole book, not per volume: after a
                // volume of 10, the next one's first row is 11, while j restarts at 0.
                const int n = ++episode;
                EpisodePreview* row = engine::Instantiate(*episodeTemplate, episodesRoot.Get());
                if (row) {
                    row->Owner().SetName(EpisodeRowName(n));
                    EpisodePreview::Callbacks actions;
                    // The first episode starts the book anew, and later ones up to the last played
                    // continue from there. Rows beyond that get no action. The callbacks hold the
                    // book they were built for, not this screen.
                    if (n == 1) {
                        actions.push_back([shown] {
                            AudioManager::Play("Ui_Tap_Basic");
                            if (RunnerLibrary* home = RunnerLibrary::GetInstance())
                                home->OnPlayNewBook(*shown);
                        });
                    } else if (n <= last) {
                        actions.push_back([key = shown->key, n] {
                            AudioManager::Play("Ui_Tap_Basic");
                            if (RunnerLibrary* home = RunnerLibrary::GetInstance())
                                home->OnGameEvent("continueBook", key, std::to_string(n));
                        });
                    }
                    row->Owner().SetActive(true);
                    row->Init(shown->key, volume.episodes[j], n, static_cast<int>(j), std::move(actions),
                              n<last, n> released);
                }
                // A frame is given up after rows 3, 6, 9 and so on, which spreads the cost of a
                // long list.
                if ((n - 1) % 3 == 2) co_await engine::NextFrame();
            }
        }
    }

    IsCaching = false;
    UpdateStatus();
    Closing = false;
    // A kept list gets the longer wait, since no frames went into building rows.
    co_await engine::WaitForSeconds(build ? 0.01 : 0.2);
    OnFinishOpen();
}

void BookPreviewCanvasUI::OnFinishOpen() {
    // The home objects are hidden only now, at the end of the opening, so they stay visible while
    // the page slides in.
    ShowGroup(hideOnDisplay, false);
    if (::Game* game = App::Game(); game && currentBook)
        game->SeenEpisodesSet(currentBook->key, currentBook->episodes);
    Opening = false;
}

void BookPreviewCanvasUI::ClearCache() {
    cacheEpisodesPreview.reset();
}

void BookPreviewCanvasUI::ClearCacheAndInstances() {
    // The build is stopped before the rows go; otherwise it would resume and add more to the
    // emptied list.
    StopRoutine(std::exchange(loadRoutine, 0));
    IsCaching = false;
    Core::Util::DeleteChilds(episodesRoot.Get(), episodeTemplate ? &episodeTemplate->Owner() : nullptr,
                             volumeTitleTemplate.Get());
    cacheEpisodesPreview.reset();
}

// ---- The volume selector and the scroll ----

void BookPreviewCanvasUI::InitVolumesDropdown() {
    if (!currentBook) return;
    std::vector<std::string> names;
    for (const LibraryData::BookVolume& volume : currentBook->volumes) names.push_back(volume.name);
    if (volumesDropdown) {
        volumesDropdown->ClearOptions();
        volumesDropdown->AddOptions(names);
    }
    currentVolume = 0;
    RunnerLibrary* runner = RunnerLibrary::GetInstance();
    int left = runner ? runner->GetBookLastPlayedEpisode(currentBook->key) : 0;
    for (const LibraryData::BookVolume& volume : currentBook->volumes) {
        // Takes each volume's size off the last played episode and moves on while something is
        // left. With volumes of 10 and 8, episode 12 leaves 2 and selects index 1; episode 10
        // leaves 0 and stays at index 0.
        left = std::max(0, left - static_cast<int>(volume.episodes.size()));
        if (left > 0) ++currentVolume;
    }
    StopRoutine(std::exchange(setupRoutine, 0));
    setupRoutine = StartRoutine(SetupLibraryUI(currentVolume));
    if (currentVolume < static_cast<int>(names.size())) {
        if (volumesDropdown) volumesDropdown->SetValueWithoutNotify(currentVolume);
    } else {
        currentVolume = 0;
    }
    if (volumesDropdown) {
        // This runs at each opening, so without the clear every reopening would add another
        // handler.
        volumesDropdown->onValueChanged.Clear();
        volumesDropdown->onValueChanged.Subscribe([this](int value) {
            // CheckScroll sets the selector while the list moves; without this test that change
            // would come back as a jump to the volume's start.
            if (scrollDragging) return;
            AudioManager::Play("Ui_Tap_Basic");
            MoveToVolume(value, 0.1f);
        });
    }
}

engine::Routine BookPreviewCanvasUI::SetupLibraryUI(int volume) {
    if (!episodesRoot || !currentBook) co_return;
    // The layout is rebuilt now and again after the frame ends, before its measures are used; the
    // references are checked anew after the wait because the objects may be gone by then.
    engine::ui::LayoutRebuilder::ForceRebuild(*episodesRoot);
    co_await engine::EndOfFrame();
    if (!episodesRoot || !currentBook) co_return;
    engine::ui::LayoutRebuilder::ForceRebuild(*episodesRoot);
    auto* layout = episodesRoot->GetComponent<engine::ui::VerticalLayoutGroup>();
    if (layout) layoutSpacing = layout->spacing;
    // Counts all planned episodes plus one spare row. With the heights above and 18 planned
    // episodes: 70 * 2 + 130 * 19 = 2610, one row more than the 2480 where the last volume ends.
    const float height = (TitleHeight() + layoutSpacing) * static_cast<float>(currentBook->volumes.size()) +
                         (RowHeight() + layoutSpacing) * static_cast<float>(currentBook->episodesTotal + 1);
    episodesRoot->Rect().sizeDelta.y = height;
    if (contentRect) contentRect->Rect().sizeDelta.y = height;  // the scroll's bounds
    if (layout) layout->SetEnabled(true);
    co_await engine::EndOfFrame();
    MoveToVolume(volume, 0);
}

int BookPreviewCanvasUI::CountPreviousEpisodes(int volume) const {
    if (!currentBook) return 0;
    int count = 0;
    for (int i = 0; i < volume && i < static_cast<int>(currentBook->volumes.size()); ++i)
        count += static_cast<int>(currentBook->volumes[i].episodes.size());
    return count;
}

void BookPreviewCanvasUI::MoveToVolume(int volume, float seconds) {
    currentVolume = volume;
    RunnerLibrary* runner = RunnerLibrary::GetInstance();
    const int last = runner && currentBook ? runner->GetBookLastPlayedEpisode(currentBook->key) : 0;
    const int before = CountPreviousEpisodes(volume);
    const int k = last - before;
    // Near the volume's start the list goes to the last played row, otherwise to the volume's
    // title. For volume 1 with 10 episodes before it, episode 12 gives k = 2 and row 11, so y = 70
    // + 1430 + 10 = 1510; episode 15 gives row 10 and y = 1380.
    const int row = k >= 0 && k <= 3 ? last - 1 : before;
    // The extra 10 puts a volume's start just past the previous one's end, 1380 against 1370, so
    // GetVolumeByPosition reports this volume and not the one before.
    const float y = (TitleHeight() + layoutSpacing) * static_cast<float>(volume) +
                    (RowHeight() + layoutSpacing) * static_cast<float>(row) + 10;
    engine::GameObject* content = episodesRoot ? episodesRoot->Parent() : nullptr;
    if (!content) return;
    if (seconds < 0.001f) {
        content->Rect().anchoredPosition.y = y;
        doMoving = false;
        return;
    }
    engine::tween::KillTarget(*content);
    // While this is set, CoverChange holds the cover blank and waits, so volumes passed on the way
    // are not shown.
    doMoving = true;
    engine::tween::MoveAnchoredY(*content, y, seconds).OnComplete([self = engine::Ref(this)] {
        if (self) self->doMoving = false;
    });
}

void BookPreviewCanvasUI::CheckScroll(engine::Vector2) {
    // The flag stands just around SetValue, whose change handler then knows the scroll caused it
    // and leaves the list alone.
    scrollDragging = true;
    const int volume = GetVolumeByPosition();
    if (volumesDropdown) volumesDropdown->SetValue(volume);
    scrollDragging = false;
    currentVolume = volume;
    StartCoverChange();
}

// Returns the first volume whose end is at or below the scroll offset. With ends 1370 and 2480, an
// offset of 1370 is still volume 0, 1380 is volume 1, and anything past 2480 stays at 1. Before
// the table is filled the answer is -1.
int BookPreviewCanvasUI::GetVolumeByPosition() const {
    if (volumePositions.empty()) return -1;
    const float y = contentRect ? contentRect->Rect().anchoredPosition.y : 0;
    for (std::size_t i = 0; i < volumePositions.size(); ++i) {
        if (volumePositions[i] >= y) return static_cast<int>(i);
    }
    return static_cast<int>(volumePositions.size()) - 1;
}

int BookPreviewCanvasUI::GetMaxVolumeAvailable(int volume) const {
    ::Game* game = App::Game();
    if (!currentBook || !game) return -1;
    const LibraryData::BookEpisode* playing =
        currentBook->GetEpisodeInfo(game->PlayingEpisodeGet(currentBook->key));
    // Volume IDs count from 1 and indices from 0. If the episode being played is in the volume
    // with ID 2, indices 0 and 1 come back unchanged and index 2 gives -1. Without a known playing
    // episode the volume passes as it is.
    if (playing && playing->volume && playing->volume->ID - 1 < volume) return -1;
    return volume;
}

// ---- The volume cover ----

void BookPreviewCanvasUI::StartCoverChange() {
    if (coverChange) return;  // the running fade picks the newest volume up itself
    coverRoutine = StartRoutine(CoverChange());
}

// Fades the cover out, waits for the list to settle, swaps the picture and fades in. coverChange
// marks the fade as running, and each normal end clears it.
engine::Routine BookPreviewCanvasUI::CoverChange() {
    if (!currentBook || coverChange || !cover) co_return;
    coverChange = true;
    const std::string key = currentBook->key;
    int volume = GetVolumeByPosition();
    if (volumesDropdown) volumesDropdown->SetValueWithoutNotify(volume);
    currentVolume = volume;
    // Scrolling within one volume ends here, so the cover does not flicker with every move. The
    // book's key is compared too, as the same index in another book has another cover.
    if (GetMaxVolumeAvailable(volume) == coverID && coverBook == key) {
        coverChange = false;
        co_return;
    }
    float alpha = 1;
    auto apply = [this](float value) {
        if (cover) cover->color.a = std::clamp(value, 0.0f, 1.0f);
    };
    // From 0.2 s downwards, alpha is 5 * f, so it falls from 1 to 0 in 0.2 s; the last step may go
    // below 0 and is clamped in apply.
    for (float f = 0.2f; alpha >= 0; f -= engine::Time::DeltaTime()) {
        alpha = 5 * f;
        apply(alpha);
        co_await engine::EndOfFrame();
        // After each wait the fade gives up if InitEpisodes has cleared the flag or the image is
        // gone.
        if (!coverChange || !cover) co_return;
    }
    while (doMoving) {
        co_await engine::EndOfFrame();
        if (!coverChange || !cover) co_return;
    }
    // Read again because the list may have moved during the fade-out; the picture follows where it
    // stands now.
    volume = GetVolumeByPosition();
    currentVolume = volume;
    const int available = GetMaxVolumeAvailable(volume);
    if (available == coverID && coverBook == key) {
        apply(1);  // the same cover again: back in full
        coverChange = false;
        co_return;
    }
    coverID = available;
    if (LibraryData* library = App::Library()) {
        if (auto picture = ResourcesEx::ToPicture(library->GetVolumeCover(key, available)))
            cover->picture = picture;
    }
    coverBook = key;
    alpha = 0;
    apply(alpha);
    // At 4 * f the cover is back in full after 0.25 s, slightly slower than it went.
    for (float f = 0; alpha <= 1; f += engine::Time::DeltaTime()) {
        alpha = 4 * f;
        apply(alpha);
        co_await engine::EndOfFrame();
        if (!coverChange || !cover) co_return;
    }
    apply(1);
    coverChange = false;
}
