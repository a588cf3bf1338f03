/*
 * Rebuilds the inbox tab's rows from the current messages each time the tab is selected, so no row
 * outlives a selection.
 */
#include "game/rewards/MobileTabInbox.h"

#include "engine/templates/ComponentType.h"
#include "game/core/hub/App.h"
#include "game/rewards/Inbox.h"
#include "game/rewards/InboxItemPanel.h"

static const engine::ComponentRegistration<MobileTabInbox> registration("MobileTabInbox");

void MobileTabInbox::Describe(engine::ComponentType<MobileTabInbox>& type) {
    type.Inherit<MobileTab>().Field("emptyInbox", &MobileTabInbox::emptyInbox);
}

void MobileTabInbox::Awake() {
    // Set before the base Awake so that the key is in place when that code runs; Select also hands
    // it to every row.
    key = "inbox";
    MobileTab::Awake();
}

void MobileTabInbox::Select() {
    MobileTab::Select();
    DeleteRows();
    Inbox* inbox = App::GetInbox();
    const std::vector<Inbox::InboxItem> list = inbox ? inbox->GetData() : std::vector<Inbox::InboxItem>{};
    if (emptyInbox) emptyInbox->SetActive(list.empty());
    auto* rowTemplate = mainPageTemplate ? mainPageTemplate->GetComponent<InboxItemPanel>() : nullptr;
    if (list.empty() || !rowTemplate) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto* row = engine::Instantiate(*rowTemplate, mainPageTemplate->Parent());
        // The second argument grows by 0.05 per row: 0.05 for the first, 0.15 for the third.
        row->Setup(list[i], 0.05f + static_cast<float>(i) * 0.05f, 0.1f, key);
    }
}
