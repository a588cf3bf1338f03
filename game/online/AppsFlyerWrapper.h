#pragma once
// AppsFlyerWrapper: the game's install attribution, a component beside its
// AttributionStarter on the core object. Once the launch has checked the consent
// question, the first backend authentication of the run starts the kit (once) with the
// consent flags "TC_OPTION_DATA" (collect no advertising ids) and "TC_OPTION_DATA_POPUP"
// (give no customer id), starts its ad-revenue module and forwards the revenue of each
// interstitial advert. A backend that never authenticates never starts it.
// The Send_ events go to the kit, which holds them until it has started. Debug builds
// send no event and no revenue.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/templates/ComponentType.h"
#include "game/online/AttributionStarter.h"

class AppsFlyerWrapper : public engine::Component {
public:
    engine::Ref<AttributionStarter> appsFlyer;  // the starter on this object when unset

    static void Describe(engine::ComponentType<AppsFlyerWrapper>& type);

    void OnTransparencyChecked(bool askForTerms);
    void Initialize();
    void OnInterstitialAdRevenuePaid(const std::string& monetizationNetwork,
                                     const std::string& mediationNetwork, double revenue,
                                     const std::string& currency, const std::string& adUnit);

    static void Send_AppOpened();
    // type: "character" during character creation, "closet" otherwise.
    static void Send_CharacterCustomizationGemsSpent(const std::string& type, const std::string& id,
                                                     int price);
    static void Send_ChoiceGemsSpent(const std::string& id, int price);
    // "spend_tickets": what the tickets bought ("unlock_episode", ...), its number, the price.
    static void Send_TicketSpent(const std::string& content, int id, int price);
    static void Send_ChoiceSelected(const std::string& id);
    static void Send_QuestCompleted(const std::string& id);  // the quest's category

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::SubscriptionToken transparencyChecked = 0;
    engine::SubscriptionToken authenticated = 0;
    engine::SubscriptionToken revenuePaid = 0;
};
