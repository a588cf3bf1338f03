/*
 * Converts the story-variable store and its cloud tree between JSON text and C++ values. The field
 * tables give the records reader and writer the member names of each level, and the ValueForm
 * handles the leaves, where one variable may be null, a flag, a text or a whole number. The two
 * readers turn a failed result into nullopt. Writing takes the opposite way, with the leaves going
 * through ToJson.
 */
#include "game/episode/internal/NarrativeVarsJson.h"

#include <cmath>
#include <limits>

#include "game/core/records/RecordFields.h"

template <>
struct records::ValueForm<NarrativeVarValue> {
    static engine::Result<NarrativeVarValue> Read(const Json& json) {
        switch (json.type()) {
            case Json::value_t::null:
                return NarrativeVarValue(nullptr);
            case Json::value_t::boolean:
                return NarrativeVarValue(json.get<bool>());
            case Json::value_t::string:
                return NarrativeVarValue(json.get<std::string>());
            case Json::value_t::number_integer:
                return NarrativeVarValue(json.get<std::int64_t>());
            // The parser gives whole numbers without a minus sign as unsigned, so a plain 5
            // arrives here. 9223372036854775807 is still accepted; one more is refused instead of
            // wrapping to a negative number.
            case Json::value_t::number_unsigned:
                if (json.get<std::uint64_t>() <= std::numeric_limits<std::int64_t>::max())
                    return NarrativeVarValue(json.get<std::int64_t>());
                break;
            case Json::value_t::number_float: {
                // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4. The range is
                // tested before the cast, because casting a double that does not fit is undefined
                // behaviour in C++.
                const double whole = std::nearbyint(json.get<double>());  // halves to even
                // 2^63 is exact as a double; anything at or past it does not fit.
                if (std::isfinite(whole) && whole >= -9223372036854775808.0 && whole < 9223372036854775808.0)
                    return NarrativeVarValue(static_cast<std::int64_t>(whole));
                break;
            }
            default:
                break;
        }
        return engine::Failure("a variable is not a number, text, flag or null");
    }
    static Json Write(const NarrativeVarValue& value) { return narrativevars::ToJson(value); }
};

template <>
struct records::FieldTable<NarrativeVars_Episode> {
    static constexpr auto fields = std::tuple{records::Field("var", &NarrativeVars_Episode::var)};
};

template <>
struct records::FieldTable<NarrativeVars_Season> {
    static constexpr auto fields = std::tuple{records::Field("episodes", &NarrativeVars_Season::episodes)};
};

template <>
struct records::FieldTable<NarrativeVars_Data> {
    static constexpr auto fields = std::tuple{records::Field("gameVersion", &NarrativeVars_Data::gameVersion),
                                              records::Field("seasons", &NarrativeVars_Data::seasons),
                                              records::Field("globals", &NarrativeVars_Data::globals)};
};

namespace narrativevars {

std::optional<NarrativeVars_Data> ReadStore(std::string_view text) {
    auto data = records::ReadText<NarrativeVars_Data>(text);
    if (!data) return std::nullopt;
    return std::move(data).value();
}

std::string WriteStore(const NarrativeVars_Data& data) {
    // Texts that are not valid UTF-8 are printed with U+FFFD rather than failing the save.
    return records::Write(data).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<CloudTree> ReadCloudTree(std::string_view text) {
    auto tree = records::ReadText<CloudTree>(text);
    if (!tree) return std::nullopt;
    return std::move(tree).value();
}

// The variant's current alternative picks the JSON type, so nullptr is written as null.
Json ToJson(const NarrativeVarValue& value) {
    return std::visit([](const auto& v) { return Json(v); }, value);
}

}  // namespace narrativevars
