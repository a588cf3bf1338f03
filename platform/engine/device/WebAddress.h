#pragma once
// Opening a web address in the system browser. Only http, https and mailto addresses are
// opened, and only when they hold no blank or control character; anything else is refused
// before any program starts. The address goes to `xdg-open` as its single argument through
// posix_spawn, never through a shell. Tests put a recording launcher in its place.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::device {

bool IsOpenableWebAddress(std::string_view address);

// False when refused or the launcher could not start.
bool OpenWebAddress(std::string_view address);

// Starts the browser for an address that has passed the check.
using WebLauncher = std::function<bool(const std::string& address)>;
void SetWebLauncher(WebLauncher launcher);  // empty: xdg-open again

// Test stand-in: keeps the addresses instead of opening them.
struct RecordingWebLauncher {
    std::vector<std::string> opened;
    WebLauncher Launcher() {
        return [this](const std::string& address) {
            opened.push_back(address);
            return true;
        };
    }
};

}  // namespace engine::device
