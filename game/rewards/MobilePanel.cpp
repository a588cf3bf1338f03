/*
 * Switches the panel between its tabs. OnEnable rewires the buttons, unselects every tab and
 * restores the last choice; after that a tap goes through OnTabClick and a choice made in code
 * through DoSelection, both of which record the key in static_lastTab. That static outlives the
 * panel, so a new copy opens on the same tab. CleanTab and UpdateItem change the rows of a tab
 * without selecting it.
 */
#include "game/rewards/MobilePanel.h"

#include "engine/core/TestReset.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentType.h"
#include "engine/templates/Template.h"
#include "engine/tween/Tween.h"
#include "game/core/helpers/TextCase.h"
#include "game/rewards/QuestItemPanel.h"

static const engine::ComponentRegistration<MobilePanel> registration("MobilePanel");

namespace {

const engine::TestReset reset{[] { MobilePanel::static_lastTab.clear(); }};

constexpr float kHeaderHeight = 70;

}  // namespace

void MobilePanel::Describe(engine::ComponentType<MobilePanel>& type) {
    type.Field("tabs", &MobilePanel::tabs)
        .Field("headers", &MobilePanel::headers)
        .Field("easeMode", &MobilePanel::easeMode);
}

MobilePanel* MobilePanel::Create(engine::GameObject& parent) {
    const auto prefab = engine::Resources::Load<engine::Template>(TemplatePath);
    if (!prefab) return nullptr;
    engine::GameObject* copy = engine::Instantiate(*prefab, &parent);
    copy->SetName("MobilePanel");
    return copy->GetComponent<MobilePanel>();
}

void MobilePanel::OnEnable() {
    for (const engine::Ref<MobileTab>& tab : tabs) {
        if (!tab) continue;
        if (tab->btt) {
            // This runs at every showing; without the clearing, one tap would call OnTabClick once
            // for each earlier showing too.
            tab->btt->onClick.Clear();
            tab->btt->onClick.Subscribe([this, key = tab->key] { OnTabClick(key); });
        }
        tab->Unselect();
    }
    for (const engine::Ref<engine::ui::LayoutElement>& header : headers) {
        if (!header) continue;
        header->preferredHeight = 1;
        engine::ui::LayoutElement* element = header.Get();
        // The header is captured as a Ref, since it may be gone before the half second is over.
        engine::tween::Value(*element, 1, kHeaderHeight, 0.5f, [ref = header](float height) {
            if (ref) ref->preferredHeight = height;
        }).SetEase(easeMode);
    }
    // The last key is empty at first, and DoSelection then answers false, which brings up the
    // inbox.
    if (!DoSelection(static_lastTab)) DoSelection("inbox");
}

void MobilePanel::OnTabClick(const std::string& key) {
    for (const engine::Ref<MobileTab>& tab : tabs) {
        if (tab && tab->key != key) tab->Unselect();
    }
    for (const engine::Ref<MobileTab>& tab : tabs) {
        if (tab && tab->key == key) {
            static_lastTab = key;
            tab->Select();
        }
    }
}

// Tab keys must be lower case to be found here, as only the argument is lowered. An unknown key
// leaves all tabs unselected, so the caller has to follow up with another choice.
bool MobilePanel::DoSelection(const std::string& key) {
    if (key.empty()) return false;
    const std::string lower = textcase::Lower(key);
    bool matched = false;
    for (const engine::Ref<MobileTab>& tab : tabs) {
        if (!tab) continue;
        if (tab->key == lower) {
            static_lastTab = key;
            tab->Select();
            matched = true;
        } else {
            tab->Unselect();
        }
    }
    return matched;
}

void MobilePanel::CleanTab(const std::string& key) {
    const std::string lower = textcase::Lower(key);
    for (const engine::Ref<MobileTab>& tab : tabs) {
        if (tab && tab->key == lower) {
            // On the panel: a selection stops the tab's own routines, not this one.
            StartRoutine(tab->CleanAndTimer());
            return;
        }
    }
}

bool MobilePanel::UpdateItem(const CoreEvent& event) {
    if (event.eventCode == "catchemall") UpdateTabItem(Quest::Group::daily, Quest::Category::catchemall);
    return true;
}

// Updates a row in place. Nothing happens when the tab has no such row built or the quest has no
// current status.
void MobilePanel::UpdateTabItem(Quest::Group group, Quest::Category category) {
    const std::string groupKey = textcase::Lower(Quest::NameOf(group));
    for (const engine::Ref<MobileTab>& tab : tabs) {
        if (!tab || tab->key != groupKey) continue;
        QuestItemPanel* row = tab->FindItem(category);
        if (!row) continue;
        if (auto status = Quest::GetCurrentStatus(group, category)) row->UpdateProgress(*status);
    }
}
