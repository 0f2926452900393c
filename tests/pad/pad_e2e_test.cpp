// The real game played with a pad alone, under umockdev's preload with a test bed of our own:
// its joystick driver finds our pads in the bed's /dev/input and reads the events we write.
// Screens are kept in build/pad-shots/ for a look.
#include "pad/PadBed.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <linux/input.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

using namespace testsupport;

namespace {

const std::string kShots = std::string(DATA_DIR) + "/../pad-shots/";
const std::string kConfig = "[fullscreen] 0\n";

// The game's data with a first wave of a single hunter, so that a blind sweep of the cannons
// clears it within a minute of play on a loaded machine: the rest is linked in as it is.
void linkOneHunterData(const std::string& workDir)
{
    namespace fs = std::filesystem;
    const fs::path data = fs::path(workDir) / "data";
    fs::create_directories(data / "stages");
    for (const fs::directory_entry& entry : fs::directory_iterator(DATA_DIR))
        if (entry.path().filename() != "stages")
            fs::create_symlink(entry.path(), data / entry.path().filename());
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(DATA_DIR) / "stages"))
        if (entry.path().filename() != "0")
            fs::create_directory_symlink(entry.path(), data / "stages" / entry.path().filename());
    const fs::path first = data / "stages" / "0";
    fs::create_directory(first);
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(DATA_DIR) / "stages" / "0"))
        if (entry.path().filename() != "data.dat")
            fs::create_symlink(entry.path(), first / entry.path().filename());
    std::string table = readFile(std::string(DATA_DIR) + "/stages/0/data.dat");
    const std::string::size_type hunters = table.find("Hunter");
    const std::string::size_type count = table.find_first_of("0123456789", hunters);
    table.replace(count, table.find(' ', count) - count, "1");
    writeFile((first / "data.dat").string(), table);
}

void pause(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Share of sampled pixels that differ between two screens.
double changedShare(const Image& a, const Image& b)
{
    long changed = 0, total = 0;
    for (int y = 0; y < 672; y += 2)
        for (int x = 0; x < a.width; x += 2, ++total)
            changed += a.brightness(x, y) != b.brightness(x, y) ? 1 : 0;
    return static_cast<double>(changed) / static_cast<double>(total);
}

class PadGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        run("mkdir -p '" + kShots + "'");
        linkOneHunterData(dir.path());
        writeFile(dir.file("config.cfg"), kConfig);
        ASSERT_TRUE(menu.load(std::string(DATA_DIR) + "/menu.png"));
        ASSERT_TRUE(shop.load(std::string(DATA_DIR) + "/shop.png"));
        ASSERT_TRUE(panel.load(std::string(DATA_DIR) + "/osd.png"));
    }

    void start()
    {
        game = std::make_unique<GameProcess>(dir.path(), x.name(), TWINGUARD_BIN,
                                             pads.environment());
        ASSERT_FALSE(waitForWindow(x.name(), "^twinguard$", 15).empty());
    }

    // Screenshots until the screen passes the check; the last one is kept under `name`.
    // A fade into a screen takes 129 frames, several seconds when the machine is busy.
    bool waitFor(const std::string& name, const std::function<bool(const Image&)>& check,
                 double seconds = 30)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        const std::string path = kShots + name + ".png";
        while (std::chrono::steady_clock::now() < end) {
            screenshot(x.name(), path);
            if (last.load(path) && check(last))
                return true;
            pause(0.15);
        }
        return false;
    }
    Image shot(const std::string& name)
    {
        Image image;
        screenshot(x.name(), kShots + name + ".png");
        EXPECT_TRUE(image.load(kShots + name + ".png"));
        return image;
    }

    // The wave banner, confirmed with the button, then play. The banner's own time runs from
    // before the fade into it: when a busy machine makes the fade long, the banner is gone after
    // a frame, and the button then fires a shot in play instead.
    void throughBanner(const std::string& banner, const std::string& play, int button)
    {
        ASSERT_TRUE(waitFor(banner, [&](const Image& s) { return isBanner(s) || isPlay(s); }));
        pads.press(button);
        ASSERT_TRUE(waitFor(play, [&](const Image& s) { return isPlay(s); }));
    }

    // A stick or the d-pad pushed one way and let go, as slowly as PadBed::press.
    void push(int code, int value)
    {
        pads.axis(code, value);
        pause(0.25);
        pads.axis(code, 0);
        pause(0.25);
    }

    // Each screen as it stands, not a frame of the fade into it: a press that comes during the
    // fade is taken by the frame that starts the screen, before it reads anything.
    bool isMenu(const Image& s) const { return matchShare(s, menu, 0, 0, 480) > 0.8; }
    // The panel alone would match a frame darkened by a fade: the sky must be there too.
    bool isPlay(const Image& s) const
    {
        return matchShare(s, panel, 672, 672, 768) > 0.6 && darkShare(s) < 0.5;
    }
    bool isShop(const Image& s) const { return matchShare(s, shop, 0, 0, 500) > 0.5; }
    // The prologue is five lines of text on black, the results six or more.
    static bool isText(const Image& s, int lines)
    {
        return darkShare(s) > 0.9 && textBands(s) == lines;
    }
    // The intro and the wave banner are one line each, at their own height: a screen almost
    // faded out may also leave one line.
    static bool isLine(const Image& s, int low, int high)
    {
        int top = 0;
        return darkShare(s) > 0.9 && textBands(s, &top) == 1 && top > low && top < high;
    }
    static bool isIntro(const Image& s) { return isLine(s, 360, 390); }
    static bool isBanner(const Image& s) { return isLine(s, 300, 340); }
    static bool isResults(const Image& s) { return darkShare(s) > 0.9 && textBands(s) >= 6; }
    static bool isStageMap(const Image& s)
    {
        const int p = (s.width * 300 + 1) * 3;  // x 1, y 300: between the slots
        return s.rgb[p] == 69 && s.rgb[p + 1] == 78 && s.rgb[p + 2] == 91;
    }
    // The main menu's entry under the cursor (0 GAME SETUP to 3 GAME EXIT): the row where its
    // arrow, left of the entries, is lit.
    static int menuRow(const Image& s)
    {
        int row = 0;
        int most = -1;
        for (int r = 0; r < 4; ++r) {
            const int top = 543 + 22 * r;
            const int lit = s.countBright(740, top, 753, top + 16, 150);
            if (lit > most) {
                most = lit;
                row = r;
            }
        }
        return row;
    }
    // "PAUSED" in white across the middle of the field.
    static bool showsPaused(const Image& s) { return s.countBright(400, 360, 624, 410, 250) > 150; }

    TempDir dir;
    Xvfb x{1024, 768};
    PadBed pads;
    std::unique_ptr<GameProcess> game;
    Image menu, shop, panel, last;
};

}  // namespace

