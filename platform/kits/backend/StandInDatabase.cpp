/*
 * Serves a JSON tree from one file that is loaded again for every request. Set, Update and Remove
 * all become a list of changes for Write, which checks the access rules when the link answers and
 * then hands the list to Store. Malformed requests are turned away before that with
 * InvalidRequest, still on a later frame. The Admin calls use the same path and value checks but
 * skip the link and the rules.
 */
#include "kits/backend/StandInDatabase.h"

#include <algorithm>

#include "kits/backend/Auth.h"
#include "kits/internal/DatabaseTree.h"

namespace kits {
using detail::Json;
using detail::Path;

// One node to replace, at its full path from the root.
struct StandInDatabase::Change {
    Path path;
    Json value;  // null removes
};

namespace {

// A missing, unreadable or non-object file counts as an empty tree, so reads from it find nothing
// instead of failing.
Json LoadTree(const std::filesystem::path& file) {
    auto tree = detail::ReadJsonFile(file);
    return tree && tree->is_object() ? std::move(*tree) : Json::object();
}

// Writing a value at the root must keep the root an object.
bool IsValidChange(const Path& path, const Json& value) {
    // An empty path is the root: the value 5 is refused there, while null passes and clears the
    // tree.
    return detail::IsValidValue(value) && (!path.empty() || value.is_null() || value.is_object());
}

}  // namespace

StandInDatabase::StandInDatabase(BackendLink& link, const Auth& auth, std::filesystem::path file)
    : link(link), auth(auth), file(std::move(file)) {}

void StandInDatabase::Get(std::string_view pathText, ReadDone done) {
    const auto path = detail::ParsePath(pathText);
    if (!path) {
        // Goes through Later and not Answer, so fault switches cannot change the verdict on a bad
        // path.
        link.Later([done = std::move(done)] {
            if (done) done({DatabaseError::InvalidRequest, nullptr});
        });
        return;
    }
    // The user id is taken now, so signing out or switching user before the answer does not change
    // whose rights apply. The rules and the tree are read only when the answer arrives.
    link.Answer(BackendOperation::Read,
                [this, path = *path, userId = auth.CurrentUserId(), done = std::move(done)](bool failed) {
                    ReadResult result;
                    if (failed) {
                        result.error = DatabaseError::Failed;
                    } else if (!IsAllowed(rules, userId, path, Access::Read)) {
                        result.error = DatabaseError::PermissionDenied;
                    } else {
                        result.value = detail::ValueAt(LoadTree(file), path);
                    }
                    if (done) done(result);
                });
}

void StandInDatabase::Set(std::string_view pathText, Json value, WriteDone done) {
    const auto path = detail::ParsePath(pathText);
    if (!path || !IsValidChange(*path, value)) return Reply(std::move(done), DatabaseError::InvalidRequest);
    Write(BackendOperation::Write, {{*path, std::move(value)}}, std::move(done));
}

void StandInDatabase::Update(std::string_view pathText, Json changes, WriteDone done) {
    const auto base = detail::ParsePath(pathText);
    // An empty object is refused as well, so an update that reaches Write has at least one change.
    if (!base || !changes.is_object() || changes.empty()) {
        return Reply(std::move(done), DatabaseError::InvalidRequest);
    }
    std::vector<Change> parsed;
    for (auto& [key, value] : changes.items()) {
        auto relative = detail::ParsePath(key);
        if (!relative) return Reply(std::move(done), DatabaseError::InvalidRequest);
        // Each key extends the base path: base "users/u1" with key "inbox/m1" changes
        // users/u1/inbox/m1.
        Path path = *base;
        path.insert(path.end(), relative->begin(), relative->end());
        if (!IsValidChange(path, value)) return Reply(std::move(done), DatabaseError::InvalidRequest);
        // Compares the new path with every earlier one. If one change lay inside another, the
        // outcome would depend on the order in which they are applied.
        for (const auto& earlier : parsed) {
            if (detail::Overlaps(earlier.path, path))
                return Reply(std::move(done), DatabaseError::InvalidRequest);
        }
        parsed.push_back({std::move(path), std::move(value)});
    }
    Write(BackendOperation::Write, std::move(parsed), std::move(done));
}

void StandInDatabase::Remove(std::string_view pathText, WriteDone done) {
    const auto path = detail::ParsePath(pathText);
    if (!path) return Reply(std::move(done), DatabaseError::InvalidRequest);
    // Null is the removal marker that Write and the tree code understand.
    Write(BackendOperation::Remove, {{*path, nullptr}}, std::move(done));
}

void StandInDatabase::Write(BackendOperation operation, std::vector<Change> changes, WriteDone done) {
    link.Answer(operation, [this, changes = std::move(changes), userId = auth.CurrentUserId(),
                            done = std::move(done)](bool failed) mutable {
        // A null value needs Remove access whatever call it came from, so setting a node to null
        // is judged as a removal.
        const auto refused = [&](const Change& change) {
            return !IsAllowed(rules, userId, change.path,
                              change.value.is_null() ? Access::Remove : Access::Write);
        };
        DatabaseError error = failed ? DatabaseError::Failed : DatabaseError::None;
        // Every change is checked before the first is stored; one refusal therefore leaves the
        // whole tree untouched.
        if (error == DatabaseError::None && std::any_of(changes.begin(), changes.end(), refused)) {
            error = DatabaseError::PermissionDenied;
        }
        // The changes are moved out here, which is why the lambda is mutable and why the rule
        // check must come first.
        if (error == DatabaseError::None && !Store(std::move(changes))) error = DatabaseError::Failed;
        if (done) done(error);
    });
}

// Applies all changes within one file update, so they are saved together.
bool StandInDatabase::Store(std::vector<Change> changes) {
    return detail::UpdateJsonFile(file, [&](Json& tree) {
        for (auto& change : changes) detail::PutAt(tree, change.path, std::move(change.value));
        return true;
    });
}

void StandInDatabase::Reply(WriteDone done, DatabaseError error) {
    link.Later([done = std::move(done), error] {
        if (done) done(error);
    });
}

Json StandInDatabase::AdminGet(std::string_view pathText) const {
    const auto path = detail::ParsePath(pathText);
    // A bad path gives null, the same answer as a node that does not exist.
    return path ? detail::ValueAt(LoadTree(file), *path) : Json();
}

bool StandInDatabase::AdminSet(std::string_view pathText, Json value) {
    const auto path = detail::ParsePath(pathText);
    if (!path || !IsValidChange(*path, value)) return false;
    std::vector<Change> changes;
    changes.push_back({*path, std::move(value)});
    return Store(std::move(changes));
}

}  // namespace kits
