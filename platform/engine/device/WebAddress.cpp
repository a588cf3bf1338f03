/*
 * Checks an address and hands it to the launcher set in the shared device state, or to xdg-open
 * when none is set. The check comes first, so neither launcher sees a refused address. Success
 * means that the launcher started, not that a page opened.
 */
#include "engine/device/WebAddress.h"

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "engine/device/internal/Spawn.h"
#include "engine/device/internal/State.h"
#include "engine/log/Log.h"

namespace engine::device {
namespace {

bool StartsWithIgnoringCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               // tolower is undefined for negative values, which a plain char can hold, hence the
               // casts.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool LaunchXdgOpen(const std::string& address) {
    const pid_t child = detail::SpawnWithArgument("xdg-open", address);
    if (child < 0) return false;
    // Waiting on a detached thread keeps the caller from blocking and leaves no zombie process
    // behind.
    std::thread([child] { ::waitpid(child, nullptr, 0); }).detach();  // reap it whenever it ends
    return true;
}

}  // namespace

bool IsOpenableWebAddress(std::string_view address) {
    const bool blankOrControl = std::any_of(address.begin(), address.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Covers the space and the ASCII control characters; bytes above 0x7F pass.
        return u <= 0x20 || u == 0x7F;
    });
    if (blankOrControl) return false;
    for (std::string_view scheme : {"http://", "https://"}) {
        if (StartsWithIgnoringCase(address, scheme)) return address.size() > scheme.size();  // needs a host
    }
    return StartsWithIgnoringCase(address, "mailto:");
}

bool OpenWebAddress(std::string_view address) {
    if (!IsOpenableWebAddress(address)) {
        log::Warning("refused to open a web address that is not plain http, https or mailto");
        return false;
    }
    const std::string copy(address);
    const WebLauncher& launcher = detail::State().launcher;
    // An empty std::function tests false, which selects xdg-open.
    const bool started = launcher ? launcher(copy) : LaunchXdgOpen(copy);
    if (!started) log::Warning("could not start the browser");
    return started;
}

void SetWebLauncher(WebLauncher launcher) {
    detail::State().launcher = std::move(launcher);
}

}  // namespace engine::device
