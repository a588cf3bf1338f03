#pragma once
// Internal: the credentials a sign-in stand-in has issued, kept on the services' side (a
// file in the cloud folder) so that the backend's stand-in can tell a real one from a
// forged one. The file holds the machine's one account of that service and the secrets
// that are still good:
//   {"userId": "...", "issued": ["...", ...]}
// A secret is good from Issue until it is revoked or redeemed.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kits::detail {

class IssuedCredentials {
public:
    IssuedCredentials(std::filesystem::path file, std::size_t userIdLength, std::string_view userIdAlphabet);

    // The machine's account on this service, made on first use; "" when the file cannot be written.
    std::string AccountUserId();

    // Records `secret` as good for the account; false when it could not be recorded.
    bool Issue(const std::string& secret);
    void Revoke(const std::string& secret);

    // The account a good secret belongs to; nothing for a secret never issued or no longer good.
    std::optional<std::string> Holder(std::string_view secret) const;
    // The same, and the secret is good no more.
    std::optional<std::string> Redeem(std::string_view secret);

    const std::filesystem::path& File() const { return file; }

private:
    std::filesystem::path file;
    std::size_t userIdLength;
    std::string_view userIdAlphabet;
};

}  // namespace kits::detail
