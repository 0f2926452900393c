// The game's window as a desktop player meets it, with the real binary and real X events: the
// close button, the focus moving to another window and back, the pause key and the window
// sizes. Screenshots of the game's window land in build/e2e-shots/window-*.png.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <system_error>
#include <thread>

using namespace testsupport;

namespace {

const std::string kShots = std::string(DATA_DIR) + "/../e2e-shots/";
// What a fade (129 passes) may add to the time of a close: about 1.6 s were measured here
// with the machine busy.
constexpr double kFadeSeconds = 2.0;

void pause(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Pixels of the two pictures that differ at all, over rows y0..y1.
int differing(const Image& a, const Image& b, int y0, int y1)
{
    int n = 0;
    for (int y = y0; y < y1 && y < a.height && y < b.height; ++y)
        for (int x = 0; x < a.width && x < b.width; ++x) {
            const size_t i = (static_cast<size_t>(y) * a.width + x) * 3;
            n += a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] ||
                 a.rgb[i + 2] != b.rgb[i + 2];
        }
    return n;
}

// How far the landscape in rows y0..y1 moved sideways from a to b: the shift in -maxShift..
// maxShift that matches best. The few craft over it do not outweigh the hills.
int sidewaysShift(const Image& a, const Image& b, int y0, int y1, int maxShift)
{
    int best = 0;
    long bestCost = -1;
    for (int s = -maxShift; s <= maxShift; ++s) {
        long cost = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = maxShift; x < a.width - maxShift; x += 2)
                cost += std::abs(a.brightness(x, y) - b.brightness(x + s, y));
        if (bestCost < 0 || cost < bestCost) {
            bestCost = cost;
            best = s;
        }
    }
    return best;
}

class GameWindow : public ::testing::Test {
protected:
    // The game on a screen larger than its window, leaving room for another client.
    void start(const std::string& config)
    {
        run("mkdir -p '" + kShots + "'");
        linkData(dir.path());
        writeFile(dir.file("config.cfg"), config);
        game = std::make_unique<GameProcess>(dir.path(), x.name());
        window = waitForWindow(x.name(), "^twinguard$", 15);
        ASSERT_FALSE(window.empty());
    }

    // A picture of the game's window alone, kept as window-NAME.png. Taken and read in the
    // test's own directory: tests running side by side share the names of the kept copies.
    Image shot(const std::string& name)
    {
        const std::string path = dir.file("shot.png");
        run("import -display " + x.name() + " -window " + window + " '" + path + "' 2>/dev/null");
        Image image;
        EXPECT_TRUE(image.load(path)) << path;
        std::error_code ignored;  // a missing shot has failed above already
        std::filesystem::copy_file(path, kShots + "window-" + name + ".png",
                                   std::filesystem::copy_options::overwrite_existing, ignored);
        return image;
    }

