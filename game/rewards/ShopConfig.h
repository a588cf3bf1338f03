#pragma once
// ShopConfig: the store catalogue. Start-up adds it to the core object; it will read
// the catalogue when added. So far it only answers the installed catalogue's products.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

class ShopConfig : public engine::Component {
public:
    std::optional<std::vector<std::string>> inapps;  // the installed catalogue's product ids

    // The store product ids of the installed catalogue; none before one is installed.
    const std::optional<std::vector<std::string>>& GetInAppList() const { return inapps; }
};
