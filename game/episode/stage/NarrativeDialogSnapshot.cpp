/*
 * Turns a cast member's book, name, dress and expression into picture names and puts the first one
 * that loads on an image. SetCabaner stores the book, name and dress that later lookups read, so
 * it has to run before SetCabanerExpression, as it does in Init. Each lookup goes through
 * ShowPicture, whose result decides whether the next candidate name is tried. ReleaseNow forgets
 * the member but keeps the book, the dress and the last expression.
 */
#include "game/episode/stage/NarrativeDialogSnapshot.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentType.h"
#include "game/avatars/SceneSkinManager.h"
#include "game/core/content/LibraryData.h"
#include "game/core/helpers/TextCase.h"

static const engine::ComponentRegistration<NarrativeDialogSnapshot> registration("NarrativeDialogSnapshot");

void NarrativeDialogSnapshot::Describe(engine::ComponentType<NarrativeDialogSnapshot>& type) {
    type.Field("cabanerPic", &NarrativeDialogSnapshot::cabanerPic);
}

bool NarrativeDialogSnapshot::SetCabaner(const std::string& book, const std::string& name,
                                         AvatarDress givenDress) {
    if (name.empty()) {
        cabanerName.clear();
        if (cabanerPic) cabanerPic->Owner().SetActive(false);
        return false;
    }
    // Lowered before the skin lookup because that lookup, the overlays and the picture names all
    // use this key.
    cabanerName = textcase::Lower(name);
    dress = SceneSkinManager::GetSkinAsAvatarDress(cabanerName, givenDress);
    bookKey = book;
    return false;
}

bool NarrativeDialogSnapshot::ShowPicture(const std::string& name) {
    const std::string path =
        std::string(LibraryData::RESOURCES_ROOT_PATH_DATA) + bookKey + "/Snapshots/" + name;
    const auto picture = engine::Resources::Load<engine::ui::Picture>(path);  // refuses unsafe paths
    if (!picture) return false;
    // A loaded picture counts as found even when cabanerPic is unset, so the caller's search still
    // ends.
    if (cabanerPic) cabanerPic->picture = picture;
    return true;
}

void NarrativeDialogSnapshot::SetCabanerExpression(const std::string& expression) {
    if (expression.empty()) return;
    expresion = ParseAvatarExpresion(expression).value_or(AvatarExpresion::IDLE);
    currentExpression = expression;
    const std::string exprName(NameOf(expresion));
    const std::string dressName(NameOf(dress));
    if (const auto overlays = SceneSkinManager::GetOverlays(cabanerName)) {
        for (const auto& [key, value] : *overlays) {
            std::string item = textcase::Upper(value);
            // The last path segment names the picture: "hats/crown" becomes "HATS/CROWN", then
            // "CROWN", and for anna in DAYWEAR the tries are CROWN_DAYWEAR_anna and then
            // CROWN_anna.
            if (const size_t slash = item.rfind('/'); slash != std::string::npos) item.erase(0, slash + 1);
            if (item.empty() || item == "NONE") continue;
            // The first overlay with a picture wins. The expression is not part of its name, so
            // the portrait looks the same for every expression while that overlay is worn.
            if (ShowPicture(item + "_" + dressName + "_" + cabanerName) ||
                ShowPicture(item + "_" + cabanerName)) {
                Owner().SetActive(true);
                return;
            }
        }
    }
    if (!ShowPicture(cabanerName + "_" + exprName + "_" + dressName))
        if (!ShowPicture(cabanerName + "_IDLE_" + dressName)) ShowPicture(cabanerName + "_IDLE_SWIMWEAR");
    Owner().SetActive(true);
}

void NarrativeDialogSnapshot::Init(const std::string& book, const std::string& name, AvatarDress givenDress) {
    SetCabaner(book, name, givenDress);
    SetCabanerExpression("IDLE");
    if (cabanerPic) cabanerPic->Owner().SetActive(true);
}

void NarrativeDialogSnapshot::Prepare() {
    Owner().SetActive(true);
    if (cabanerPic) cabanerPic->Owner().SetActive(false);
}

engine::Routine NarrativeDialogSnapshot::CR_Goout() {
    // There is no wait before the release, so the slot empties in one step with no exit animation.
    ReleaseNow();
    co_return;
}

void NarrativeDialogSnapshot::ReleaseNow() {
    if (cabanerPic) cabanerPic->picture = nullptr;
    cabanerName.clear();
    Owner().SetActive(false);
}
