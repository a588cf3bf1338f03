#pragma once
#include "engine/core/Component.h"

class SignInAppleManager : public engine::Component {};