    bool waitFor(const std::string& name, const std::function<bool(const Image&)>& check,
                 double seconds)
    {
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            last = shot(name);
            if (last.width > 0 && check(last))
                return true;
            pause(0.15);
        }
        return false;
    }

    void key(const std::string& name) { pressKey(x.name(), window, name); }
    std::string xdotool(const std::string& args)
    {
        return run("DISPLAY=" + x.name() + " xdotool " + args);
    }

    // A reference picture of the game's data scaled as the display scales it, nearest pixel.
    Image scaled(const std::string& file, int w, int h)
    {
        const std::string path = dir.file("scaled-" + file);
        run("convert '" + std::string(DATA_DIR) + "/" + file + "' -filter point -resize " +
            std::to_string(w) + "x" + std::to_string(h) + "! '" + path + "'");
        Image image;
        EXPECT_TRUE(image.load(path));
        return image;
    }

    bool isMenu(const Image& s)
    {
        if (menu.width != s.width)
            menu = scaled("menu.png", s.width, s.height);
        return matchShare(s, menu, 0, 0, s.height) > 0.7;
    }

    // The panel at the bottom under the dusk sky at full light (a screen fading out of the
    // stage map passes through the panel's dark greys).
    bool isPlay(const Image& s)
    {
        const int top = s.height * 672 / 768;
        if (panel.width != s.width)
            panel = scaled("osd.png", s.width, s.height - top);
        const int y0 = s.height * 7 / 20, y1 = s.height * 11 / 20;
        return matchShare(s, panel, top, top, s.height) > 0.6 &&
               s.countBright(0, y0, s.width, y1, 100) > s.width * (y1 - y0) / 2;
    }

    // The loading screen gives way to the intro, then Return opens the menu.
    void toMenu()
    {
        ASSERT_TRUE(waitFor("intro", [](const Image& s) {
            return s.countBright(0, 0, s.width, s.height, 160) > 50 &&
                   s.countBright(0, 0, s.width, s.height * 2 / 5, 20) == 0;
        }, 60));
        key("Return");
        ASSERT_TRUE(waitFor("menu", [&](const Image& s) { return isMenu(s); }, 10));
    }

    // Through the menu's "GAME START", the prologue, the stage map and the banner.
    void toPlay()
    {
        ASSERT_NO_FATAL_FAILURE(toMenu());
        for (const char* k : {"Down", "Down", "Return", "Return", "Return", "Return"}) {
            key(k);
            pause(1.0);
        }
        ASSERT_TRUE(waitFor("play", [&](const Image& s) { return isPlay(s); }, 10));
    }

    // Waits until the craft move about the world (none are in sight at first).
    void toMovingFight()
    {
        ASSERT_NO_FATAL_FAILURE(toPlay());
        const int world = last.height * 672 / 768;
        Image before = last;
        ASSERT_TRUE(waitFor("fight", [&](const Image& s) {
            const bool moved = differing(before, s, 0, world) > 30;
            before = s;
            return moved;
        }, 90));
    }

    bool pausedShown(const Image& s)
    {
        // "PAUSED" sits in the middle of the window, over the sky.
        const int w = s.width, h = s.height;
        return s.countBright(w * 2 / 5, h * 9 / 20, w * 3 / 5, h * 11 / 20, 230) > 20;
    }

    // Once "PAUSED" shows, two pictures a second apart are the same to the pixel.
    bool stillWhilePaused(const std::string& name)
    {
        if (!waitFor(name, [&](const Image& s) { return pausedShown(s); }, 10))
            return false;
        const Image first = last;
        pause(1.0);
        return differing(first, shot(name + "-later"), 0, first.height) == 0;
    }

    Xvfb x{1280, 1024};
    TempDir dir;
    std::unique_ptr<GameProcess> game;
    std::string window;
    Image last, menu, panel;
};

enum class Where { Menu, Play, Fade };

class CloseButton : public GameWindow, public ::testing::WithParamInterface<Where> {};

const char* nameOf(Where where)
{
    return where == Where::Menu ? "Menu" : where == Where::Play ? "Play" : "DuringAFade";
}
void PrintTo(Where where, std::ostream* out)
{
    *out << nameOf(where);
}
std::string whereName(const ::testing::TestParamInfo<Where>& info)
{
    return nameOf(info.param);
}

}  // namespace

TEST_P(CloseButton, EndsTheGameWithStatus0AndLeavesTheConfiguration)
{
    const std::string config = "[screen_resolution] 2\n[fullscreen] 0\n";
    start(config);
    double within = 2.0;
    switch (GetParam()) {
    case Where::Menu:
        ASSERT_NO_FATAL_FAILURE(toMenu());
        break;
    case Where::Play:
        ASSERT_NO_FATAL_FAILURE(toPlay());
        break;
    case Where::Fade:
        // GAME START fades out of the menu; the request comes amid the fade, which runs on.
        ASSERT_NO_FATAL_FAILURE(toMenu());
        key("Down");
        key("Down");
        xdotool("windowfocus --sync " + window + " key Return");
        within += kFadeSeconds;
        break;
    }
    run("DISPLAY=" + x.name() + " " WM_CLOSE_BIN " " + window);
    EXPECT_EQ(game->waitExit(within), 0) << game->stderrText();
    EXPECT_EQ(readFile(dir.file("config.cfg")), config);
}

INSTANTIATE_TEST_SUITE_P(Screens, CloseButton,
                         ::testing::Values(Where::Menu, Where::Play, Where::Fade), whereName);

