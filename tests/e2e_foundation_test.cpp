// The real game binary on a private X server: what a player sees on the first screens.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

using namespace testsupport;

namespace {

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool empty() const { return x1 < 0; }
    int width() const { return x1 - x0 + 1; }
    int centreX() const { return (x0 + x1) / 2; }
    int centreY() const { return (y0 + y1) / 2; }
};

// Scans every pixel and grows the box around each one brighter than 128. When nothing passes, the
// box keeps its initial values, so the caller gets an empty Box.
Box brightBox(const Image& image)
{
    Box box;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.brightness(x, y) > 128) {
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x);
                box.y1 = std::max(box.y1, y);
            }
    return box;
}

// Screenshots until the intro's text shows alone on black (the loading screen before it is
// bright too), up to `seconds`.
Box waitForText(const Xvfb& x, const std::string& shot, double seconds)
{
    // The deadline is fixed once. A screenshot that takes long still counts against the same
    // `seconds`.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        screenshot(x.name(), shot);
        Image image;
        // A screenshot can fail to load, for example if it is caught half written. The loop then
        // just tries again after the pause.
        if (image.load(shot)) {
            Box box = brightBox(image);
            // Only a narrow, short box counts: under 400 pixels wide and under 40 rows tall, so a
            // single line of text. A bright loading picture fails this, and the wait goes on.
            if (!box.empty() && box.width() < 400 && box.y1 - box.y0 < 40)
                return box;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // On timeout this returns a default Box, whose x1 of -1 makes empty() true. Callers assert on
    // that.
    return Box();
}

// Seconds until the screen shows the main menu's picture (above the menu's own texts), or
// -1 when it does not within `seconds`.
double secondsToMenu(const Xvfb& x, const std::string& shot, double seconds)
{
    Image menu;
    // A missing reference picture gives -1, the same result as a timeout, so the caller cannot
    // tell the two apart.
    if (!menu.load(std::string(DATA_DIR) + "/menu.png"))
        return -1;
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        // Elapsed time runs from the start of this call, not from the game's start or the
        // keypress.
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (elapsed > seconds)
            return -1;
        Image screen;
        screenshot(x.name(), shot);
        // The screen counts as the menu only when matchShare against the reference picture is
        // above 0.8.
        if (screen.load(shot) && matchShare(screen, menu, 0, 0, 480) > 0.8)
            return elapsed;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// This is the exact text expected in config.cfg after a first start. Note that the last value has
// no trailing newline, so the comparison is byte for byte.
const char* const kDefaultFile =
    "[screen_resolution]\n2\n[fullscreen]\n1\n[key_left]\n82\n[key_right]\n83\n"
    "[key_up]\n84\n[key_down]\n85\n[key_fire1]\n26\n[key_fire2]\n24\n[key_fire3]\n3";

}  // namespace

TEST(EndToEnd, FirstStartWritesTheDefaultsAndShowsTheIntroCentred)
{
    TempDir dir;
    linkData(dir.path());
    // A 1024 by 768 server fills the screen, so the intro's centre is expected at 512, 384.
    Xvfb x(1024, 768);
    GameProcess game(dir.path(), x.name());
    ASSERT_FALSE(waitForWindow(x.name(), "^twinguard$", 10).empty());
    const Box text = waitForText(x, dir.file("intro.png"), 40);
    ASSERT_FALSE(text.empty()) << "the intro text never showed";
    // The centre may be off by up to 4 pixels across and 6 down before the test fails.
    EXPECT_NEAR(text.centreX(), 512, 4);
    EXPECT_NEAR(text.centreY(), 384, 6);
    EXPECT_GT(text.width(), 120);
    EXPECT_EQ(readFile(dir.file("config.cfg")), kDefaultFile);
    // Left alone, the intro gives way to the menu after 200 ticks (3.3 s) and a fade.
    const double toMenu = secondsToMenu(x, dir.file("after.png"), 10);
    // This is only a lower bound. A -1 result (no menu within 10 s) also fails it, since -1 is
    // below 2.5.
    EXPECT_GT(toMenu, 2.5) << "the intro should stay for its 200 ticks";
    EXPECT_TRUE(game.running());
}

TEST(EndToEnd, WindowedConfigurationOpensA1024By768WindowAndKeepsTheFile)
{
    TempDir dir;
    linkData(dir.path());
    // This file is written before the start. The last check expects it back unchanged, with the
    // game writing nothing over it.
    writeFile(dir.file("config.cfg"), "[fullscreen]\n0\n");
    // The screen is larger than the window, so the 1024x768 found in the geometry output is the
    // window's own size.
    Xvfb x(1280, 1024);
    GameProcess game(dir.path(), x.name());
    const std::string window = waitForWindow(x.name(), "^twinguard$", 10);
    ASSERT_FALSE(window.empty());
    const std::string geometry =
        run("DISPLAY=" + x.name() + " xdotool getwindowgeometry " + window);
    EXPECT_NE(geometry.find("1024x768"), std::string::npos) << geometry;
    const Box text = waitForText(x, dir.file("intro.png"), 40);
    ASSERT_FALSE(text.empty());
    EXPECT_GT(text.width(), 120);
    EXPECT_EQ(readFile(dir.file("config.cfg")), "[fullscreen]\n0\n");
}

TEST(EndToEnd, ConfirmKeyLeavesTheIntroAtOnce)
{
    TempDir dir;
    linkData(dir.path());
    Xvfb x(1024, 768);
    GameProcess game(dir.path(), x.name());
    const std::string window = waitForWindow(x.name(), "^twinguard$", 10);
    ASSERT_FALSE(window.empty());
    const Box text = waitForText(x, dir.file("intro.png"), 40);
    ASSERT_FALSE(text.empty());
    // Timing starts when the text was first seen, not when the key is sent. This keeps the
    // screenshot delays out of the measured time.
    const auto shown = std::chrono::steady_clock::now();
    const auto brightInText = [&](const Image& image) {
        // The end coordinates get +1 because the box's x1 and y1 are inclusive. Pixels count as
        // bright above 200, a stricter cut than brightBox's 128.
        return image.countBright(text.x0, text.y0, text.x1 + 1, text.y1 + 1, 200);
    };
    Image first;
    ASSERT_TRUE(first.load(dir.file("intro.png")));
    // The baseline comes from the very screenshot waitForText accepted, which is still on disk as
    // intro.png.
    const int full = brightInText(first);

    // Left alone, the text stays at full brightness for the intro's 200 ticks (3.3 s, more on a
    // slow machine); with the key, the fade to the menu dims it within frames. Timed from when
    // the text was seen, so a slow fade on a loaded machine cannot fail it.
    pressKey(x.name(), window, "Return");
    double dimmedAfter = -1;
    for (;;) {
        screenshot(x.name(), dir.file("fading.png"));
        const double since =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - shown).count();
        Image screen;
        // The text counts as dimmed once fewer than half as many bright pixels remain. For
        // example, a full count of 600 needs fewer than 300.
        if (screen.load(dir.file("fading.png")) && brightInText(screen) < full / 2) {
            dimmedAfter = since;
            break;
        }
        // After 10 s the loop gives up and dimmedAfter stays -1, which the assertion below
        // reports.
        if (since > 10)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_GE(dimmedAfter, 0) << "the intro's text never dimmed";
    EXPECT_LT(dimmedAfter, 2.5) << "confirm should leave the intro at once, before its 3.3 s";
    EXPECT_GE(secondsToMenu(x, dir.file("after.png"), 10), 0) << "no menu after the intro";
}

TEST(EndToEnd, MissingEngineFontShowsTheErrorBoxAndExitsWithStatus1)
{
    TempDir dir;
    // The data directory is created but left empty, so the engine's font lookup is the first thing
    // to fail.
    run("mkdir -p '" + dir.file("data") + "'");  // a data directory without its font
    // The config has no line break between key and value. The game must still start far enough to
    // show its box.
    writeFile(dir.file("config.cfg"), "[fullscreen] 0");
    Xvfb x(1024, 768);
    GameProcess game(dir.path(), x.name());
    const std::string box = waitForWindow(x.name(), "^Error$", 10);
    ASSERT_FALSE(box.empty()) << "no error box appeared";
    EXPECT_TRUE(game.running()) << "the box must block until it is closed";
    // Focusing the box with --sync before pressing Return makes sure the key reaches the box and
    // not the game's window.
    run("DISPLAY=" + x.name() + " xdotool windowfocus --sync " + box + " key Return");
    EXPECT_EQ(game.waitExit(10), 1);
    EXPECT_EQ(game.stderrText(), "Font file 'data/font.tga' not found!\n");
}

TEST(EndToEnd, WithoutAnXDisplayTheDisplayFailureEndsWithStatus1)
{
    TempDir dir;
    linkData(dir.path());
    // An empty X display name leaves the game with no server to open a display on.
    GameProcess game(dir.path(), "");
    EXPECT_EQ(game.waitExit(10), 1);
    EXPECT_EQ(game.stderrText(), "Failed to create display!\n");
}

TEST(EndToEnd, BrokenDataStopsTheStartWithItsFilesMessage)
{
    struct Case {
        const char* label;
        const char* spoil;  // a shell command run in the copied data directory
        const char* message;
    };
    const Case cases[] = {
        {"a missing sound, after the stages and music", "rm sounds/metal_hit.ogg",
         "File 'data/sounds/metal_hit.ogg' not found!"},
        {"a sound that is no sound", "echo noise > sounds/metal_hit.ogg",
         "File 'data/sounds/metal_hit.ogg' cannot be decoded!"},
        {"a stage table asking for more craft than a pool holds",
         "sed -i '2s/^Hunter  [0-9]*/Hunter  26/' stages/4/data.dat",
         "File 'data/stages/4/data.dat' is malformed!"},
        {"a missing tile map", "rm stages/11/lh.map", "File 'data/stages/11/lh.map' not found!"},
        {"a sheet without its description", "rm objects/icons.dat",
         "File 'data/objects/icons.dat' not found!"},
        {"a picture cut short", "truncate -s 1000 objects/icons.png",
         "File 'data/objects/icons.png' cannot be decoded!"},
        // A named pipe would block its loader for ever, before any message.
        {"a sound that is a named pipe", "rm sounds/metal_hit.ogg && mkfifo sounds/metal_hit.ogg",
         "File 'data/sounds/metal_hit.ogg' is not a regular file!"},
        {"a font that is a named pipe", "rm font_tiny.png && mkfifo font_tiny.png",
         "Font file 'data/font_tiny.png' is not a regular file!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets its own directory, X server and game process, so one spoiled file cannot
        // leak into the next case.
        TempDir dir;
        int status = 0;
        // The data is copied rather than linked because the spoil command changes files. The steps
        // are chained with &&, so any failing step makes the status nonzero. DATA_DIR sits between
        // string literals, so it must be a literal itself.
        run("cp -r '" DATA_DIR "' '" + dir.file("data") + "' && cd '" + dir.file("data") +
                "' && " + c.spoil,
            &status);
        ASSERT_EQ(status, 0);
        writeFile(dir.file("config.cfg"), "[fullscreen] 0");
        Xvfb x(1024, 768);
        GameProcess game(dir.path(), x.name());
        // The wait is 40 s because some faults only surface after the stages and music have
        // loaded.
        const std::string box = waitForWindow(x.name(), "^Error$", 40);
        ASSERT_FALSE(box.empty()) << "no error box appeared";
        run("DISPLAY=" + x.name() + " xdotool windowfocus --sync " + box + " key Return");
        EXPECT_EQ(game.waitExit(10), 1);
        // The whole of stderr must be exactly the one message plus a newline, with no other output
        // before it.
        EXPECT_EQ(game.stderrText(), std::string(c.message) + "\n");
    }
}
