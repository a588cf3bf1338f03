/*
 * Stores a compiled program and its optional string table as one JSON object, and reads them back.
 * WriteAsset joins the pieces as text; ReadAsset parses the whole, checks the program's format
 * mark and writes the program part out again as compact JSON.
 */
#include "dialogue/program/Asset.h"

#include <nlohmann/json.hpp>

#include "dialogue/program/Program.h"

namespace dialogue {

using Json = nlohmann::ordered_json;

// programBytes is inserted without a check, so it must hold one valid JSON value or the whole
// asset will not parse.
std::string WriteAsset(const CompiledProgramAsset& asset) {
    // The program is already canonical JSON; it goes in as it is.
    std::string out = "{\"program\":" + asset.programBytes;
    if (asset.baseStringTableCsv) {
        out += ",\"stringTable\":" +
               Json(*asset.baseStringTableCsv).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    out += "}";
    return out;
}

std::optional<CompiledProgramAsset> ReadAsset(std::string_view bytes, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return std::nullopt;
    };
    try {
        // With exceptions turned off, a syntax error gives a discarded value, which the next line
        // tests.
        Json root = Json::parse(bytes, nullptr, false);
        if (root.is_discarded() || !root.is_object()) return fail("not a compiled dialogue program");
        auto program = root.find("program");
        if (program == root.end() || !program->is_object()) return fail("not a compiled dialogue program");
        auto format = program->find("format");
        if (format == program->end() || *format != std::string(kProgramFormat)) {
            return fail("not a compiled dialogue program");
        }
        CompiledProgramAsset asset;
        // The ordered JSON type keeps keys in the order they were read, so they are not sorted
        // here.
        asset.programBytes = program->dump(-1, ' ', false, Json::error_handler_t::replace);
        auto table = root.find("stringTable");
        // A missing table and a null one both mean that the asset has none.
        if (table != root.end() && !table->is_null()) {
            if (!table->is_string()) return fail("the string table is not a text");
            asset.baseStringTableCsv = table->get<std::string>();
        }
        return asset;
    } catch (const std::exception&) {
        return fail("the asset could not be read");
    }
}

}  // namespace dialogue
