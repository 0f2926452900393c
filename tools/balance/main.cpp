// Scripted players through the real game, for the campaign's balance.
//   balance [--seeds N] [--jobs N] [--data DIR]
//                                    the campaign and each stage the map opens as a new game,
//                                    for the novice, the skilled player and the skilled player
//                                    without the shop, N seeds each (5); a table per game, the
//                                    figures per wave and the targets; status 1 when one fails.
//                                    DIR: another data tree (build/data by default), to set
//                                    one table of waves beside another
//   balance --quick                  the skilled player, seed 1, through stage 1 and the first
//                                    wave of stages 2 and 3; status 1 when it falls
//   balance run SKILL SEED STAGE WAVES [--data DIR] [--shots DIR]
//                                    one game, its waves as lines of key=value words; with
//                                    --shots, the window grows to 1024 x 768 for the last three
//                                    waves of stage 3, with a screenshot every 15 s of them
// Games run side by side, each in a process of its own (the game keeps global state).
#include "tools/balance/BalancePlayer.h"
#include "tools/balance/Report.h"
#include "tools/balance/Skill.h"

#include "engine/ZE_Display.h"
#include "game/Game.h"
#include "support/GameHarness.h"
#include "support/TestSupport.h"

#include <allegro5/allegro.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr long kMaxFrames = 60L * 60 * 60 * 3;  // three hours of play: a game that stalls

bool readNumber(const char* text, long low, long high, long& value)
{
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return *text != '\0' && *end == '\0' && value >= low && value <= high;
}

int usage()
{
    std::fprintf(stderr, "usage: balance [--seeds N] [--jobs N] [--data DIR] | balance --quick | "
                         "balance run SKILL SEED STAGE WAVES [--data DIR] [--shots DIR]\n");
    return 1;
}

