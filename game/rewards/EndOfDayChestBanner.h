#pragma once
// EndOfDayChestBanner: the chapter chest banner of the book preview, which shows the
// book's next chest goal.
// FIXME: the chest goals come with the chest gift; until then SetBook keeps the banner hidden.
#include <string>

#include "engine/core/Component.h"
#include "engine/templates/Describe.h"

class EndOfDayChestBanner : public engine::Component {
public:
    void SetBook(const std::string& bookKey);

    static void Describe(engine::ComponentType<EndOfDayChestBanner>& type);
};
