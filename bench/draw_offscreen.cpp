// One frame of 500 draw commands (rects, pictures, rich-text labels) drawn offscreen, a
// 2,000-triangle textured mesh (what a skeletal animation's skin becomes) drawn offscreen
// at canvas size, and the text work behind a label: parsing its rich text and laying it out.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "engine/draw/OffscreenRenderer.h"

namespace {

using namespace engine;

// Measures drawing at several depths: a mixed frame at two output sizes, one large mesh, the same
// mixed frame given to CountingRenderer, and the parsing and layout of a single label. Command
// lists, pictures and meshes are built before the timed loops. The offscreen benchmarks also
// render once beforehand, so that making textures is not counted. Every label in the document's
// frames comes from this one string.
const char* kLabel =
    "Welcome back, <b>Ava</b>! Episode <color=#ffcc00>3</color> is <i>waiting</i>: <size=48>tap</size> to "
    "<color=lightblue>continue</color> the story.";

// Paints a gradient, writes it to a fixed name in the temporary folder and loads it back, so the
// picture enters the cache by way of a real file. A later call with the same name writes over that
// file.
draw::PictureHandle MakePicture(draw::PictureCache& pictures, int width, int height, const char* name) {
    draw::Image image{width, height, {}};
    image.rgba.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red grows to the right and green downwards: at width 128, x = 64 gives red 127.
            // Columns 0, 7, 14 and so on are half transparent, which makes the picture need
            // blending.
            image.rgba.insert(image.rgba.end(),
                              {std::uint8_t(x * 255 / width), std::uint8_t(y * 255 / height), 128,
                               std::uint8_t(x % 7 == 0 ? 128 : 255)});
        }
    }
    const auto file = std::filesystem::temp_directory_path() / name;
    draw::WriteImageFile(image, file);
    return pictures.LoadFile(file);
}

// 250 rects (one in five rounded), 150 pictures, 100 labels, in a scroll-view-like clip.
draw::DrawList FiveHundredCommands(text::FontCache& fonts, draw::PictureCache& pictures) {
    const draw::PictureHandle icons[] = {MakePicture(pictures, 128, 128, "bench-icon.png"),
                                         MakePicture(pictures, 512, 512, "bench-card.png"),
                                         MakePicture(pictures, 1080, 400, "bench-banner.png")};
    // One layout is shared by all 100 labels, so the frame benchmarks draw text without parsing it
    // or laying it out again.
    auto label = std::make_shared<text::TextLayout>(
        text::LayoutText(fonts, text::ParseRichText(kLabel), {.width = 480, .height = 160, .fontSize = 32}));
    draw::DrawList list;
    list.Add(draw::PushClipCommand{{0, 100, 1080, 1720}});
    for (int i = 0; i < 500; ++i) {
        // The multipliers scatter the commands in a repeatable way: i = 7 lands at x = 59, y =
        // 1477. Some fall partly or wholly outside the clip.
        const float x = static_cast<float>((i * 137) % 900), y = static_cast<float>((i * 211) % 1800);
        // The last digit of i picks the kind: even is a rect, 1, 5 and 9 a picture, 3 and 7 a
        // label. Rects ending in 0 get the rounded corners.
        if (i % 2 == 0) {
            list.Add(draw::RectCommand{
                {x, y, 180, 90}, Color{0.2f, 0.3f, 0.6f, 0.9f}, i % 10 == 0 ? 20.0f : 0.0f});
        } else if (i % 10 == 1 || i % 10 == 5 || i % 10 == 9) {
            draw::ImageCommand image;
            // The remainder by 3 picks both width and picture, so the banner gets the wide box.
            // For i = 5 that is the banner, 540 wide, with its aspect kept because 5 % 4 is 1.
            image.rect = {x, y, i % 3 == 2 ? 540.0f : 160.0f, 160};
            image.picture = icons[i % 3];
            image.preserveAspect = i % 4 == 1;
            list.Add(image);
        } else {
            draw::TextCommand text;
            text.rect = {x, y, 480, 160};
            text.layout = label;
            list.Add(text);
        }
    }
    list.Add(draw::PopClipCommand{});
    return list;
}

