/*
 * Tests how ZE_Game::config loads settings from config.cfg in the working directory. When the file
 * is missing, config writes the defaults; an existing file is only read and keeps its bytes. The
 * file holds bracketed section names, each followed by a value. An out-of-range value keeps the
 * default and reading goes on, while a value that is not a number stops reading at that point. The
 * fixture moves into a temporary directory for each test and moves back afterwards. Non-regular
 * paths are tried in child processes with an alarm, so a blocking read fails the case instead of
 * hanging.
 */
#include "engine/ZE_Game.h"
#include "engine/ZE_Gamepad.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using testsupport::TempDir;

namespace {

// Nine sections with one value each give eighteen lines, with no newline after the last value.
const char* const kDefaultFile =
    "[screen_resolution]\n2\n[fullscreen]\n1\n[key_left]\n82\n[key_right]\n83\n"
    "[key_up]\n84\n[key_down]\n85\n[key_fire1]\n26\n[key_fire2]\n24\n[key_fire3]\n3";

// Runs the start-up configuration step in a directory of its own.
class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // getcwd returns its buffer on success, so the comparison checks the call worked. config
        // uses the relative name config.cfg, hence the chdir.
        ASSERT_EQ(getcwd(oldDir, sizeof oldDir), oldDir);
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
    }
    // Runs before the TempDir member is destroyed, so the directory is left before it is removed.
    void TearDown() override { ASSERT_EQ(chdir(oldDir), 0); }

    // A fresh game for each read keeps settings from an earlier case from leaking into the next.
    ZE_Game configured()
    {
        ZE_Game game(2, true, ZE_Game::NoLibrary{});
        game.config();
        return game;
    }

    TempDir dir;
    char oldDir[4096] = {};
};

// One expected outcome, laid out as follows. It starts with the resolution index and the width and
// height it yields, then the fullscreen and debug flags. The seven key codes follow in the file's
// section order.
struct Settings {
    int resolution, width, height;
    bool fullscreen, debug;
    int left, right, up, down, fire1, fire2, fire3;
};

void expectSettings(const ZE_Game& game, const Settings& s, const std::string& label)
{
    SCOPED_TRACE(label);
    EXPECT_EQ(game.getScreenResolution(), s.resolution);
    EXPECT_EQ(game.getScreenWidth(), s.width);
    EXPECT_EQ(game.getScreenHeight(), s.height);
    EXPECT_EQ(game.isFullscreen(), s.fullscreen);
    EXPECT_EQ(game.isDebugEnabled(), s.debug);
    EXPECT_EQ(game.getKeyLeft(), s.left);
    EXPECT_EQ(game.getKeyRight(), s.right);
    EXPECT_EQ(game.getKeyUp(), s.up);
    EXPECT_EQ(game.getKeyDown(), s.down);
    EXPECT_EQ(game.getKeyFire1(), s.fire1);
    EXPECT_EQ(game.getKeyFire2(), s.fire2);
    EXPECT_EQ(game.getKeyFire3(), s.fire3);
}

// Index 2 yields 1024 x 768; the key codes match kDefaultFile.
const Settings kDefaults = {2, 1024, 768, true, false, 82, 83, 84, 85, 26, 24, 3};

}  // namespace

TEST_F(ConfigTest, MissingFileIsWrittenWithTheEighteenDefaultLines)
{
    ZE_Game game = configured();
    expectSettings(game, kDefaults, "defaults");
    EXPECT_EQ(testsupport::readFile("config.cfg"), kDefaultFile);
    // No config.cfg.new may be left beside the written file once config returns.
    EXPECT_FALSE(testsupport::fileExists("config.cfg.new"));
}

