#pragma once
// EpisodePreview: one episode's row in the book preview's list: cover, title, summary
// and one of four states, first match wins:
//   coming soon  not released yet: greyed, "coming soon" badge, the unreleased text
//   completed    played through: a tick
//   playable     the one episode that opens: a play badge, with the ticket mark while
//                opening it costs a ticket
//   locked       not reached yet: a padlock and the locked text
// The row slides in from the right, further the lower it stands in its volume.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"

namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui

class EpisodePreview : public engine::Component {
public:
    using Callbacks = std::vector<std::function<void()>>;  // the click actions; none: not playable

    engine::Ref<engine::ui::Label> title, resume;
    engine::Ref<engine::GameObject> titleLocked, titleUnreleased;
    engine::Ref<engine::ui::Image> cover;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::GameObject> groupAnim;  // the part of the row that slides
    engine::Ref<engine::GameObject> playableContentTickets, playableContent, notPlayableContent;
    engine::Ref<engine::GameObject> contentCompleted, contentUnreleased;
    int episodeID = 0;  // 1-based across the book

    // texts: the episode's title and summary. animDelay: the row's 0-based place in its
    // volume, which sets how far it slides in from.
    void Init(const std::string& bookKey, const std::vector<std::string>& texts, int _episodeID,
              int animDelay, Callbacks callbacks, bool completed, bool unreleased);

    static void Describe(engine::ComponentType<EpisodePreview>& type);
};
