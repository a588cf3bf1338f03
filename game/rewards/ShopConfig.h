#pragma once
// ShopConfig: the store catalogue. Start-up adds it to the core object; it will read
// the catalogue when added.
#include "engine/core/Component.h"

class ShopConfig : public engine::Component {};
