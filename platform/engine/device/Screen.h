#pragma once
// The screen in device pixels, its safe area (the part no notch, rounded corner or system
// bar covers) and whether the screen may go to sleep. Defaults: 1080 x 1920, safe area =
// the whole screen (it follows the screen size until one is set), sleep allowed.
namespace engine::device {

struct ScreenSize {
    int width = 1080, height = 1920;
    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// Pixels; as phones report it, y is measured up from the bottom edge (the bottom inset).
struct SafeArea {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const SafeArea&, const SafeArea&) = default;
};

ScreenSize GetScreenSize();
void SetScreenSize(ScreenSize size);

SafeArea GetSafeArea();
void SetSafeArea(SafeArea area);

// Applied to the desktop's screen saver while video is up (and when the window opens).
void SetScreenSleepAllowed(bool allowed);
bool ScreenSleepAllowed();

}  // namespace engine::device
