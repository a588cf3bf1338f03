/*
 * Builds the villa map from a template and takes it down after a choice. Show creates the object
 * and InitializeVilla does the work: it loads the background, keeps the options and their place
 * names, then gives each option its portraits, pin and button position. Close starts a routine
 * that plays the chosen place's effect, runs the transition and destroys the map. An option's
 * index is shared by optionsButtons, optionsNames and Close, so missing options are skipped but
 * never removed. While the tutorial shows, dragging is off.
 */
#include "game/episode/villa/OpenVillaManager.h"

#include <ranges>
#include <utility>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/effects/ParticleEmitter.h"
#include "engine/templates/ComponentType.h"
#include "engine/templates/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "game/core/content/LibraryData.h"
#include "game/core/content/NarrativeCanvasParams.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/curtain/TransitionFX.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/stage/NarrativeOption.h"
#include "game/episode/villa/CharacterVillaManager.h"
#include "game/episode/villa/DragVillaPlane.h"

static const engine::ComponentRegistration<OpenVillaManager> registration("OpenVillaManager");

namespace {

// Show gives the map object this name and Find looks it up by the same name.
constexpr std::string_view kRuntimeName = "Villa";
constexpr float kTutorialTimeScaleLimit = 10;  // faster than this no tutorial animation is queued

// Removes every star, wherever it stands: "*pool: leo" becomes "pool: leo".
std::string WithoutStar(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c != '*') out += c;
    }
    return out;
}

std::string Trimmed(std::string_view text) {
    return std::string(Core::Util::Trim(text));
}

// The pieces between separators, empty ones included.
std::vector<std::string> Pieces(std::string_view text, char separator) {
    // "a,,b" gives three pieces, the middle one empty, but empty text gives no piece at all. An
    // option written "pool:" therefore ends up with zero portraits.
    std::vector<std::string> pieces;
    for (const auto piece : std::views::split(text, separator))
        pieces.emplace_back(piece.begin(), piece.end());
    return pieces;
}

std::shared_ptr<engine::ui::Picture> LoadPicture(const std::string& path) {
    return ResourcesEx::LoadPicture(path);
}

}  // namespace

void OpenVillaManager::OpenVillaPositions::Describe(engine::Fields<OpenVillaPositions>& fields) {
    fields.Field("name", &OpenVillaPositions::name)
        .Field("particles", &OpenVillaPositions::particles)
        .Field("group", &OpenVillaPositions::group)
        .Field("characters", &OpenVillaPositions::characters)
        .Field("button", &OpenVillaPositions::button)
        .Field("villaSide", &OpenVillaPositions::villaSide);
}

void OpenVillaManager::Describe(engine::ComponentType<OpenVillaManager>& type) {
    type.Field("villaImage", &OpenVillaManager::villaImage)
        .Field("instancePoint", &OpenVillaManager::instancePoint)
        .Field("characterPortrait", &OpenVillaManager::characterPortrait)
        .Field("tutorial", &OpenVillaManager::tutorial)
        .Field("dragVilla", &OpenVillaManager::dragVilla)
        .Field("openVillaPositions", &OpenVillaManager::openVillaPositions)
        .Method("TutorialAnimation", &OpenVillaManager::TutorialAnimationFromTemplate)
        .Method("OnButtonClick_Home", &OpenVillaManager::OnButtonClick_Home);
}

std::string OpenVillaManager::ArtFolder() {
    const LibraryData* library = App::Library();
    const bool catalogued = library && library->GetBook(ArtBook);
    const std::string book = catalogued ? std::string(ArtBook) : NarrativeCanvasParams::shared.bookKey;
    return std::string(LibraryData::RESOURCES_ROOT_PATH_DATA) + book;
}

bool OpenVillaManager::Show(std::vector<engine::Ref<NarrativeOption>> options,
                            const std::vector<bool>& importantOptions, const std::string& villaTime,
                            const std::string& villaTutorial, const std::function<void()>& onLoaded) {
    const auto source = ResourcesEx::Load<engine::Template>(std::string(TemplatePath));
    engine::GameObject* object = source ? engine::Instantiate(*source) : nullptr;
    OpenVillaManager* map = object ? object->GetComponent<OpenVillaManager>() : nullptr;
    if (!map) {
        // The template was created but carries no map component, so the object must not stay in
        // the scene.
        if (object) engine::Destroy(object);
        return false;
    }
    object->SetName(std::string(kRuntimeName));
    // InitializeVilla can only fail before it has moved any option button, so destroying the map
    // here takes none of them with it.
    if (!map->InitializeVilla(std::move(options), importantOptions, villaTime, villaTutorial)) {
        engine::Destroy(object);
        return false;
    }
    if (onLoaded) onLoaded();
    return true;
}

OpenVillaManager* OpenVillaManager::Find() {
    engine::GameObject* object = engine::GameObject::Find(kRuntimeName);
    return object ? object->GetComponent<OpenVillaManager>() : nullptr;
}

