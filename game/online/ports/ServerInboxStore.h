#pragma once
// ServerInboxStore: the inbox on the device, as the backend's server inbox fetch needs it,
// owned by the rewards layer above the online layer. Before it is installed nothing is
// stored, so the server inbox stays where it is.
#include <string>

class ServerInboxStore {
public:
    virtual ~ServerInboxStore() = default;
    // Merges {"inbox": node} by uid (Inbox::AddItems); false for a text that is no inbox.
    virtual bool AddItems(const std::string& /*json*/) { return false; }
    virtual bool Save() { return false; }  // the write's result
};
