#pragma once
// JSONObjectMarivane: a parsed JSON value with a merge that never overwrites, for tables
// that must keep the first value each place received (the narrative A/B variants).
// Text that does not parse, or nests deeper than maxDepth, gives null.
//   JSONObjectMarivane table(R"({"5": {"3": "b"}})");
//   table.MergeNoOverwrite(JSONObjectMarivane(R"({"5": {"3": "a", "4": "a"}})"));  // 3 stays "b"
#include <string_view>

#include <nlohmann/json.hpp>

class JSONObjectMarivane {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int DefaultMaxDepth = 64;  // remote text: the merge recurses per level

    JSONObjectMarivane() = default;
    explicit JSONObjectMarivane(std::string_view text, int maxDepth = DefaultMaxDepth);

    // Null here takes all of obj. Otherwise, when both are objects, each of obj's members
    // that is missing here is appended; members that are objects on both sides merge the
    // same way; every other member here stays as it is.
    void MergeNoOverwrite(const JSONObjectMarivane& obj);

    bool IsNull() const { return json.is_null(); }
    bool IsEmptyOrNull() const { return json.is_null() || (json.is_object() && json.empty()); }

    Json json;
};
