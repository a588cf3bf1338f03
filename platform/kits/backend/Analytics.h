#pragma once
// The backend's event analytics: named events with typed parameters and user properties,
// sent while collection is enabled (the default). Nothing answers.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kits {

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};

class Analytics {
public:
    // The service's own user property for whether ad-personalisation signals are allowed.
    static constexpr std::string_view AllowAdPersonalizationSignals = "allow_personalized_ads";

    virtual ~Analytics() = default;

    virtual void SetCollectionEnabled(bool enabled) = 0;

    // An event or parameter name must start with a letter and hold only letters, digits
    // and "_" (at most 40); an event with a bad name is dropped, a bad parameter left out.
    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;

    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
};

}  // namespace kits
