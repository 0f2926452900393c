// The installed game: `cmake --install` into a temporary tree under an unusual prefix, the
// launcher started from elsewhere with a temporary home, the desktop files validated.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace testsupport;

namespace {

// Paths in the refusal cases that start with this prefix are rewritten to lie under the temporary
// root before they are looked for in the launcher's message.
const std::string kPrefix = "/opt/twinguard-test";

// A fresh installation with DESTDIR set to a temporary directory.
class Installation {
public:
    // The install runs during construction, keeping its exit status and combined output. Every
    // test checks ok() first and prints output() on failure. A status of -1 means none has been
    // stored.
    Installation()
    {
        // DESTDIR sends the files into the temporary root while the prefix stays as given, so they
        // land in root + "/opt/twinguard-test/...". BUILD_DIR is spliced in as an adjacent string
        // literal, and 2>&1 folds stderr into the log.
        log = run("DESTDIR='" + root.path() + "' cmake --install '" BUILD_DIR "' --prefix " +
                      kPrefix + " 2>&1",
                  &status);
    }
    bool ok() const { return status == 0; }
    const std::string& output() const { return log; }
    const std::string& destDir() const { return root.path(); }
    // path("games/twinguard") gives root + "/opt/twinguard-test/games/twinguard". path("") gives
    // the prefix directory with a trailing slash, which serves as the working directory for the
    // spoiling commands.
    std::string path(const std::string& relative) const
    {
        return root.path() + kPrefix + "/" + relative;
    }
    std::string launcher() const { return path("games/twinguard"); }
    std::string data() const { return path("share/games/twinguard"); }
    // Every path of the tree with its type, size, mode and modification time.
    std::string listing() const
    {
        // find prints each entry's type, size, octal mode and epoch modification time, and sort
        // fixes the order. Two equal listings therefore mean nothing was added, removed, resized,
        // re-moded or touched.
        return run("cd '" + root.path() + "' && find . -printf '%p %y %s %m %T@\\n' | sort");
    }

private:
    // The temporary directory that plays DESTDIR.
    TempDir root;
    int status = -1;
    std::string log;
};

// Polls every 100 ms until the file appears or the deadline passes, then checks once more, so a
// file made during the last sleep still counts. The steady clock keeps the deadline independent of
// wall-clock changes.
bool waitForFile(const std::string& path, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!fileExists(path) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return fileExists(path);
}

// The error_code overload returns an empty path instead of throwing, so a missing entry or a
// non-link simply fails the equality checks.
std::string linkTarget(const std::string& link)
{
    std::error_code error;
    return std::filesystem::read_symlink(link, error).string();
}

}  // namespace

// Starts the installed launcher from an unrelated directory on a virtual X server, with a fresh
// HOME and XDG_CONFIG_HOME removed. The game must make its run directory under ~/.config and leave
// the installed tree exactly as it was.
TEST(Install, LauncherStartsTheGameInThePlayersOwnDirectory)
{
    Installation tree;
    ASSERT_TRUE(tree.ok()) << tree.output();
    // Taken before launching, for the final comparison.
    const std::string before = tree.listing();
    TempDir home, elsewhere;
    Xvfb x(1024, 768);
    GameProcess game(elsewhere.path(), x.name(), tree.launcher(),
                     {"HOME=" + home.path(), "XDG_CONFIG_HOME"});
    ASSERT_FALSE(waitForWindow(x.name(), "^twinguard$", 20).empty()) << game.stderrText();
    const std::string runDir = home.path() + "/.config/twinguard";
    EXPECT_TRUE(waitForFile(runDir + "/config.cfg", 10));
    // The run directory's data entry must be a link to the installed data directory under the
    // temporary root.
    EXPECT_EQ(linkTarget(runDir + "/data"), tree.data());
    EXPECT_TRUE(game.running());

    // config.cfg in the player's directory and nowhere else; the installed tree as it was.
    EXPECT_EQ(run("find '" + tree.destDir() + "' '" + home.path() + "' '" + elsewhere.path() +
                  "' -name config.cfg"),
              runDir + "/config.cfg\n");
    EXPECT_EQ(tree.listing(), before);
}

// A link to a missing /nowhere tree stands for a stale installation, and config.cfg is made a
// directory. With no display the game exits at once, so the checks show the launcher repointed the
// link and left the directory alone.
TEST(Install, LauncherMendsAStaleDataLinkAndLeavesTheConfigurationAlone)
{
    Installation tree;
    ASSERT_TRUE(tree.ok()) << tree.output();
    // A data link left by an installation elsewhere, and a config.cfg the game cannot read.
    TempDir config, elsewhere;
    const std::string runDir = config.path() + "/twinguard";
    std::filesystem::create_directories(runDir + "/config.cfg");
    std::filesystem::create_directory_symlink("/nowhere/share/games/twinguard", runDir + "/data");
    // No display: the game stops at once, after the launcher has done its part.
    GameProcess game(elsewhere.path(), "", tree.launcher(), {"XDG_CONFIG_HOME=" + config.path()});
    // Status 1 with exactly this message shows the game itself ran, which means the launcher
    // passed all its checks.
    EXPECT_EQ(game.waitExit(20), 1);
    EXPECT_EQ(game.stderrText(), "Failed to create display!\n");
    EXPECT_EQ(linkTarget(runDir + "/data"), tree.data());
    EXPECT_TRUE(std::filesystem::is_directory(runDir + "/config.cfg"));
}

