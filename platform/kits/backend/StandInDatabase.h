#pragma once
// Stand-in realtime database: the tree is one JSON file in the cloud folder, shared by
// every install and read afresh by each request, so installs see each other's writes.
// A request is checked against the access rules with the user who made it and carried
// out when its answer arrives. The console calls (rules, Admin*) act at once and without
// rules: they are the makers' tools, e.g. filling a user's server inbox.
#include <filesystem>
#include <vector>

#include "kits/backend/AccessRules.h"
#include "kits/backend/BackendFaults.h"
#include "kits/backend/Database.h"

namespace kits {

class Auth;

class StandInDatabase final : public Database {
public:
    StandInDatabase(BackendLink& link, const Auth& auth, std::filesystem::path file);

    void Get(std::string_view path, ReadDone done) override;
    void Set(std::string_view path, nlohmann::ordered_json value, WriteDone done) override;
    void Update(std::string_view path, nlohmann::ordered_json changes, WriteDone done) override;
    void Remove(std::string_view path, WriteDone done) override;

    // Default: OwnNodeRules().
    void SetRules(AccessRules rules) { this->rules = std::move(rules); }
    nlohmann::ordered_json AdminGet(std::string_view path) const;
    bool AdminSet(std::string_view path, nlohmann::ordered_json value);

    const std::filesystem::path& File() const { return file; }

private:
    struct Change;
    void Write(BackendOperation operation, std::vector<Change> changes, WriteDone done);
    bool Store(std::vector<Change> changes);
    void Reply(WriteDone done, DatabaseError error);

    BackendLink& link;
    const Auth& auth;
    std::filesystem::path file;
    AccessRules rules = OwnNodeRules();
};

}  // namespace kits
