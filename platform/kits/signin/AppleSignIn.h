#pragma once
// Apple sign-in. Not available on this platform: the stand-in only says so, and callers
// keep their own sign-in state.
namespace kits {

class AppleSignIn {
public:
    virtual ~AppleSignIn() = default;
    virtual bool IsCurrentPlatformSupported() const = 0;
};

class StandInAppleSignIn final : public AppleSignIn {
public:
    bool IsCurrentPlatformSupported() const override { return false; }
};

}  // namespace kits