TEST_F(ConfigTest, FilesAreReadAndLeftUnchanged)
{
    struct Case {
        const char* label;
        const char* content;
        Settings expected;
    };
    // From these cases, indices 0..3 give 640x480, 800x600, 1024x768 and 1152x864. In "a bad value
    // stops reading there", key_left 1 is applied and fullscreen 7 is rejected. Everything after
    // the 7 is then ignored, including key_right 2 and resolution 0.
    const Case cases[] = {
        {"only fullscreen 0 opens a window", "[fullscreen]\n0\n",
         {2, 1024, 768, false, false, 82, 83, 84, 85, 26, 24, 3}},
        {"every section as written, all seven keys applied",
         "[screen_resolution]\n1\n[fullscreen]\n0\n[key_left]\n1\n[key_right]\n4\n"
         "[key_up]\n23\n[key_down]\n19\n[key_fire1]\n10\n[key_fire2]\n11\n[key_fire3]\n12",
         {1, 800, 600, false, false, 1, 4, 23, 19, 10, 11, 12}},
        {"capitalised section skipped with its value", "[Fullscreen] 0 [SCREEN_RESOLUTION] 0",
         kDefaults},
        {"a bad value stops reading there",
         "[key_left] 1 [fullscreen] 7 [key_right] 2 [screen_resolution] 0",
         {2, 1024, 768, true, false, 1, 83, 84, 85, 26, 24, 3}},
        {"a non-numeric value stops reading there", "[key_up] abc [fullscreen] 0", kDefaults},
        {"duplicates: the last wins", "[screen_resolution] 0 [screen_resolution] 3 [key_fire1] 5 "
                                      "[key_fire1] 6",
         {3, 1152, 864, true, false, 82, 83, 84, 85, 6, 24, 3}},
        {"section and value on one line, blank lines between",
         "[screen_resolution] 0\n\n\n[debug]\n\n1\n", {0, 640, 480, true, true, 82, 83, 84, 85, 26,
                                                       24, 3}},
        {"resolution index outside 0..3 becomes 2", "[screen_resolution] 9 [fullscreen] 0",
         {2, 1024, 768, false, false, 82, 83, 84, 85, 26, 24, 3}},
        {"negative resolution index becomes 2", "[screen_resolution] -1", kDefaults},
        {"key codes outside 1..226 keep the default",
         "[key_left] 0 [key_right] 227 [key_up] -5 [key_down] 226 [key_fire1] 9999",
         {2, 1024, 768, true, false, 82, 83, 84, 226, 26, 24, 3}},
        {"an index beyond the range of int becomes 2 and reading goes on",
         "[screen_resolution] 99999999999 [fullscreen] 0",
         {2, 1024, 768, false, false, 82, 83, 84, 85, 26, 24, 3}},
        {"key codes beyond the range of int keep the default and reading goes on",
         "[key_left] 99999999999 [key_right] -99999999999999999999999 [key_up] 5",
         {2, 1024, 768, true, false, 82, 83, 5, 85, 26, 24, 3}},
        {"a number glued to letters is not a number", "[key_up] 12abc [fullscreen] 0",
         kDefaults},
        {"an empty file keeps every default", "", kDefaults},
        {"unknown tokens are skipped", "hello 12 [unknown] 3 [fullscreen] 0 trailing",
         {2, 1024, 768, false, false, 82, 83, 84, 85, 26, 24, 3}},
    };
    for (const Case& c : cases) {
        testsupport::writeFile("config.cfg", c.content);
        ZE_Game game = configured();
        expectSettings(game, c.expected, c.label);
        // Reading must leave an existing file byte for byte as it was, whatever it held.
        EXPECT_EQ(testsupport::readFile("config.cfg"), c.content) << c.label;
    }
}

