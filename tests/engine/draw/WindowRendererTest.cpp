/*
 * Checks how the canvas is fitted into a window, how SDL events become the engine's own, and that
 * a real window can draw and save a frame. The first two need no window: the fit is plain
 * arithmetic, and hand-built SDL events go through a translator together with a mapping made from
 * such a fit. The translator keeps state from one event to the next, so the order in which a test
 * feeds events matters. The last test opens a window, renders, and reads the captured picture
 * back.
 */
#include "engine/draw/WindowRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/draw/Image.h"
#include "engine/draw/internal/EventTranslator.h"

namespace engine::draw {
namespace {

TEST(CanvasTransform, FitsTheCanvasAndLetterboxesTheRest) {
    // The smaller ratio wins, so nothing is cut off. For 1000 x 960 the ratios are about 0.93 and
    // 0.5; at 0.5 the canvas is 540 wide, and the spare 460 is split into two bars of 230.
    const CanvasTransform half = CanvasTransform::Fit({}, 540, 960);
    EXPECT_FLOAT_EQ(half.scale, 0.5f);
    EXPECT_FLOAT_EQ(half.offsetX, 0);
    const CanvasTransform wide = CanvasTransform::Fit({}, 1000, 960);
    EXPECT_FLOAT_EQ(wide.scale, 0.5f);
    EXPECT_FLOAT_EQ(wide.offsetX, 230);
    EXPECT_FLOAT_EQ(wide.ToCanvasX(230), 0);
    const CanvasTransform tall = CanvasTransform::Fit({}, 540, 1200);
    EXPECT_FLOAT_EQ(tall.offsetY, 120);
    EXPECT_EQ(tall.ToOutput({0, 0, 1080, 1920}), (Rect{0, 120, 540, 960}));
}

class EventTranslation : public ::testing::Test {
protected:
    std::optional<WindowEvent> Feed(SDL_Event e) { return translator.Translate(e, mapping); }
    // SDL_Event is a union, and motion and button events lay out their fields differently, so the
    // position must be written through the member that matches the type.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = button;
        }
        return e;
    }
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    detail::EventTranslator translator;
    // A 500 x 480 point window on a 1000 x 960 pixel screen: scale 0.5, bars of 230 pixels.
    detail::PointerMapping mapping{CanvasTransform::Fit({}, 1000, 960), 2};
};

TEST_F(EventTranslation, PointersArriveInCanvasPixelsLeftButtonOnly) {
    // Points are first doubled to screen pixels, then the bar is taken off and the scale undone:
    // 115 becomes 230, less 230 is 0. In the same way 250 gives (500 - 230) / 0.5 = 540, and 10
    // gives -420, which is passed on rather than clamped.
    const auto down = Feed(Mouse(SDL_MOUSEBUTTONDOWN, 115, 0));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->kind, WindowEventKind::PointerDown);
    EXPECT_FLOAT_EQ(down->x, 0);
    EXPECT_FLOAT_EQ(down->y, 0);
    const auto move = Feed(Mouse(SDL_MOUSEMOTION, 250, 240));
    ASSERT_TRUE(move);
    EXPECT_EQ(move->kind, WindowEventKind::PointerMove);
    EXPECT_FLOAT_EQ(move->x, 540);
    EXPECT_FLOAT_EQ(move->y, 960);
    EXPECT_EQ(Feed(Mouse(SDL_MOUSEBUTTONUP, 10, 10))->x, -420) << "in the bar: outside the canvas";
    EXPECT_FALSE(Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)));
}

TEST_F(EventTranslation, EscapeIsTheBackKeyAndHeldKeysDoNotRepeatExceptBackspace) {
    const auto back = Feed(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind, WindowEventKind::KeyDown);
    EXPECT_EQ(back->key, Key::Back);
    EXPECT_FALSE(Feed(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, true)));
    EXPECT_EQ(Feed(KeyEvent(SDL_KEYUP, SDLK_ESCAPE))->kind, WindowEventKind::KeyUp);
    EXPECT_EQ(Feed(KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, true))->key, Key::Backspace);
    EXPECT_EQ(Feed(KeyEvent(SDL_KEYDOWN, SDLK_KP_ENTER))->key, Key::Enter);
    // Letters produce no key event; typed characters arrive through SDL_TEXTINPUT, as checked
    // below.
    EXPECT_FALSE(Feed(KeyEvent(SDL_KEYDOWN, SDLK_a)));

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "\xC3\xA9");
    EXPECT_EQ(Feed(text)->text, "\xC3\xA9");
}

TEST_F(EventTranslation, FocusChangesBecomeOnePauseAndOneResume) {
    std::vector<WindowEventKind> kinds;
    // Focus loss and minimising both mean pause, and restoring and regaining focus both mean
    // resume; the second of each pair must yield nothing. Resizing yields no event at all.
    for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                       SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_RESIZED}) {
        if (auto e = Feed(Window(what))) kinds.push_back(e->kind);
    }
    EXPECT_EQ(kinds, (std::vector{WindowEventKind::Pause, WindowEventKind::Resume}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Feed(quit)->kind, WindowEventKind::Quit);
}

// SDL's dummy video driver stands in for a display, so this runs headless.
TEST(WindowRenderer, OpensPresentsAndCapturesAtCanvasSize) {
    // SDL reads this variable when its video system starts, so it must be set before the window is
    // opened.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    text::FontCache fonts;
    PictureCache pictures;
    auto window = WindowRenderer::Open({fonts, pictures});
    ASSERT_NE(window, nullptr);
    const auto file = std::filesystem::path(::testing::TempDir()) / "window-capture.png";
    EXPECT_FALSE(window->Capture(file)) << "no frame yet";
    DrawList list;
    // Only the upper half of the 1920-high canvas is filled, so red must read 250 at y 500 and 0
    // at y 1500.
    list.Add(RectCommand{{0, 0, 1080, 960}, Color::FromBytes(250, 0, 0)});
    window->Render(list);
    window->PollEvents();  // the dummy driver's own window events pass through harmlessly
    ASSERT_TRUE(window->Capture(file));
    const auto image = ReadImageFile(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1080);
    EXPECT_EQ(image->height, 1920);
    EXPECT_EQ(image->Pixel(500, 500)[0], 250);
    EXPECT_EQ(image->Pixel(500, 1500)[0], 0);
}

}  // namespace
}  // namespace engine::draw
