#pragma once
// HelpshiftManager: the support desk's two screens, the FAQ and a conversation with the
// team, opened over the game through the support-desk kit. While the kit is not installed
// they open nothing.
//   HelpshiftManager::ShowFAQs();
//
// FIXME: the kit's install with the game's account values and the player's details handed
// to a conversation come with the support desk; until then both screens open nothing.
class HelpshiftManager {
public:
    static void ShowFAQs();
    static void ShowConversation();
};
