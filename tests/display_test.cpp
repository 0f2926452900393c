#include "engine/ZE_Display.h"

#include "support/TestSupport.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>

#include <cstdlib>

TEST(DisplayFit, TheDesignedPictureIsScaledToFitAndCentred)
{
    struct Case {
        int realW, realH, w, h;
        float scale;
        int x, y, fitW, fitH;
    };
    const Case cases[] = {
        {1024, 768, 1024, 768, 1.0f, 0, 0, 1024, 768},      // as designed
        {1280, 1024, 1024, 768, 1.25f, 0, 32, 1280, 960},   // bars above and below
        {1920, 1080, 1024, 768, 1.40625f, 240, 0, 1440, 1080},  // bars left and right
        {800, 600, 1024, 768, 0.78125f, 0, 0, 800, 600},    // smaller screen
        {1366, 768, 640, 480, 1.6f, 171, 0, 1024, 768},
    };
    for (const Case& c : cases) {
        const ZE_Display::Fit f = ZE_Display::fit(c.realW, c.realH, c.w, c.h);
        SCOPED_TRACE(std::to_string(c.realW) + "x" + std::to_string(c.realH));
        EXPECT_FLOAT_EQ(f.scale, c.scale);
        EXPECT_EQ(f.x, c.x);
        EXPECT_EQ(f.y, c.y);
        EXPECT_EQ(f.w, c.fitW);
        EXPECT_EQ(f.h, c.fitH);
    }
}

TEST(Display, FadeDarkensTheScreenAndLeavesTheBackBufferAsTarget)
{
    ASSERT_TRUE(al_init());
    ASSERT_TRUE(al_init_primitives_addon());
    ZE_Display display(640, 480, false);
    EXPECT_EQ(display.getWidth(), 640);
    EXPECT_EQ(display.getHeight(), 480);
    display.setMaxFPS(60);
    EXPECT_EQ(display.getMaxFPS(), 60);

    al_clear_to_color(al_map_rgb(255, 255, 255));
    display.fade(0, 0, 0, 0.0f);
    ASSERT_EQ(al_get_target_bitmap(), al_get_backbuffer(display.getDisplay()));
    // The last pass stays in the back buffer: practically black.
    unsigned char r, g, b;
    al_unmap_rgb(al_get_pixel(al_get_backbuffer(display.getDisplay()), 320, 240), &r, &g, &b);
    EXPECT_LT(r, 8);
    EXPECT_LT(g, 8);
    EXPECT_LT(b, 8);
}

TEST(Display, EveryWindowSizeShowsTheWholeDesignScaled)
{
    // A screen of its own, larger than the largest window, so every pixel read back is shown.
    testsupport::Xvfb x(1280, 1024);
    ASSERT_FALSE(x.name().empty());
    setenv("DISPLAY", x.name().c_str(), 1);
    // Allegro lets go of the X server before the server goes.
    struct Library {
        ~Library() { al_uninstall_system(); }
    } library;
    ASSERT_TRUE(al_init());
    ASSERT_TRUE(al_init_primitives_addon());
    struct Size {
        int w, h;
    };
    for (const Size& size : {Size{640, 480}, Size{800, 600}, Size{1024, 768}, Size{1152, 864}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        ZE_Display display(1024, 768, size.w, size.h, false);
        ALLEGRO_DISPLAY* real = display.getDisplay();
        ASSERT_EQ(al_get_display_width(real), size.w);
        ASSERT_EQ(al_get_display_height(real), size.h);
        EXPECT_EQ(display.getWidth(), 1024);
        EXPECT_EQ(display.getHeight(), 768);

        // The design's bottom band (where the panel goes) lands on the window's bottom rows.
        display.beginFrame();
        al_clear_to_color(al_map_rgb(0, 0, 0));
        al_draw_filled_rectangle(0, 672, 1024, 768, al_map_rgb(255, 255, 255));
        ALLEGRO_BITMAP* back = al_get_backbuffer(real);
        const int top = size.h * 672 / 768;
        auto red = [&](int px, int py) {
            unsigned char r, g, b;
            al_unmap_rgb(al_get_pixel(back, px, py), &r, &g, &b);
            return static_cast<int>(r);
        };
        EXPECT_EQ(red(size.w - 1, size.h - 1), 255);
        EXPECT_EQ(red(0, top + 1), 255);
        EXPECT_EQ(red(size.w / 2, top - 2), 0);

        // The fade keeps the frame at the window's size and darkens all of it.
        display.fade(0, 0, 0, 0.0f);
        EXPECT_LT(red(size.w - 1, size.h - 1), 8);
        EXPECT_LT(red(0, top + 1), 8);
        al_destroy_display(real);
    }
}
