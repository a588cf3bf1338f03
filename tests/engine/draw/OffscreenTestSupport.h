#pragma once
// Drawing offscreen in the draw tests: a canvas-sized renderer with its own fonts and
// pictures, a folder for the pictures a test writes, and pixel comparisons.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/draw/OffscreenRenderer.h"

namespace engine::draw {

using Pixel = std::array<std::uint8_t, 4>;

inline constexpr Pixel kBlack{0, 0, 0, 255};

inline bool Near(const Pixel& a, const Pixel& b, int tolerance = 3) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    }
    return true;
}

inline Pixel Bytes(const Color& c) {
    return {static_cast<std::uint8_t>(c.r * 255 + 0.5f), static_cast<std::uint8_t>(c.g * 255 + 0.5f),
            static_cast<std::uint8_t>(c.b * 255 + 0.5f), 255};
}

// Pixels in r that differ from the colour around them: glyphs drawn there.
inline int DifferingPixels(const Image& image, Rect r, const Pixel& ground) {
    int count = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            if (!Near(image.Pixel(x, y), ground, 40)) ++count;
        }
    }
    return count;
}

class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::path(::testing::TempDir()) /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(folder);
        renderer = OffscreenRenderer::Create({fonts, pictures});
        ASSERT_NE(renderer, nullptr);
    }

    std::shared_ptr<const text::TextLayout> Label(const std::string& source, text::TextBox box) {
        return std::make_shared<text::TextLayout>(text::LayoutText(fonts, text::ParseRichText(source), box));
    }

    // A picture of two columns: red on the left, blue on the right.
    PictureHandle RedBlue(const char* name) {
        Image image{4, 2, {}};
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 4; ++x) {
                const bool left = x < 2;
                image.rgba.insert(image.rgba.end(),
                                  {std::uint8_t(left ? 255 : 0), 0, std::uint8_t(left ? 0 : 255), 255});
            }
        }
        EXPECT_TRUE(WriteImageFile(image, folder / name));
        return pictures.LoadFile(folder / name);
    }

    Image Draw(const DrawList& list) {
        renderer->Render(list);
        return renderer->Snapshot();
    }

    // One command drawn alone, and the pixels it must leave at given points.
    struct PixelCase {
        const char* what;
        DrawCommand command;
        std::vector<std::pair<std::array<int, 2>, Pixel>> expected;
    };
    void ExpectPixels(const std::vector<PixelCase>& cases) {
        for (const PixelCase& c : cases) {
            DrawList list;
            list.Add(c.command);
            const Image image = Draw(list);
            for (const auto& [at, pixel] : c.expected) {
                EXPECT_TRUE(Near(image.Pixel(at[0], at[1]), pixel))
                    << c.what << " at " << at[0] << "," << at[1];
            }
        }
    }

    std::filesystem::path folder;
    text::FontCache fonts;
    PictureCache pictures;
    std::unique_ptr<OffscreenRenderer> renderer;
};

}  // namespace engine::draw
