#ifndef TOOLS_BALANCE_BALANCEPLAYER_H
#define TOOLS_BALANCE_BALANCEPLAYER_H

#include "tools/balance/KeyPad.h"
#include "tools/balance/Pilot.h"
#include "tools/balance/Shopper.h"
#include "tools/balance/WaveRecord.h"

#include <functional>

class Game;

namespace testsupport {
class GameHarness;
}

namespace balance {

// A scripted player on every screen: it starts a new game on the chosen stage from the menu
// and the stage map, fights with its Pilot, shops with its Shopper and confirms the rest, one
// key event a frame. Each wave it meets is handed on as a record when it ends.
class BalancePlayer {
public:
    BalancePlayer(testsupport::GameHarness& harness, const Skill& skill, unsigned seed,
                  int startStage);

    // Plays until the base falls or `waves` waves are cleared (the campaign is 30), handing
    // each wave to `report`. True when every wave was cleared; false also when `maxFrames`
    // ran out first.
    bool play(int waves, long maxFrames, const std::function<void(const WaveRecord&)>& report);
    // Called after each frame of play with the frames the wave has lasted so far.
    void onPlayFrame(std::function<void(long)> hook) { playHook = std::move(hook); }

private:
    void beforeFrame();
    void menu();
    void stageMap();
    void results();
    // Before and after each frame of play: what the wave costs the base, and from whom.
    void watchBullets();
    void countDamage();
    void startWave();
    void endWave(bool cleared);

    testsupport::GameHarness& harness;
    Game& game;
    KeyPad pad;
    Pilot pilot;
    Shopper shopper;
    int startStage;
    int lastState = 0;
    WaveRecord current;
    std::function<void(long)> playHook;
    bool waveOpen = false;  // a wave has ended but not yet been paid
    long waveFrames = 0;
    long idleFrames = 0, longestIdle = 0;
    // Every enemy bullet's state before the frame: a bullet in flight that is gone after it
    // struck the base.
    static constexpr int kBullets = 100;
    unsigned char flying[Pilot::kCraft][kBullets] = {};
};

}  // namespace balance

#endif
