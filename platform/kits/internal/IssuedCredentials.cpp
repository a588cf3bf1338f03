/*
 * Keeps one account and its still-good secrets in a JSON file and tells whether a presented secret
 * is among them. Nothing from the file is cached, so objects on the same path see each other's
 * changes. Edits run inside UpdateJsonFile, where the lambda's answer decides whether the document
 * is written back; Holder only reads.
 */
#include "kits/internal/IssuedCredentials.h"

#include <algorithm>

#include "kits/internal/JsonFiles.h"
#include "kits/internal/RandomId.h"

namespace kits::detail {
namespace {

// The account's id and its list of good secrets, made well-formed in place.
std::string& EnsureAccount(Json& account, std::size_t idLength, std::string_view alphabet) {
    // A missing or damaged file arrives here as null, so this also creates the first account.
    if (!account.is_object()) account = Json::object();
    if (!account.contains("userId") || !account["userId"].is_string() ||
        account["userId"].get_ref<std::string&>().empty()) {
        account["userId"] = RandomId(idLength, alphabet);
    }
    if (!account.contains("issued") || !account["issued"].is_array()) account["issued"] = Json::array();
    return account["userId"].get_ref<std::string&>();
}

bool Holds(const Json& account, std::string_view secret) {
    if (secret.empty() || !account.is_object() || !account.contains("issued")) return false;
    const Json& issued = account["issued"];
    return issued.is_array() && std::any_of(issued.begin(), issued.end(), [&](const Json& s) {
               return s.is_string() && s.get_ref<const std::string&>() == secret;
           });
}

void Erase(Json& account, std::string_view secret) {
    // Callers check Holds first, which ensures that "issued" is an array.
    Json& issued = account["issued"];
    for (auto it = issued.begin(); it != issued.end();) {
        // The loop goes on after a match because Issue doesn't look for duplicates; one copy left
        // behind would keep the secret good.
        it = (it->is_string() && it->get_ref<const std::string&>() == secret) ? issued.erase(it) : it + 1;
    }
}

}  // namespace

// The alphabet is kept as a view, so its characters must outlive this object.
IssuedCredentials::IssuedCredentials(std::filesystem::path file, std::size_t userIdLength,
                                     std::string_view userIdAlphabet)
    : file(std::move(file)), userIdLength(userIdLength), userIdAlphabet(userIdAlphabet) {}

std::string IssuedCredentials::AccountUserId() {
    std::string userId;
    const bool written = UpdateJsonFile(file, [&](Json& account) {
        // Judged before EnsureAccount edits the document; afterwards the test would pass even for
        // a new account, which would then not be written.
        const bool wellFormed =
            account.is_object() && account.contains("issued") && account.value("userId", "") != "";
        userId = EnsureAccount(account, userIdLength, userIdAlphabet);
        return !wellFormed;
    });
    return written ? userId : "";
}

bool IssuedCredentials::Issue(const std::string& secret) {
    // Holds never matches an empty secret, so recording one would be useless.
    if (secret.empty()) return false;
    return UpdateJsonFile(file, [&](Json& account) {
        EnsureAccount(account, userIdLength, userIdAlphabet);
        account["issued"].push_back(secret);
        return true;
    });
}

void IssuedCredentials::Revoke(const std::string& secret) {
    UpdateJsonFile(file, [&](Json& account) {
        if (!Holds(account, secret)) return false;
        Erase(account, secret);
        return true;
    });
}

std::optional<std::string> IssuedCredentials::Holder(std::string_view secret) const {
    const auto account = ReadJsonFile(file);
    if (!account || !Holds(*account, secret)) return std::nullopt;
    return account->value("userId", "");
}

std::optional<std::string> IssuedCredentials::Redeem(std::string_view secret) {
    std::optional<std::string> holder;
    // Check and erasure share one locked update, so that two processes redeeming the same secret
    // don't both find it.
    const bool written = UpdateJsonFile(file, [&](Json& account) {
        if (!Holds(account, secret)) return false;
        holder = account.value("userId", "");
        Erase(account, secret);
        return true;
    });
    // After a failed write the secret is still in the file, so the holder already found is
    // withheld.
    return written ? holder : std::nullopt;
}

}  // namespace kits::detail
