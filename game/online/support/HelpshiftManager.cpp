/*
 * Opens the support desk's FAQs or conversation, passing an empty JSON object; when the desk is
 * not installed, both calls quietly do nothing.
 */
#include "game/online/support/HelpshiftManager.h"

#include <nlohmann/json.hpp>

#include "kits/Kits.h"

void HelpshiftManager::ShowFAQs() {
    kits::SupportDesk& desk = kits::Current().GetSupportDesk();
    if (desk.IsInstalled()) desk.ShowFAQs(nlohmann::ordered_json::object());
}

void HelpshiftManager::ShowConversation() {
    kits::SupportDesk& desk = kits::Current().GetSupportDesk();
    if (desk.IsInstalled()) desk.ShowConversation(nlohmann::ordered_json::object());
}
