// scene_bench: frames a second of the real game, unpaced, in the frame benchmark's typical and
// heavy scenes. The same program is built for the desktop and for the browser, so the two can
// be compared on one machine:
//   scene_bench [SCENARIO...]     (from the build directory, on an X display)
// One line per scenario:
//   SCENARIO fps F median MS frames N
#include "frame/ScenarioDriver.h"
#include "frame/WorkDir.h"
#include "game/Game.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {
constexpr int kWarmFrames = 30;
constexpr int kTimedFrames = 300;

double seconds()
{
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}
}  // namespace

int main(int argc, char** argv)
{
    WorkDir work("scene_bench");
    Game game(2, false);
    ScenarioDriver driver(game);
    game.initGame();
    game.setPacing(false);
    game.startLoop();

    std::vector<std::string> scenarios(argv + 1, argv + argc);
    if (scenarios.empty())
        scenarios = {"typical", "heavy"};
    std::vector<double> frames(kTimedFrames);
    for (const std::string& scenario : scenarios) {
        if (!driver.enter(scenario))
            return 1;
        for (int i = 0; i < kWarmFrames; ++i) {
            driver.upkeep();
            game.runFrame();
        }
        const double start = seconds();
        for (double& frame : frames) {
            const double begin = seconds();
            driver.upkeep();
            game.runFrame();
            frame = (seconds() - begin) * 1000.0;
        }
        const double elapsed = seconds() - start;
        if (!driver.holds()) {
            std::fprintf(stderr, "scene_bench: the %s scenario ended while measured\n",
                         scenario.c_str());
            return 1;
        }
        std::sort(frames.begin(), frames.end());
        std::printf("%s fps %.1f median %.2f frames %d\n", scenario.c_str(),
                    kTimedFrames / elapsed, frames[kTimedFrames / 2], kTimedFrames);
        std::fflush(stdout);
    }
    return 0;
}