TEST_F(PadGame, AWaveTheShopAndTheExitWithAnXboxPadAlone)
{
    pads.plug(PadBed::XBOX360);
    start();
    // The intro ends by itself after a few seconds; A ends it sooner, and does nothing on the
    // menu's first entry when the intro went by between two screenshots.
    ASSERT_TRUE(waitFor("00-intro", [&](const Image& s) { return isIntro(s) || isMenu(s); }, 120));
    pads.press(BTN_A);
    ASSERT_TRUE(waitFor("01-menu", [&](const Image& s) { return isMenu(s); }));
    push(ABS_HAT0Y, 1);
    push(ABS_HAT0Y, 1);
    pads.press(BTN_A);  // "GAME START"
    ASSERT_TRUE(waitFor("02-prologue", [](const Image& s) { return isText(s, 5); }));
    pads.press(BTN_START);
    ASSERT_TRUE(waitFor("03-stage-map", isStageMap));
    pads.press(BTN_A);
    ASSERT_NO_FATAL_FAILURE(throughBanner("04-banner", "05-play", BTN_A));

    // Both cannons on the triggers, swept across the sky with the stick until the wave ends.
    pads.axis(ABS_RZ, 255);
    pads.axis(ABS_Z, 255);
    // A minute of play or so; the machine may be slow to give it. Each way is held for seconds,
    // so that even a few frames a second turn the cannons well over to the side.
    bool cleared = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    for (int sweep = 0; std::chrono::steady_clock::now() < end && !cleared; ++sweep) {
        pads.axis(ABS_X, sweep % 2 ? 32767 : -32768);
        cleared = waitFor("06-play-sweep", isResults, 5.0);
    }
    pads.axis(ABS_X, 0);
    pads.axis(ABS_RZ, 0);
    pads.axis(ABS_Z, 0);
    ASSERT_TRUE(cleared);
    ASSERT_TRUE(waitFor("07-results", isResults));
    push(ABS_HAT0Y, 1);  // "GO TO SHOP!"
    pads.press(BTN_A);
    ASSERT_TRUE(waitFor("08-shop", [&](const Image& s) { return isShop(s); }));

    // Buy the cannon under the cursor: its name fills the inventory's first slot.
    const Image before = last;
    pads.press(BTN_A);
    ASSERT_TRUE(waitFor("09-shop-bought", [&](const Image& s) {
        return s.countBright(300, 525, 450, 580, 128) > before.countBright(300, 525, 450, 580, 128) + 100;
    }));
    // Down the column to the last cell, right to "EQUIP CANNON 1", down to "EQUIP CANNON 2"
    // (the cannon that has none), and equip it: the inventory is empty again, and the panel
    // names the second cannon's weapon where it said "NO CANNON". The cursor is then on the
    // exit, the only button left.
    // A frame slower than a push may take two pushes at once, and a move that clears the
    // controls (this right) then hides the other: when the equip does not show, the cursor is
    // back on "EQUIP CANNON 1" (equipping the first cannon changes nothing to see), and the
    // way down is tried again.
    const Image bought = last;
    for (int i = 0; i < 4; ++i)
        push(ABS_Y, 32767);
    push(ABS_X, 32767);
    const int slot = bought.countBright(300, 525, 450, 580, 128);
    const int secondCannon = bought.countBright(548, 678, 720, 696, 128);
    bool equipped = false;
    for (int attempt = 0; attempt < 3 && !equipped; ++attempt) {
        push(ABS_Y, 32767);
        pads.press(BTN_A);
        equipped = waitFor("10-shop-equipped", [&](const Image& s) {
            return isShop(s) && s.countBright(300, 525, 450, 580, 128) < slot - 100 &&
                   s.countBright(548, 678, 720, 696, 128) > secondCannon;
        }, 20);
    }
    ASSERT_TRUE(equipped);
    pads.press(BTN_A);  // "EXIT SHOP"
    ASSERT_NO_FATAL_FAILURE(throughBanner("11-banner-wave-2", "12-play-wave-2", BTN_A));
    pads.press(BTN_SELECT);  // Back leaves the fight, as Escape does
    ASSERT_TRUE(waitFor("13-menu-again", [&](const Image& s) { return isMenu(s); }));
    for (int i = 0; i < 3; ++i)
        push(ABS_HAT0Y, 1);
    pads.press(BTN_A);  // "GAME EXIT", after a fade that a busy machine makes long
    EXPECT_EQ(game->waitExit(60), 0) << game->stderrText();
    EXPECT_EQ(readFile(dir.file("config.cfg")), kConfig);
}

