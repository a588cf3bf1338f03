#pragma once
// The makers' console of this machine's backend stand-in, as the program prepares it: the
// server's remote values get samples of every feature that only remote configuration
// switches on (when the cloud folder has no values file yet, so the makers' own edits are
// kept), and every new account finds a welcome message with a small gem reward in its
// server inbox. README.md tells how to change them.
#include <string>

namespace kits {
class StandInBackend;
}

namespace MakersConsole {

void Prepare(kits::StandInBackend& backend);

// The parts, for tests.
bool WriteSampleRemoteValues(kits::StandInBackend& backend);  // false when a values file exists
void SendWelcomeMessage(kits::StandInBackend& backend, const std::string& userId);

}  // namespace MakersConsole