TEST_F(GameWindow, LeavingTheWindowHaltsTheFightAndNoKeyStaysHeld)
{
    start("[fullscreen] 0\n");
    // Another client's window beside the game's, to give the focus to.
    run("DISPLAY=" + x.name() + " xclock -geometry 100x100+1100+10 >/dev/null 2>&1 &");
    const std::string other = waitForWindow(x.name(), "^xclock$", 10);
    ASSERT_FALSE(other.empty());
    ASSERT_NO_FATAL_FAILURE(toMovingFight());
    const int world = last.height * 672 / 768;
    const int hills0 = world * 5 / 8, hills1 = world * 7 / 8;

    xdotool("windowfocus --sync " + window + " keydown Right");
    Image before = last;
    ASSERT_TRUE(waitFor("focus-0-turning", [&](const Image& s) {
        const bool turned = sidewaysShift(before, s, hills0, hills1, 120) != 0;
        before = s;
        return turned;
    }, 10)) << "the held turn key moves the view";

    // The key is let go in the other window: the game never sees its release.
    xdotool("windowfocus --sync " + other + " keyup Right");
    EXPECT_TRUE(stillWhilePaused("focus-1-away")) << "nothing moves while unfocused";

    xdotool("windowfocus --sync " + window);
    ASSERT_TRUE(waitFor("focus-2-back", [&](const Image& s) { return !pausedShown(s); }, 10));
    const Image back = last;
    pause(1.0);
    const Image later = shot("focus-3-back");
    EXPECT_EQ(sidewaysShift(back, later, hills0, hills1, 120), 0)
        << "the turn key is no longer held";
    EXPECT_GT(differing(back, later, 0, world), 0) << "the fight goes on";

    run("DISPLAY=" + x.name() + " " WM_CLOSE_BIN " " + window);
    EXPECT_EQ(game->waitExit(2.0), 0) << game->stderrText();
}

TEST_F(GameWindow, PauseKeysStopAndResumeTheFight)
{
    start("[fullscreen] 0\n");
    ASSERT_NO_FATAL_FAILURE(toMovingFight());
    const int world = last.height * 672 / 768;
    for (const char* pauseKey : {"p", "Pause"}) {
        SCOPED_TRACE(pauseKey);
        const std::string name = std::string("pause-") + pauseKey;
        key(pauseKey);
        EXPECT_TRUE(stillWhilePaused(name + "-0"));
        key(pauseKey);
        ASSERT_TRUE(waitFor(name + "-1", [&](const Image& s) { return !pausedShown(s); }, 10));
        const Image going = last;
        pause(1.0);
        EXPECT_GT(differing(going, shot(name + "-2"), 0, world), 0);
    }
}

namespace {

struct WindowSize {
    int resolution, width, height;
};
void PrintTo(const WindowSize& size, std::ostream* out)
{
    *out << size.width << "x" << size.height;
}

class WindowSizes : public GameWindow, public ::testing::WithParamInterface<WindowSize> {};

}  // namespace

TEST_P(WindowSizes, ShowTheWholeMenuAndPanelScaledFromTheLayout)
{
    const WindowSize& size = GetParam();
    start("[screen_resolution] " + std::to_string(size.resolution) + "\n[fullscreen] 0\n");
    const std::string tag = std::to_string(size.width) + "x" + std::to_string(size.height);

    ASSERT_NO_FATAL_FAILURE(toMenu());
    const Image menuShot = shot(tag + "-menu");
    ASSERT_EQ(menuShot.width, size.width);
    ASSERT_EQ(menuShot.height, size.height);
    // The four entries, laid out from x 740, y 540 on 1024 x 768, drawn in white.
    const float s = size.width / 1024.0f;
    const int entries =
        menuShot.countBright(static_cast<int>(740 * s), static_cast<int>(540 * s),
                             static_cast<int>(1000 * s), static_cast<int>(640 * s), 230);
    EXPECT_GT(entries, static_cast<int>(400 * s * s)) << "menu entries inside the window";

    for (const char* k : {"Down", "Down", "Return", "Return", "Return", "Return"}) {
        key(k);
        pause(1.0);
    }
    ASSERT_TRUE(waitFor(tag + "-play", [&](const Image& i) { return isPlay(i); }, 10))
        << "the panel fills the window's bottom rows";
    run("DISPLAY=" + x.name() + " " WM_CLOSE_BIN " " + window);
    EXPECT_EQ(game->waitExit(2.0), 0) << game->stderrText();
}

INSTANTIATE_TEST_SUITE_P(Windowed, WindowSizes,
                         ::testing::Values(WindowSize{0, 640, 480}, WindowSize{1, 800, 600},
                                           WindowSize{3, 1152, 864}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });
