#pragma once
// AppsFlyerWrapper: the game's attribution events. Outside debug builds each event goes
// to the attribution kit, which holds events until it has started; debug builds send
// none. Errors are ignored.
// FIXME: nothing starts the kit; it should start after the backend's first sign-in.
#include <string>

class AppsFlyerWrapper {
public:
    static void Send_AppOpened();
    static void Send_ChoiceGemsSpent(const std::string& id, int price);
    static void Send_ChoiceSelected(const std::string& id);
    static void Send_QuestCompleted(const std::string& id);  // the quest's category
    // "spend_tickets": what the tickets bought ("unlock_episode", ...), its number, the price.
    static void Send_TicketSpent(const std::string& content, int id, int price);
};
