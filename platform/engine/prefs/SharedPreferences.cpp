/*
 * Keeps the process-wide preference table in a lazily filled slot: the first request opens it, and
 * a reset empties the slot so that the next request opens it again.
 */
#include "engine/core/TestReset.h"
#include "engine/files/Folders.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"

namespace engine::prefs {
namespace {

std::unique_ptr<Table>& SharedSlot() {
    static std::unique_ptr<Table> table;
    return table;
}

// Each test opens the table in its own persistent folder.
TestReset resetShared{[] { SharedSlot().reset(); }};

}  // namespace

Table& Shared() {
    auto& table = SharedSlot();
    if (!table) {
        table = Table::Open(folders::PersistentData() / FileName);
        if (!table) {
            log::Error("preferences: no table could be opened; this run keeps them in memory only");
            // The fall-back fills the slot too, so the file is not tried again until a reset.
            table = Table::InMemory();
        }
    }
    return *table;
}

void ResetShared() {
    SharedSlot().reset();
}

}  // namespace engine::prefs