// One game in this process, its waves and its time on standard output.
int playOne(const balance::Skill& skill, unsigned seed, int stage, int waves,
            const std::string& data, const std::string& shots)
{
    setenv("ALSA_CONFIG_PATH", SOURCE_DIR "/tests/alsa-null.conf", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    testsupport::endFatalErrorsWithoutBox();
    testsupport::GameHarness harness("[screen_resolution] 0\n[fullscreen] 0\n", data);
    // The same game drawn into a tiny window: every rule, timing and hit test works in the
    // layout's own size, so only the pixels filled are fewer (about four times faster under
    // Xvfb than a 640 x 480 window).
    Game& game = harness.game();
    ALLEGRO_DISPLAY* window = game.getDisplay()->getDisplay();
    al_resize_display(window, 64, 48);
    std::srand(seed);
    balance::BalancePlayer player(harness, skill, seed, stage - 1);
    if (!shots.empty())
        player.onPlayFrame([&](long frames) {
            if (game.getCurrentStage() != 2 || game.getCurrentWave() < 7)
                return;
            // Stage 3's last waves at full size, a picture every 15 seconds.
            if (al_get_display_width(window) != 1024)
                al_resize_display(window, 1024, 768);
            if (frames % 900 == 0)
                testsupport::screenshot(std::getenv("DISPLAY"),
                                        shots + "/stage3-wave" +
                                            std::to_string(game.getCurrentWave() + 1) + "-" +
                                            std::to_string(frames / 60) + "s.png");
        });
    const auto start = std::chrono::steady_clock::now();
    player.play(waves, kMaxFrames, [](const balance::WaveRecord& r) {
        std::printf("%s\n", r.toLine().c_str());
        std::fflush(stdout);
    });
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("time %.1f\n", seconds);
    return 0;
}

// Plays every run in child processes, `jobs` at a time, and reads back their waves.
bool playAll(std::vector<balance::Run>& runs, int jobs, const std::string& data)
{
    testsupport::TempDir work;
    std::vector<pid_t> running(runs.size(), 0);
    size_t next = 0, done = 0;
    int active = 0;
    bool ok = true;
    while (done < runs.size()) {
        while (active < jobs && next < runs.size()) {
            const balance::Run& r = runs[next];
            const std::string out = work.file(std::to_string(next));
            const pid_t pid = fork();
            if (pid == 0) {
                if (!std::freopen(out.c_str(), "w", stdout))
                    _exit(1);
                const std::string seed = std::to_string(r.seed);
                const std::string stage = std::to_string(r.startStage);
                const std::string waves = std::to_string(r.waves);
                execl("/proc/self/exe", "balance", "run", r.skill.c_str(), seed.c_str(),
                      stage.c_str(), waves.c_str(), "--data", data.c_str(),
                      static_cast<char*>(nullptr));
                _exit(1);
            }
            running[next++] = pid;
            ++active;
        }
        int status = 0;
        const pid_t pid = wait(&status);
        if (pid < 0)
            return false;
        --active;
        for (size_t i = 0; i < runs.size(); ++i) {
            if (running[i] != pid)
                continue;
            ++done;
            std::ifstream in(work.file(std::to_string(i)));
            std::string line;
            while (std::getline(in, line)) {
                balance::WaveRecord record;
                if (balance::WaveRecord::fromLine(line, record))
                    runs[i].rows.push_back(record);
                else if (line.rfind("time ", 0) == 0)
                    runs[i].seconds = std::atof(line.c_str() + 5);
            }
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::fprintf(stderr, "balance: the %s game of seed %u failed\n",
                             runs[i].skill.c_str(), runs[i].seed);
                ok = false;
            }
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    long seeds = 5, jobs = sysconf(_SC_NPROCESSORS_ONLN);
    bool quick = false;
    std::string data = DATA_DIR, shots;
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool valued = i + 1 < argc;
        if (arg == "--quick")
            quick = true;
        else if (arg == "--seeds" && valued)
            seeds = std::atol(argv[++i]);
        else if (arg == "--jobs" && valued)
            jobs = std::atol(argv[++i]);
        else if (arg == "--data" && valued)
            data = std::filesystem::absolute(argv[++i]).string();
        else if (arg == "--shots" && valued)
            shots = std::filesystem::absolute(argv[++i]).string();
        else
            words.push_back(arg);
    }
    if (!words.empty()) {
        long seed = 0, stage = 0, waves = 0;
        const balance::Skill* skill =
            words.size() == 5 && words[0] == "run" ? balance::skillNamed(words[1]) : nullptr;
        if (!skill || !readNumber(words[2].c_str(), 0, 1L << 31, seed) ||
            !readNumber(words[3].c_str(), 1, Game::kStages, stage) ||
            !readNumber(words[4].c_str(), 1, 120, waves))
            return usage();
        return playOne(*skill, static_cast<unsigned>(seed), static_cast<int>(stage),
                       static_cast<int>(waves), data, shots);
    }
    if (seeds < 1 || jobs < 1)
        return usage();

    std::vector<balance::Run> runs;
    auto add = [&](const char* skill, unsigned seed, int stage, int waves) {
        balance::Run r;
        r.skill = skill;
        r.seed = seed;
        r.startStage = stage;
        r.waves = waves;
        runs.push_back(r);
    };
    if (quick) {
        add("skilled", 1, 1, 10);
        add("skilled", 1, 2, 1);
        add("skilled", 1, 3, 1);
    } else {
        // The campaign covers stages 1 to 3; the map opens no other stage to a new game.
        for (const char* skill : {"skilled", "novice", "noshop"})
            for (unsigned seed = 1; seed <= static_cast<unsigned>(seeds); ++seed) {
                add(skill, seed, 1, 30);
                add(skill, seed, 2, 10);
                add(skill, seed, 3, 10);
            }
    }
    const auto start = std::chrono::steady_clock::now();
    const bool played = playAll(runs, static_cast<int>(jobs), data);
    for (const balance::Run& r : runs)
        balance::printRun(r);
    const bool holds = quick ? balance::printQuickSummary(runs) : balance::printSummary(runs);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("\n%zu games in %.0f s with %ld at a time\n", runs.size(), seconds, jobs);
    return played && holds ? 0 : 1;
}