// Each case spoils one precondition and expects status 1 and a single stderr line holding
// "twinguard: ", the named path and the case's words. Each case gets a fresh installation because
// some spoils delete installed files.
TEST(Install, LauncherRefusesWhatItCannotUseWithOneLineAndStatus1)
{
    TempDir scratch;
    const std::string file = scratch.file("plain-file");
    writeFile(file, "not a directory");
    // A real directory exactly where the launcher would put its data link. Every case checks that
    // it survives.
    const std::string inTheWay = scratch.file("config/twinguard/data");
    std::filesystem::create_directories(inTheWay);
    struct Case {
        const char* label;
        std::vector<std::string> environment;
        const char* spoil;  // a shell command run in the installed prefix first
        std::string path;   // named by the message (under the prefix: in the installed tree)
        const char* words;  // and what is wrong with it
    };
    const std::string home = "HOME=" + scratch.path();
    const Case cases[] = {
        {"no HOME and no XDG_CONFIG_HOME", {"HOME", "XDG_CONFIG_HOME"}, "true", "",
         "neither HOME nor XDG_CONFIG_HOME is set"},
        {"a home that is a plain file", {"HOME=" + file, "XDG_CONFIG_HOME"}, "true",
         file + "/.config/twinguard", "cannot make the directory "},
        {"a configuration home where nothing can be made", {"XDG_CONFIG_HOME=/proc/none"}, "true",
         "/proc/none/twinguard", "cannot make the directory "},
        {"a directory of the player's where the data link goes",
         {"XDG_CONFIG_HOME=" + scratch.file("config")}, "true", inTheWay, " is in the way"},
        {"data not installed", {home, "XDG_CONFIG_HOME"}, "rm -r share/games/twinguard",
         kPrefix + "/share/games/twinguard", "the game's data is not installed: "},
        {"binary not installed", {home, "XDG_CONFIG_HOME"}, "rm lib/games/twinguard/twinguard",
         kPrefix + "/lib/games/twinguard/twinguard", "the game is not installed: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Installation tree;
        ASSERT_TRUE(tree.ok()) << tree.output();
        int status = -1;
        // Runs inside the installed prefix, so the relative rm paths hit the installed tree, while
        // "true" leaves it untouched.
        run(std::string("cd '") + tree.path("") + "' && " + c.spoil, &status);
        ASSERT_EQ(status, 0);
        TempDir elsewhere;
        GameProcess launch(elsewhere.path(), "", tree.launcher(), c.environment);
        EXPECT_EQ(launch.waitExit(10), 1);
        const std::string text = launch.stderrText();
        // rfind(x, 0) == 0 is a starts-with test. For example,
        // "/opt/twinguard-test/share/games/twinguard" becomes destDir + that path, and any other
        // path is used as given.
        const std::string path = c.path.rfind(kPrefix, 0) == 0 ? tree.destDir() + c.path : c.path;
        EXPECT_EQ(text.rfind("twinguard: ", 0), 0u) << text;
        EXPECT_NE(text.find(path), std::string::npos) << text;
        EXPECT_NE(text.find(c.words), std::string::npos) << text;
        // The only newline must be the final character.
        EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line: " << text;
        // Several cases use scratch as HOME, so a .config there would mean the launcher created
        // something before refusing.
        EXPECT_FALSE(fileExists(scratch.path() + "/.config")) << "made something before refusing";
        EXPECT_TRUE(std::filesystem::is_directory(inTheWay));
    }
}

// External validators must pass the desktop entry, the AppStream metainfo and the manual page with
// clean output. The entry, metainfo and icons must then refer to one another and to what was
// installed.
TEST(Install, DesktopEntryMetainfoManualPageAndIconsAreValid)
{
    Installation tree;
    ASSERT_TRUE(tree.ok()) << tree.output();
    const std::string desktop = tree.path("share/applications/org.twinguard.Twinguard.desktop");
    const std::string metainfo = tree.path("share/metainfo/org.twinguard.Twinguard.metainfo.xml");
    const std::string manual = tree.path("share/man/man6/twinguard.6");
    int status = -1;
    std::string out = run("desktop-file-validate '" + desktop + "' 2>&1", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out, "");
    out = run("appstreamcli validate --no-net '" + metainfo + "' 2>&1", &status);
    EXPECT_EQ(status, 0) << out;
    // 2>&1 comes before >/dev/null, so only stderr, meaning the warnings, reaches the captured
    // text. MANWIDTH fixes the line width.
    out = run("MANWIDTH=80 man --warnings -l '" + manual + "' 2>&1 >/dev/null", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "") << "warnings while rendering the manual page";

    // The entry starts the installed launcher and names the installed icon; the metainfo
    // launches this entry.
    const std::string entry = readFile(desktop);
    // Exec names a bare command to be found on the search path. The next check confirms the
    // launcher is installed under games.
    EXPECT_NE(entry.find("\nExec=twinguard\n"), std::string::npos) << entry;
    EXPECT_TRUE(fileExists(tree.launcher()));
    EXPECT_NE(entry.find("\nIcon=twinguard\n"), std::string::npos) << entry;
    EXPECT_NE(readFile(metainfo).find(
                  "<launchable type=\"desktop-id\">org.twinguard.Twinguard.desktop</launchable>"),
              std::string::npos);
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const std::string n = std::to_string(size);
        Image icon;
        ASSERT_TRUE(icon.load(tree.path("share/icons/hicolor/" + n + "x" + n + "/apps/twinguard.png")));
        EXPECT_EQ(icon.width, size);
        EXPECT_EQ(icon.height, size);
        // The picture fills the tile: its centre shows the base, not a blank.
        EXPECT_GT(icon.countBright(size / 4, size / 2, 3 * size / 4, 3 * size / 4, 60), 0);
    }
}
