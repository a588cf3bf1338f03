/*
 * Checks the Base64 codec from three sides. Known pairs fix the exact text in both directions, and
 * a growing buffer shows that decoding undoes encoding. A list of near misses must then be
 * refused. A decode can come back without a value, so the tests assert the result before they
 * dereference it.
 */
#include "engine/crypto/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::crypto {
namespace {

struct Vector {
    std::string plain, encoded;
};

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    const Vector vectors[] = {{"", ""},
                              {"f", "Zg=="},
                              {"fo", "Zm8="},
                              {"foo", "Zm9v"},
                              {"foob", "Zm9vYg=="},
                              {"fooba", "Zm9vYmE="},
                              {"foobar", "Zm9vYmFy"},
                              {"\xFB\xFF\xBF", "+/+/"}};
    for (const auto& v : vectors) {
        EXPECT_EQ(Base64Encode(AsBytes(v.plain)), v.encoded);
        auto decoded = Base64Decode(v.encoded);
        ASSERT_TRUE(decoded) << v.encoded;
        EXPECT_EQ(ToText(*decoded), v.plain);
    }
}

TEST(Base64, RoundTripsEveryByteValueAtEveryTailLength) {
    Bytes data;
    for (int i = 0; i < 300; ++i) {
        auto decoded = Base64Decode(Base64Encode(data));
        ASSERT_TRUE(decoded) << data.size();
        ASSERT_EQ(*decoded, data);
        // Growing after the check means lengths 0 to 299 are tried, empty included. Since 7 is
        // odd, i * 7 + 3 cut to a byte runs through all 256 values in 256 steps.
        data.push_back(static_cast<std::uint8_t>(i * 7 + 3));
    }
}

TEST(Base64, RefusesEverythingButTheCanonicalSpelling) {
    // "Zg==" is the one spelling of "f": the g is 100000 and its low four bits carry no data. The
    // h in "Zh==" is 100001, so a lax decoder would accept a second spelling. The NUL case needs
    // its length of 8, or the string would end after "Zm9v", which is valid.
    const std::string refused[] = {
        R"({"progress":{}})",            // plain JSON
        "Zm9v\n",                        // a final line break
        "Zm9v\r\n",                      //
        " Zm9v",                         // leading blank
        "Zm9v YmFy",                     // blank inside
        "Zm9v\nYmFy",                    // a broken line
        "Zg",                            // padding missing
        "Zg=",                           // length not a multiple of 4
        "Zg===",                         //
        "Z===",                          // three pads
        "====",                          //
        "Zg==Zg==",                      // padding before the end
        "Zm=v",                          //
        "Zh==",                          // unused bits set
        "Zm9=",                          //
        "Zm-_",                          // URL-safe alphabet
        std::string("Zm9v\0\0\0\0", 8),  // NUL bytes
        "\xEF\xBB\xBFZm9v",              // byte-order mark
    };
    for (const auto& text : refused) EXPECT_FALSE(Base64Decode(text)) << '"' << text << '"';
}

}  // namespace
}  // namespace engine::crypto
