/*
 * Converts single JSON values into references, vectors, colours and enum numbers for the field
 * reader. The bool results tell the caller whether the output was written; a failed read leaves it
 * as it was. ReadVector and ReadColor leave reporting to their caller, while ReadEnum and ObjectAt
 * report through the context themselves, because they know the precise cause.
 */
#include <cstdio>
#include <string>

#include "engine/log/Log.h"
#include "engine/templates/ComponentType.h"
#include "engine/templates/Template.h"

namespace engine {

GameObject* ReadContext::ObjectAt(const Json& reference) {
    if (reference.is_null()) return nullptr;
    // Exactly one key is accepted, so an object holding both "ref" and "resource" falls through to
    // the problem report at the end.
    if (reference.is_object() && reference.size() == 1) {
        if (const auto it = reference.find("ref"); it != reference.end() && it->is_string()) {
            const auto path = it->get<std::string>();
            GameObject* found = root_.FindChild(path);
            if (!found) Problem("no object at \"" + path + "\" in this template");
            return found;
        }
        if (const auto it = reference.find("resource"); it != reference.end() && it->is_string()) {
            const auto path = it->get<std::string>();
            const auto other = Resources::Load<Template>(path);
            if (!other) Problem("template not found: " + path);
            return other ? &other->Root() : nullptr;
        }
    }
    Problem("expected {\"ref\": path}, {\"resource\": path} or null");
    return nullptr;
}

void ReadContext::Problem(std::string_view message) const {
    log::Debug("template " + templateName_ + ", " + place + ": " + std::string(message));
}

namespace fields {

const char* KindOf(const Json& j) {
    return j.type_name();
}

bool ReadVector(float* out, int count, const Json& j) {
    if (!j.is_array() || j.size() != static_cast<std::size_t>(count)) return false;
    // All elements are checked before any is stored: [1, "a"] fails without changing out[0]. The
    // caller must supply room for count consecutive floats.
    for (const auto& v : j) {
        if (!v.is_number()) return false;
    }
    for (int i = 0; i < count; ++i) out[i] = j[static_cast<std::size_t>(i)].get<float>();
    return true;
}

bool ReadColor(Color& out, const Json& j) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so [0.5, 0, 0] becomes 0.5, 0, 0, 1. The local array keeps a bad
        // later channel from leaving out half written.
        float channels[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
            channels[i] = j[i].get<float>();
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    if (!j.is_string()) return false;
    const auto color = ParseHexColor(j.get<std::string>());
    if (color) out = *color;
    return color.has_value();
}

bool ReadEnum(long long& out, std::type_index type, const Json& j, const ReadContext& ctx) {
    // Numbers are taken as they stand, without a look at the declared names, so an enum without a
    // table can still be read by number.
    if (j.is_number_integer()) {
        out = j.get<long long>();
        return true;
    }
    if (!j.is_string()) {
        ctx.Problem(std::string("expected an enum name, found ") + j.type_name());
        return false;
    }
    const auto name = j.get<std::string>();
    const detail::EnumTable* table = detail::FindEnumTable(type);
    if (table) {
        // The match is exact, including case, and the first entry with the name wins.
        for (const auto& [n, v] : *table) {
            if (n == name) {
                out = v;
                return true;
            }
        }
    }
    ctx.Problem(table ? "unknown enum name " + name
                      : "enum names not declared (DescribeEnum), found " + name);
    return false;
}

}  // namespace fields
}  // namespace engine