TEST_F(ConfigTest, PadSectionsAreOptionalAndReadUnderTheSameRules)
{
    struct Case {
        const char* label;
        const char* content;
        int fire1, fire2, fire3, start, back, deadZone;
        int keyLeft;  // read after the pad sections: whether reading went on
    };
    // Pad buttons left unset read 0, and the dead zone reads 50. Buttons 1 and 32 are accepted
    // while 0, 33 and -1 are not; a dead zone of 5 is accepted while 4 and 96 are not. In the B8
    // case, keyLeft stays 82, which shows reading stopped before key_left.
    const Case cases[] = {
        {"none: the layout's own buttons", "[key_left] 1", 0, 0, 0, 0, 0, 50, 1},
        {"every section",
         "[pad_fire1] 3 [pad_fire2] 4 [pad_fire3] 1 [pad_start] 10 [pad_back] 9 "
         "[pad_dead_zone] 25 [key_left] 1",
         3, 4, 1, 10, 9, 25, 1},
        {"the ends of the ranges", "[pad_fire1] 1 [pad_fire2] 32 [pad_dead_zone] 5 [key_left] 1",
         1, 32, 0, 0, 0, 5, 1},
        {"out of range keeps the default and reading goes on",
         "[pad_fire1] 0 [pad_fire2] 33 [pad_fire3] -1 [pad_start] 99999999999 "
         "[pad_dead_zone] 4 [pad_back] 2 [pad_dead_zone] 96 [key_left] 1",
         0, 0, 0, 0, 2, 50, 1},
        {"not a number stops reading there", "[pad_back] 2 [pad_start] B8 [pad_fire1] 3 [key_left] 1",
         0, 0, 0, 0, 2, 50, 82},
        {"a section without a value", "[key_left] 1 [pad_dead_zone]", 0, 0, 0, 0, 0, 50, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::writeFile("config.cfg", c.content);
        ZE_Game game = configured();
        const ZE_Gamepad::Remap& remap = game.getPadRemap();
        EXPECT_EQ(remap.button[ZE_Gamepad::ROLE_FIRE1], c.fire1);
        EXPECT_EQ(remap.button[ZE_Gamepad::ROLE_FIRE2], c.fire2);
        EXPECT_EQ(remap.button[ZE_Gamepad::ROLE_FIRE3], c.fire3);
        EXPECT_EQ(remap.button[ZE_Gamepad::ROLE_START], c.start);
        EXPECT_EQ(remap.button[ZE_Gamepad::ROLE_BACK], c.back);
        EXPECT_EQ(remap.deadZone, c.deadZone);
        EXPECT_EQ(game.getKeyLeft(), c.keyLeft);
        EXPECT_EQ(testsupport::readFile("config.cfg"), c.content);
    }
}

TEST_F(ConfigTest, ReadAndWriteReportWhetherTheFileOpened)
{
    ZE_Game game(2, true, ZE_Game::NoLibrary{});
    // readConfig reports false when the file is absent and true once writeConfig has created it.
    EXPECT_FALSE(game.readConfig("absent.cfg"));
    EXPECT_TRUE(game.writeConfig("written.cfg"));
    EXPECT_EQ(testsupport::readFile("written.cfg"), kDefaultFile);
    EXPECT_TRUE(game.readConfig("written.cfg"));
    // The missing directory makes the open fail; writeConfig reports false instead of creating the
    // path.
    EXPECT_FALSE(game.writeConfig("no/such/dir/config.cfg"));
}

TEST_F(ConfigTest, AnUnreadableFileIsNeverReplaced)
{
    // A directory in the file's place cannot be read as settings; it must survive untouched.
    ASSERT_EQ(mkdir("config.cfg", 0755), 0);
    testsupport::writeFile("config.cfg/keep", "mine");
    ZE_Game game = configured();
    expectSettings(game, kDefaults, "defaults");
    EXPECT_EQ(testsupport::readFile("config.cfg/keep"), "mine");
}

TEST_F(ConfigTest, APathThatIsNotARegularFileIsNeitherReadNorReplaced)
{
    // A named pipe would block the start until something writes to it, a device can be endless
    // and a dangling link leads nowhere: all are treated like a file that cannot be read.
    struct Case {
        const char* label;
        std::function<int()> make;
        mode_t type;
    };
    const Case cases[] = {
        {"named pipe", [] { return mkfifo("config.cfg", 0644); }, S_IFIFO},
        {"link to an endless device", [] { return symlink("/dev/zero", "config.cfg"); },
         S_IFLNK},
        {"link to nowhere", [] { return symlink("missing/config.cfg", "config.cfg"); },
         S_IFLNK},
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // make returns 0 on success, like mkfifo and symlink.
        ASSERT_EQ(c.make(), 0);
        // In a child with a deadline: a reader that blocks or never ends is killed by the alarm.
        EXPECT_EXIT(
            {
                alarm(10);
                const ZE_Game game = configured();
                const bool defaults = game.getScreenWidth() == 1024 && game.isFullscreen() &&
                                      game.getKeyLeft() == 82 && !game.isDebugEnabled();
                std::exit(defaults ? 0 : 2);
            },
            ::testing::ExitedWithCode(0), "");
        // lstat inspects the link itself, so a dangling link still counts as present and keeps its
        // S_IFLNK type.
        struct stat info = {};
        ASSERT_EQ(lstat("config.cfg", &info), 0);
        EXPECT_EQ(info.st_mode & S_IFMT, c.type) << "left in place";
        EXPECT_FALSE(testsupport::fileExists("config.cfg.new"));
        // unlink removes the pipe or the link itself, not a link's target, so the next case can
        // create config.cfg again.
        ASSERT_EQ(unlink("config.cfg"), 0);
    }
}
