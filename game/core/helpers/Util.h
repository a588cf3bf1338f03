#pragma once
// Core::Util: small stateless helpers that nearly every screen calls: number texts,
// Roman numerals, cloud-safe keys, digests, version numbers, list helpers and the wipe
// of the player's local data. Number texts follow a culture given by the caller, English
// by default: the game never asks the machine's locale (it only has C and POSIX).
// Main thread only.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/math/Vector.h"
#include "game/core/vocabulary/AvatarVocabulary.h"

namespace engine {
class GameObject;
namespace ui {
struct Picture;
}
namespace web {
class Request;
}
}  // namespace engine

namespace Core {

// The separators of one number culture.
struct NumberCulture {
    std::string groupSeparator = ",";
    std::string decimalSeparator = ".";
    std::size_t groupSize = 3;

    static const NumberCulture& English();
};

class Util {
public:
    Util() = delete;

    // Thousands grouped; a whole number, or exactly two decimals: 1234.5 -> "1,234.50".
    // Halves round to the nearest even digit of the exact binary value.
    static std::string NumberToString(double number, bool decimals,
                                      const NumberCulture& culture = NumberCulture::English());
    // 1 to 3999 as a Roman numeral; "" outside that range.
    static std::string NumberToRoman(int number);
    // The first character upper-cased (letters of Latin, Greek and Cyrillic), the rest as is.
    static std::string MakeFirstLetterUpperCase(std::string_view text);
    // The whole text upper-cased the same way (markup tags read the same in either case).
    static std::string ToUpperCase(std::string_view text);

    // Without the white space (blanks, tabs, line breaks) at either end.
    static std::string_view Trim(std::string_view text);

    // Every "." written as "@", the form keys take in the cloud database.
    static std::string ToFirebaseKey(std::string_view key);

    // A member name of the enumeration in any letter case, or a member's number;
    // IDLE, and SWIMWEAR, when the text names none.
    static AvatarExpresion StringToExpression(std::string_view text);
    static AvatarDress StringToAvatarDress(std::string_view text);

    // v raised to min, then lowered to max (so max wins when min exceeds it).
    static int Clamp(int v, int min, int max);
    static engine::Vector3 NewVector3(const engine::Vector3& v) { return v; }

    // "a.b.c" of three decimal numbers, surrounding blanks ignored: 100 * a + 10 * b + c;
    // 0 when it cannot be read. Pieces after the third are ignored.
    static int VersionNumber(std::string_view versionText);
    static int GetGameVersion();  // of the application's own version

    // MD5 as 32 upper-case hex digits; none when the digest cannot be computed.
    static std::optional<std::string> calcMD5(std::span<const std::uint8_t> bytes);
    // Of the bytes of a resource (a compiled script, else a bytes or text resource); ""
    // when there is none or anything fails.
    static std::string calcFileMD5(std::string_view resourcePath);

    // The cast member's portrait "Books/BooksData/<book>/SnapshotsHD/<name>_PIC"; none when
    // there is none (or the key or name would leave the resource root).
    static std::shared_ptr<engine::ui::Picture> LoadCabanerPIC(std::string_view bookKey,
                                                               std::string_view name);

    // Percent-escaped for a URL, its UTF-8 bytes as %XX except letters, digits and "-_.~";
    // a blank becomes "%20" and a "+" stays escaped ("%2B").
    static std::string MyEscapeURL(std::string_view text);
    // A finished request that failed: no connection, an HTTP error status or an undecodable
    // body. False while it runs.
    static bool isErrorHTTP(const engine::web::Request& request);

    // Anchors, anchored position, rotation, scale and size from source; the pivot stays.
    static void CopyRectTransform(engine::RectTransform& destination, const engine::RectTransform& source);
    // Destroys every direct child of parent but the kept ones (at the end of the frame,
    // like every destruction); a missing parent does nothing.
    static void DeleteChilds(engine::GameObject* parent, const engine::GameObject* kept);
    static void DeleteChilds(engine::GameObject* parent, const engine::GameObject* kept1,
                             const engine::GameObject* kept2);

    // Wipes the player's local data: signs out of the online services, then deletes the
    // autosaves, the save, story-variable, prize, inbox and purchase files (with their
    // set-aside copies and unfinished writes), the package folders and every preference.
    // Every step runs even when an earlier one fails; the answer lists what could not be
    // deleted (each also logged), empty when all is gone. Objects in memory stay as they are.
    static std::vector<std::string> DeleteLocalData();

    // The element at index, or the element type's empty value outside the list.
    template <class T>
    static T TryGetValue(const std::vector<T>& list, int index);

    // Ten exchanges of two positions drawn independently from the whole list.
    template <class T>
    static void Shuffle(std::vector<T>& list);
    // A uniform draw from 0 to count - 1 of the game's shared generator; count above 0.
    static std::size_t RandomIndex(std::size_t count);
};

template <class T>
T Util::TryGetValue(const std::vector<T>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return T{};
    return list[static_cast<std::size_t>(index)];
}

template <class T>
void Util::Shuffle(std::vector<T>& list) {
    if (list.size() < 2) return;
    for (int step = 0; step < 10; ++step) {
        const std::size_t a = RandomIndex(list.size());
        const std::size_t b = RandomIndex(list.size());
        std::iter_swap(list.begin() + a, list.begin() + b);
    }
}

}  // namespace Core
