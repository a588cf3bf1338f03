#pragma once
// The backend's realtime database: one JSON tree. Paths name nodes below the root as
// segments joined by "/" (a leading "/" is optional); a segment may not hold . $ # [ ] or
// control characters. Empty objects and nulls are not kept: writing null, or an object
// that ends up empty, removes the node. Every request answers on a later frame and the
// service's access rules decide what the signed-in user may touch.
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kits {

enum class DatabaseError {
    None,
    Failed,            // the request did not reach the service or the service failed
    PermissionDenied,  // the access rules refuse it
    InvalidRequest,    // a bad path, a bad key inside the value, overlapping update paths
};

struct ReadResult {
    DatabaseError error = DatabaseError::None;
    nlohmann::ordered_json value;  // null when the node does not exist

    bool Ok() const { return error == DatabaseError::None; }
    bool Exists() const { return Ok() && !value.is_null(); }
};

using ReadDone = std::function<void(const ReadResult&)>;
using WriteDone = std::function<void(DatabaseError)>;  // may be empty

class Database {
public:
    virtual ~Database() = default;

    virtual void Get(std::string_view path, ReadDone done) = 0;

    // Replaces the node at `path`.
    virtual void Set(std::string_view path, nlohmann::ordered_json value, WriteDone done) = 0;

    // Multi-path update: `changes` is an object whose keys are paths relative to `path`;
    // only those nodes change. All or nothing: one refused path refuses the whole update.
    virtual void Update(std::string_view path, nlohmann::ordered_json changes, WriteDone done) = 0;

    virtual void Remove(std::string_view path, WriteDone done) = 0;
};

}  // namespace kits
