/*
 * Turns the text of content.json into a ContentConfig and lets it out only after its rules hold.
 * Parsing first copies the members into the struct, then Validate checks the version, each package
 * on its own and finally the packages against one another. The first problem found ends the work
 * with its reason in the caller's error string. Pack builds file paths from these names, so the
 * checks here keep its output layout free of clashes.
 */
#include "ContentConfig.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "engine/files/SafePath.h"
#include "engine/packages/AssetNames.h"

namespace packer {
namespace {

using Json = nlohmann::ordered_json;

// The manifest package is named after the platform folder.
constexpr std::string_view kManifestPackage = "Android";

// Always answers false, so a check can store its reason and leave in a single return statement.
bool Fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
}

// Package names end up in addresses as they are, so only characters that need no escaping.
bool IsPlainPath(std::string_view path) {
    const bool plainCharacters = std::all_of(path.begin(), path.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.' || c == '/';
    });
    return plainCharacters && engine::files::IsSafeRelativePath(path) && path.back() != '/' &&
           path.find("//") == std::string_view::npos;
}

bool Validate(const ContentConfig& config, std::string& error) {
    // The version becomes one folder below the output, so "b17" passes and "b/17" does not.
    if (config.version.empty() || !IsPlainPath(config.version) ||
        config.version.find('/') != std::string::npos) {
        return Fail(error, "the version must be one plain path segment: \"" + config.version + "\"");
    }
    std::set<std::string> names;
    for (const auto& p : config.packages) {
        if (!IsPlainPath(p.name)) return Fail(error, "package name refused: \"" + p.name + "\"");
        // Pack writes the manifest under this name beside the packages, so a package of the same
        // name would share its path.
        if (p.name == kManifestPackage) return Fail(error, "\"Android\" is the manifest's own package");
        if (!names.insert(p.name).second) return Fail(error, "package listed twice: " + p.name);
        if (!engine::files::IsSafeRelativePath(p.folder))
            return Fail(error, "folder refused: \"" + p.folder + "\"");
        const auto& prefixes = engine::packages::AssetPrefixes;
        if (std::find(prefixes.begin(), prefixes.end(), p.prefix) == prefixes.end()) {
            return Fail(error, "package " + p.name + ": unknown asset prefix \"" + p.prefix + "\"");
        }
    }
    // A second pass, because it needs the complete set of names: a package may depend on one
    // listed after it. For the folder check, "game" clashes with "game/library", whose first five
    // characters are "game/", but not with "gamepad".
    for (const auto& p : config.packages) {
        for (const auto& other : names) {
            // A package file cannot also be the folder of another one's file.
            if (other.size() > p.name.size() && other.compare(0, p.name.size() + 1, p.name + "/") == 0) {
                return Fail(error, "package " + p.name + " is a folder of package " + other);
            }
        }
        for (const auto& d : p.dependencies) {
            if (!names.count(d)) return Fail(error, "package " + p.name + " depends on unknown package " + d);
        }
    }
    return true;
}

}  // namespace

std::optional<ContentConfig> ParseContentConfig(std::string_view json, std::string& error) {
    ContentConfig config;
    try {
        const Json document = Json::parse(json);
        config.version = document.at("version").get<std::string>();
        // The tag, the privacy list and the dependencies may be left out and are then empty.
        // Members read with at() are required: a missing one throws and ends in the catch below,
        // as does a value of the wrong type.
        config.tag = document.value("tag", std::string());
        config.privacy = document.value("privacy", std::vector<std::string>{});
        for (const auto& item : document.at("packages")) {
            config.packages.push_back({item.at("name").get<std::string>(),
                                       item.at("folder").get<std::string>(),
                                       item.at("prefix").get<std::string>(),
                                       item.value("dependencies", std::vector<std::string>{})});
        }
    } catch (const Json::exception& e) {
        error = std::string("content.json: ") + e.what();
        return std::nullopt;
    }
    if (!Validate(config, error)) return std::nullopt;
    return config;
}

}  // namespace packer