bool OpenVillaManager::InitializeVilla(std::vector<engine::Ref<NarrativeOption>> options,
                                       const std::vector<bool>& important, const std::string& villaTime,
                                       const std::string& villaTutorial) {
    const std::string folder = ArtFolder();
    // The match is by substring and case: "late night" gives the night picture, while "Night" or
    // an empty text gives the day one.
    const std::string time = villaTime.find("night") != std::string::npos ? "_night" : "_day";
    const auto picture =
        LoadPicture(folder + "/Scenes/Backgrounds/SR1S4_main_openVilla" + time + " 2048x2048");
    // Checked before anything is stored or moved, so a failure leaves the options as they were.
    if (!picture || !villaImage) return false;

    optionsButtons = std::move(options);
    // Must come before the loop, because InstantiateOption cuts the place name out of the raw text
    // and CloseTransition still needs it.
    SaveOptionNames();
    isClosed = false;
    if (textcase::Lower(villaTutorial) == "true") {
        TutorialAnimation(true);
    } else if (tutorial) {
        tutorial->SetActive(false);
    }

    std::vector<std::string> sides;
    for (std::size_t i = 0; i < optionsButtons.size(); ++i) {
        NarrativeOption* option = optionsButtons[i].Get();
        if (!option) continue;
        const OpenVillaPositions* place = InstantiateOption(*option);
        if (place) sides.push_back(place->villaSide);
        villaImage->picture = picture;

        CharacterVillaManager::Portraits portraits;
        if (place) {
            // The raw text now holds only the names in upper case. From "pool: leo, sam" it is
            // "LEO, SAM", which gives the pictures LEO_Nav and SAM_Nav and a count of 2.
            for (const std::string& key : Pieces(option->RawText, ',')) {
                // A picture that fails to load still takes its entry, so the layout and the pin
                // follow the number of names written.
                portraits.push_back(
                    LoadPicture(folder + "/Navigation/" + textcase::Upper(Trimmed(key)) + "_Nav"));
            }
        }
        // An option without a place also gets a group, with an empty portrait list; Initialize
        // then hides all its portrait images and only the star can be animated.
        engine::GameObject* parent = place ? place->characters.Get() : instancePoint.Get();
        if (characterPortrait && parent) {
            CharacterVillaManager* group = engine::Instantiate(*characterPortrait, parent);
            group->Owner().SetName("portrait" + std::to_string(i));
            group->Owner().SetActive(true);
            // A list of flags shorter than the options counts as not important for the rest.
            group->Initialize(portraits, i < important.size() && important[i]);
        }

        engine::GameObject& button = option->Owner();
        engine::GameObject* buttonParent = place ? place->button.Get() : instancePoint.Get();
        // The button must have its new parent before SetStretchToParentSize, which works on
        // whatever parent it finds.
        button.SetParent(buttonParent);
        if (place) {
            SetGroup(*place, static_cast<int>(portraits.size()));
            HideButton(button);
            SetStretchToParentSize(button);
        } else {
            BottomButtons(*option);
        }
        button.SetActive(true);
        if (place && place->characters) {
            // Negative spacing makes neighbours overlap, and a pair is pulled closer than other
            // counts.
            if (auto* row = place->characters->GetComponent<engine::ui::HorizontalLayoutGroup>())
                row->spacing = portraits.size() == 2 ? -120.0f : -50.0f;
        }
    }
    // Each option with a place adds one side, so two options on the same place weigh twice and
    // bottom options not at all. During the tutorial a press doesn't stop this pan, because Update
    // returns early while dragging is off.
    if (dragVilla) dragVilla->MoveBackground(sides);
    return true;
}

// Adds one entry for each option, a missing one included, so the indices stay aligned. "*Pool:
// leo" gives "pool", and text without a colon gives an empty name.
void OpenVillaManager::SaveOptionNames() {
    optionsNames.clear();
    for (const auto& option : optionsButtons) {
        const std::string raw = option ? WithoutStar(option->RawText) : "";
        const std::vector<std::string> parts = Pieces(raw, ':');
        optionsNames.push_back(parts.size() >= 2 ? textcase::Lower(Trimmed(parts[0])) : "");
    }
}

// Returns a pointer into openVillaPositions, valid only while that list is unchanged. Text without
// a colon is left as it is.
const OpenVillaManager::OpenVillaPositions* OpenVillaManager::InstantiateOption(NarrativeOption& option) {
    const std::string raw = WithoutStar(option.RawText);
    const std::size_t colon = raw.find(':');
    if (colon == std::string::npos) return nullptr;
    // Done before the place is looked up, so an option with an unknown place loses its prefix too:
    // "attic: leo" becomes "LEO" and goes to the bottom.
    option.RawText = textcase::Upper(Trimmed(raw.substr(colon + 1)));
    const std::string name = textcase::Lower(Trimmed(raw.substr(0, colon)));
    for (const OpenVillaPositions& place : openVillaPositions) {
        if (textcase::Lower(place.name) == name) return &place;
    }
    return nullptr;
}