// The list is the same for both output sizes, so the two benchmarks differ only in the size of the
// target.
void DrawFrame(benchmark::State& state, draw::CanvasSize output) {
    text::FontCache fonts;
    draw::PictureCache pictures;
    auto renderer = draw::OffscreenRenderer::Create({fonts, pictures}, {}, output);
    const draw::DrawList list = FiveHundredCommands(fonts, pictures);
    renderer->Render(list);  // first frame makes the textures
    for (auto _ : state) renderer->Render(list);
    // The list's own count takes in the clip push and pop as well as the 500 drawn commands.
    state.counters["commands"] = static_cast<double>(list.Commands().size());
}

void BM_DrawFrameOffscreenCanvasSize(benchmark::State& state) {
    DrawFrame(state, {1080, 1920});
}
void BM_DrawFrameOffscreenHalfSize(benchmark::State& state) {
    DrawFrame(state, {540, 960});
}
BENCHMARK(BM_DrawFrameOffscreenCanvasSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFrameOffscreenHalfSize)->Unit(benchmark::kMillisecond);

// A rippled grid of 50 x 20 quads over most of the canvas, its picture stretched over it.
std::shared_ptr<const draw::Mesh> TwoThousandTriangles() {
    constexpr int columns = 50, rows = 20;
    auto mesh = std::make_shared<draw::Mesh>();
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const float u = static_cast<float>(column) / columns, v = static_cast<float>(row) / rows;
            // The ripple moves a vertex at most 12 units, so x stays within 28 to 1052 and y
            // within 88 to 1812. Alpha rises from 0.5 in the top row to 1 in the bottom row.
            const float ripple = 12 * std::sin(u * 12) * std::cos(v * 9);
            mesh->vertices.push_back(
                {{40 + u * 1000 + ripple, 100 + v * 1700 - ripple}, {u, v}, Color{1, 1, 1, 0.5f + v / 2}});
        }
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Vertices lie row by row, 51 to a row, so the one below is 51 further on. Row 1,
            // column 2 gives corner 53 and below 104, hence triangles 53, 54, 104 and 54, 105,
            // 104.
            const int corner = row * (columns + 1) + column, below = corner + columns + 1;
            mesh->indices.insert(mesh->indices.end(),
                                 {corner, corner + 1, below, corner + 1, below + 1, below});
        }
    }
    return mesh;
}

void BM_DrawMeshOffscreen(benchmark::State& state) {
    text::FontCache fonts;
    draw::PictureCache pictures;
    auto renderer = draw::OffscreenRenderer::Create({fonts, pictures});
    draw::DrawList list;
    list.Add(
        draw::TrianglesCommand{TwoThousandTriangles(), MakePicture(pictures, 512, 512, "bench-skin.png")});
    renderer->Render(list);  // first frame makes the texture
    for (auto _ : state) renderer->Render(list);
    state.counters["triangles"] = 2000;
}
BENCHMARK(BM_DrawMeshOffscreen)->Unit(benchmark::kMillisecond);

void BM_CountFrame(benchmark::State& state) {
    text::FontCache fonts;
    draw::PictureCache pictures;
    const draw::DrawList list = FiveHundredCommands(fonts, pictures);
    draw::CountingRenderer counter;
    for (auto _ : state) counter.Render(list);
}
BENCHMARK(BM_CountFrame)->Unit(benchmark::kMicrosecond);

void BM_ParseRichText(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(text::ParseRichText(kLabel));
}
BENCHMARK(BM_ParseRichText);

void BM_LayoutLabel(benchmark::State& state) {
    // The font cache outlives the passes, so what it keeps from one layout is there for the next.
    text::FontCache fonts;
    const text::RichText rich = text::ParseRichText(kLabel);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            text::LayoutText(fonts, rich, {.width = 480, .height = 160, .fontSize = 32}));
    }
}
BENCHMARK(BM_LayoutLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
