#include "game/rewards/EndOfDayChestBanner.h"

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"

static const engine::ComponentRegistration<EndOfDayChestBanner> registration("EndOfDayChestBanner");

void EndOfDayChestBanner::Describe(engine::ComponentType<EndOfDayChestBanner>&) {}

void EndOfDayChestBanner::SetBook(const std::string&) {
    Owner().SetActive(false);
}