// The number in the picture's name is the count of portraits, so each count in use needs its own
// picture. Raising the alpha makes the pin visible; places that no option names keep the alpha of
// the template.
void OpenVillaManager::SetGroup(const OpenVillaPositions& place, int portraits) {
    if (!place.group) return;
    place.group->picture = LoadPicture(ArtFolder() + "/Navigation/_group pin " + std::to_string(portraits));
    place.group->color.a = 1;
}

// Images become transparent instead of being disabled and the button object itself stays in use,
// so the place can still be tapped with nothing drawn over it.
void OpenVillaManager::HideButton(engine::GameObject& button) {
    for (auto* image : button.GetComponentsInChildren<engine::ui::Image>(true)) image->color.a = 0;
    for (auto* label : button.GetComponentsInChildren<engine::ui::Label>(true)) label->SetEnabled(false);
    for (auto* effect : button.GetComponentsInChildren<engine::ParticleEmitter>(true))
        effect->Owner().SetActive(false);
}

// Anchors from 0 to 1 with no size difference make a rectangle as large as its parent. The parent
// is stretched first, so the button ends up covering the area of its grandparent.
void OpenVillaManager::SetStretchToParentSize(engine::GameObject& button) {
    engine::GameObject* parent = button.Parent();
    if (!parent) return;
    engine::RectTransform& area = parent->Rect();
    area.anchorMin = {0, 0};
    area.anchorMax = {1, 1};
    area.pivot = {0.5f, 0.5f};
    area.anchoredPosition = {0, 0};
    area.sizeDelta = {0, 0};
    // The button covers its parent: the whole place takes the tap.
    engine::RectTransform& rect = button.Rect();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {0, 0};
    rect.sizeDelta = {0, 0};
}

void OpenVillaManager::BottomButtons(NarrativeOption& option) {
    if (!option.Text) return;
    option.Text->alignment = engine::ui::Alignment::MiddleCenter;
    // Added to the current size, so a second call on the same option would enlarge the text again.
    option.Text->fontSize += 4;
}

// True stops dragging and plays the opening animation. False turns dragging on again, which also
// resets the drag state, and plays the closing one.
void OpenVillaManager::TutorialAnimation(bool state) {
    if (dragVilla) dragVilla->SetEnable(!state);
    if (!tutorial) return;
    auto* animation = tutorial->GetComponent<engine::Animation>();
    if (animation && engine::Time::TimeScale() < kTutorialTimeScaleLimit)
        animation->Play(state ? "Starts tutorial animation" : "Starts tutorial animation OUT");
    // The delay leaves time for the closing animation; the object goes off after it even if no
    // animation was played.
    if (!state) Invoke([this] { CloseTutorial(); }, 2.0f);
}

// The template's binding passes a number: 0 dismisses the tutorial, other values start it.
void OpenVillaManager::TutorialAnimationFromTemplate(int state) {
    TutorialAnimation(state != 0);
}

void OpenVillaManager::CloseTutorial() {
    if (tutorial) tutorial->SetActive(false);
}

void OpenVillaManager::OnButtonClick_Home() {
    if (NarrativeCanvas* canvas = NarrativeCanvas::GetInstance()) canvas->OnButtonClick_Home();
}

// isClosed changes at once, but the object lives on for about 0.25 + 1.2 = 1.45 seconds until the
// routine destroys it.
void OpenVillaManager::Close(int index) {
    isClosed = true;
    StartRoutine(CloseTransition(index));
}

engine::Routine OpenVillaManager::CloseTransition(int index) {
    const std::string name =
        index >= 0 && index < static_cast<int>(optionsNames.size()) ? optionsNames[index] : "";
    // A name that matches no place plays no effect. The other branch serves options saved without
    // a name, and an index out of range also lands there.
    if (!name.empty()) {
        for (const OpenVillaPositions& place : openVillaPositions) {
            if (textcase::Lower(place.name) == name && place.particles) place.particles->SetActive(true);
        }
    } else if (!openVillaPositions.empty() && openVillaPositions.front().particles) {
        NarrativeOption* chosen = Core::Util::TryGetValue(optionsButtons, index).Get();
        if (chosen) {
            // A nameless option has no effect of its own, so the first place's particles are
            // copied under the chosen button and centred on it.
            engine::GameObject* effect =
                engine::Instantiate(*openVillaPositions.front().particles, &chosen->Owner());
            effect->Rect().anchoredPosition = {0, 0};
            effect->SetActive(true);
        }
    }
    co_await engine::WaitForSeconds(0.25);
    TransitionFX::Start(0);
    co_await engine::WaitForSeconds(1.2);
    TransitionFX::Stop();
    // Comes last because the routine runs on the object that is destroyed here.
    engine::Destroy(&Owner());
}