TEST_F(PadGame, PluggedAtTheMenuPulledInPlayPausesAndPluggedBackResumes)
{
    start();
    // With no pad the intro ends by itself.
    ASSERT_TRUE(waitFor("20-menu-no-pad", [&](const Image& s) { return isMenu(s); }, 120));
    // The driver rescans about 1 s after the device appears, and a slow frame may take a push
    // late: the d-pad is pushed towards GAME START, looking where the cursor stands each time.
    ASSERT_EQ(menuRow(last), 0);
    pads.plug(PadBed::DUALSENSE);
    bool onStart = false;
    for (int attempt = 0; attempt < 20 && !onStart; ++attempt) {
        const int row = menuRow(shot("20-menu-pad"));
        onStart = row == 2;
        if (!onStart) {
            push(ABS_HAT0Y, row < 2 ? 1 : -1);
            pause(0.5);
        }
    }
    ASSERT_TRUE(onStart);
    pads.press(BTN_SOUTH);
    ASSERT_TRUE(waitFor("21-prologue", [](const Image& s) { return isText(s, 5); }));
    pads.press(BTN_SOUTH);
    ASSERT_TRUE(waitFor("22-stage-map", isStageMap));
    pads.press(BTN_SOUTH);
    ASSERT_NO_FATAL_FAILURE(throughBanner("23-banner", "24-play", BTN_SOUTH));
    ASSERT_FALSE(showsPaused(last));

    // Pulled while turning and firing: the fight halts under "PAUSED" and stays still.
    pads.axis(ABS_X, 255);
    pads.button(BTN_SOUTH, true);
    pause(0.5);
    pads.pull();
    ASSERT_TRUE(waitFor("25-pulled", [&](const Image& s) { return isPlay(s) && showsPaused(s); }));
    pause(0.5);
    const Image halted = shot("26-still-halted");
    pause(1.0);
    // Halted, each frame draws the world as it stands: not a pixel changes. Running, a few
    // craft and bullets move (some hundreds of pixels a second).
    EXPECT_LT(changedShare(halted, shot("27-still-halted-later")), 0.00002);

    // Back in (seen about 1 s later), Start resumes: the world moves again.
    pads.plug(PadBed::DUALSENSE);
    bool resumed = false;
    for (int attempt = 0; attempt < 6 && !resumed; ++attempt) {
        pause(0.5);
        pads.press(BTN_START);
        resumed = waitFor("28-resumed",
                          [&](const Image& s) { return isPlay(s) && !showsPaused(s); }, 3.0);
    }
    ASSERT_TRUE(resumed);
    const Image moving = shot("29-moving");
    pause(1.0);
    EXPECT_GT(changedShare(moving, shot("30-moving-later")), 0.0001);
    // Start pauses and resumes in play.
    pads.press(BTN_START);
    ASSERT_TRUE(waitFor("31-paused-by-start", [&](const Image& s) { return showsPaused(s); }));
    pads.press(BTN_START);
    ASSERT_TRUE(waitFor("32-resumed-by-start", [&](const Image& s) { return !showsPaused(s); }));
    pads.press(BTN_SELECT);
    ASSERT_TRUE(waitFor("33-menu", [&](const Image& s) { return isMenu(s); }));
    for (int i = 0; i < 3; ++i)
        push(ABS_HAT0Y, 1);
    pads.press(BTN_START);  // Start confirms outside play
    EXPECT_EQ(game->waitExit(60), 0) << game->stderrText();
    EXPECT_EQ(readFile(dir.file("config.cfg")), kConfig);
}
