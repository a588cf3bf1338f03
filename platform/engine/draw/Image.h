#pragma once
// A picture in memory as plain RGBA bytes, row by row from the top; read from PNG and JPEG
// files, encoded to them. Screen captures are Images, and tests read pixels from them.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::draw {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    // Red, green, blue and alpha of one pixel; the pixel must lie inside the image.
    std::array<std::uint8_t, 4> Pixel(int x, int y) const;
};

enum class ImageFormat { Png, Jpeg };

// By extension: .png, .jpg or .jpeg in any case; none for another.
std::optional<ImageFormat> ImageFormatFor(const std::filesystem::path& file);

// The encoded file's bytes; JPEG at quality 90 without alpha. None for an empty Image.
std::optional<std::string> EncodeImage(const Image& image, ImageFormat format);

// PNG or JPEG (any format SDL_image reads); none when the file cannot be read.
std::optional<Image> ReadImageFile(const std::filesystem::path& file);

// Encoded in the format of the extension and written atomically, so a reader never sees
// half a picture. False for another extension or when encoding or writing fails.
bool WriteImageFile(const Image& image, const std::filesystem::path& file);

}  // namespace engine::draw
