#pragma once
// The device's share sheet. It does not tell what the player did with it.
#include <string_view>

namespace kits {

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void ShareText(std::string_view text) = 0;
};

}  // namespace kits
