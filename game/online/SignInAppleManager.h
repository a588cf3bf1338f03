#pragma once
// SignInAppleManager: the Apple sign-in, a component of the core object. Start-up only
// finds it; it needs no initialisation (the platform does not offer the service).
#include "engine/core/Component.h"

class SignInAppleManager : public engine::Component {};
