#include "game/online/AppsFlyerWrapper.h"

#include <map>

#include "kits/Kits.h"

namespace {

// The attribution kit's standard parameters.
constexpr const char* kContentType = "content_type";
constexpr const char* kContentId = "content_id";
constexpr const char* kPrice = "price";

void Send(const char* name, const std::map<std::string, std::string>& values) {
#ifndef MARIVANE_DEBUG_BUILD
    kits::Current().GetAttribution().SendEvent(name, values);
#else
    (void)name;
    (void)values;
#endif
}

}  // namespace

void AppsFlyerWrapper::Send_AppOpened() {
    Send("app_opened", {});
}

void AppsFlyerWrapper::Send_ChoiceGemsSpent(const std::string& id, int price) {
    Send("spend_gems_choice", {{kContentType, "choice"}, {kContentId, id}, {kPrice, std::to_string(price)}});
}

void AppsFlyerWrapper::Send_ChoiceSelected(const std::string& id) {
    Send("choice_selected", {{kContentId, id}});
}

void AppsFlyerWrapper::Send_QuestCompleted(const std::string& id) {
    Send("quest_completed", {{kContentId, id}});
}

void AppsFlyerWrapper::Send_TicketSpent(const std::string& content, int id, int price) {
    Send("spend_tickets",
         {{kContentType, content}, {kContentId, std::to_string(id)}, {kPrice, std::to_string(price)}});
}
