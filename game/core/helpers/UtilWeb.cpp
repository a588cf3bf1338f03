// Resource digests and pictures, URL escaping and request outcomes.
#include "engine/crypto/Crypto.h"
#include "engine/files/AtomicFile.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Picture.h"
#include "engine/web/WebRequest.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/helpers/Util.h"
#include "game/core/settings/Version.h"

namespace Core {

// Follows VersionNumber's rules, so an application version that is not three dotted numbers gives
// 0.
int Util::GetGameVersion() {
    return VersionNumber(ApplicationVersion);
}

std::optional<std::string> Util::calcMD5(std::span<const std::uint8_t> bytes) {
    const auto digest = engine::crypto::Md5(bytes);
    if (!digest) return std::nullopt;
    // Upper case is part of the result's format: digests are compared as text elsewhere only if
    // both sides use the same case.
    return textcase::Upper(engine::crypto::ToHex(*digest));
}

// A missing resource and a failed digest both end as "", so a caller cannot tell them apart and
// should not take two empty answers as equal contents.
std::string Util::calcFileMD5(std::string_view resourcePath) {
    const auto bytes = ResourcesEx::LoadBytes(resourcePath);
    if (!bytes) return {};
    return calcMD5(*bytes).value_or("");
}

std::shared_ptr<engine::ui::Picture> Util::LoadCabanerPIC(std::string_view bookKey, std::string_view name) {
    // FIXME: ask the content packages first once their resource lookup is in.
    std::string path = "Books/BooksData/";
    path.append(bookKey).append("/SnapshotsHD/").append(name).append("_PIC");
    return engine::Resources::Load<engine::ui::Picture>(path);
}

std::string Util::MyEscapeURL(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte above 0x7F would be negative and index outside the
        // hex table, so it is made unsigned first. The two bytes of "é", C3 and A9, become
        // "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
                                byte == '~';
        if (unreserved) {
            escaped += c;
        } else if (byte == ' ') {
            escaped += "%20";
        } else {
            escaped += '%';
            escaped += hex[byte >> 4];
            escaped += hex[byte & 0x0F];
        }
    }
    return escaped;
}

bool Util::isErrorHTTP(const engine::web::Request& request) {
    // The order matters: the result is looked at only once the request is done, so a running
    // request answers false here without its outcome being read.
    return request.IsDone() && !request.Result().Succeeded();
}

}  // namespace Core
