// frame_bench: the real game with the real data, without frame pacing, through every kind of
// screen, each measured against the least this machine needs to draw what it draws.
//
// First the start-up, as the game makes it: from the process's start to the first loading
// frame, to the end of loading and to the first intro frame, with the fades and the fixed rest
// apart. Then per scenario (menu, shop, typical, heavy, worst): 60 tallied frames (draws, runs
// and heap allocations) and 600 timed ones, interleaved in blocks with 600 timed frames of its
// floor (the median tallied frame's draws from one sheet in one held run, plus its primitives).
// One line per scenario:
//   SCENARIO median MS p99 MS floor MS ratio R draws N runs N allocs N
// allocs is the game's own heap allocations per frame; the libraries' (Allegro, Mesa, X,
// OpenAL) follow in the detail line. Run it from the build directory (it reads data/ there)
// on an X display; it plays in a window of its own settings and leaves config.cfg alone.
#include "engine/ZE_Display.h"
#include "frame/DrawFloor.h"
#include "frame/DrawTally.h"
#include "frame/ScenarioDriver.h"
#include "frame/StartupClock.h"
#include "frame/WorkDir.h"
#include "game/Game.h"
#include "tools/allocprobe/AllocationProbe.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
constexpr int kTalliedFrames = 60;
constexpr int kTimedFrames = 600;
constexpr int kBlock = 100;
constexpr int kRecordsPerFrame = 12000;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double percentile99(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[(values.size() * 99) / 100];
}

void reportStartup(double intro, double loaded, double fades, double rest)
{
    std::printf("startup loading_frame %.0f ms loaded %.0f ms intro %.0f ms fades %.0f ms "
                "rest %.0f ms without %.0f ms\n",
                DrawTally::firstFlipTime() * 1000.0, loaded * 1000.0, intro * 1000.0,
                fades * 1000.0, rest * 1000.0, (intro - fades - rest) * 1000.0);
}

// The tallied frame with the median number of draws, the one the floor copies.
int medianFrame(const DrawTally& tally)
{
    std::vector<int> order(tally.frameCount());
    for (int i = 0; i < tally.frameCount(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&tally](int a, int b) {
        return tally.frame(a).draws() < tally.frame(b).draws();
    });
    return order[order.size() / 2];
}

bool measure(const std::string& scenario, Game& game, ScenarioDriver& driver, DrawTally& tally,
             DrawFloor& floor)
{
    if (!driver.enter(scenario))
        return false;

    // Tallied and counted frames: the game's work and nothing of the benchmark's allocates here.
    tally.open(kTalliedFrames, kRecordsPerFrame);
    allocprobe::reset();
    allocprobe::start();
    for (int i = 0; i < kTalliedFrames; ++i) {
        driver.upkeep();
        tally.beginFrame();
        game.runFrame();
        tally.endFrame();
    }
    allocprobe::stop();
    tally.close();
    const double ours = static_cast<double>(allocprobe::ours()) / kTalliedFrames;
    const double driverAllocs = static_cast<double>(allocprobe::driver()) / kTalliedFrames;
    const FrameTally& typical = tally.frame(medianFrame(tally));
    floor.copyFrame(tally, medianFrame(tally));

    // Timed frames, the game's and the floor's in alternating blocks, so both see the same load.
    std::vector<double> frames, floors;
    frames.reserve(kTimedFrames);
    floors.reserve(kTimedFrames);
    for (int block = 0; block < kTimedFrames / kBlock; ++block) {
        for (int i = 0; i < kBlock; ++i) {
            driver.upkeep();
            const double start = startupClock();
            game.runFrame();
            frames.push_back((startupClock() - start) * 1000.0);
        }
        for (int i = 0; i < kBlock; ++i) {
            const double start = startupClock();
            floor.drawFrame();
            floors.push_back((startupClock() - start) * 1000.0);
        }
    }
    if (!driver.holds()) {
        std::fprintf(stderr, "frame_bench: the %s scenario ended while measured\n",
                     scenario.c_str());
        return false;
    }
    const double frameMedian = median(frames);
    const double floorMedian = median(floors);
    std::printf("%s median %.2f p99 %.2f floor %.2f ratio %.2f draws %d runs %d allocs %.4g\n",
                scenario.c_str(), frameMedian, percentile99(frames), floorMedian,
                frameMedian / floorMedian, typical.draws(), typical.runs, ours);
    std::printf("  %s%s%s: bitmaps %d texts %d primitives %d; library allocations %.1f a frame; "
                "craft %d flying, %d in view; bullets %d, missiles %d, generators %d running; "
                "floor p99 %.2f\n",
                scenario.c_str(), driver.waveName().empty() ? "" : ", ",
                driver.waveName().c_str(), typical.bitmaps, typical.texts, typical.primitives,
                driverAllocs, driver.craftFlying(), driver.craftInView(),
                driver.bulletsInFlight(), driver.missilesInFlight(), driver.generatorsRunning(),
                percentile99(floors));
    std::fflush(stdout);
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    startupClock();
    DrawTally::bind();
    WorkDir work("frame_bench");

    // Start-up as the game makes it, rests and fades included.
    Game game(2, false);
    DrawTally::watchFades(game.getDisplay());
    ScenarioDriver driver(game);
    game.initGame();
    const double initDone = startupClock();
    const double loadingFades = game.getDisplay()->getFadeSeconds();
    const double loadingRest = DrawTally::restOutsideFadesSeconds();
    game.setPacing(false);
    game.startLoop();
    game.runFrame();
    const double intro = startupClock();
    reportStartup(intro, initDone - loadingFades - loadingRest,
                  game.getDisplay()->getFadeSeconds(), DrawTally::restOutsideFadesSeconds());

    DrawTally tally;
    DrawFloor floor(game.getDisplay());
    const char* const scenarios[] = {"menu", "shop", "typical", "heavy", "worst"};
    for (const char* scenario : scenarios) {
        if (argc > 1 && std::find(argv + 1, argv + argc, std::string(scenario)) == argv + argc)
            continue;
        if (!measure(scenario, game, driver, tally, floor))
            return 1;
    }
    return 0;
}
