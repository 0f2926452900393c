#ifndef TESTS_SOAK_RANDOMPLAYER_H
#define TESTS_SOAK_RANDOMPLAYER_H

#include <allegro5/allegro.h>

#include <random>

class Game;

namespace testsupport {
class GameHarness;
}

// A player who presses keys at random, as the screen allows: in play it holds and taps the
// turning and fire keys (now and then the debug keys for coins and the end of a wave, rarely
// Escape), though one game in three it only turns, until the base falls; in the shop it moves,
// buys, equips and sells for a while, then leaves; on the stage map of a new game it walks to
// one of all twelve stages, picked at random, and takes it; on the other screens it confirms
// or waits. It sends at most one key event a frame, the number the game reads, so each choice
// is seen by the frame that follows. The main menu's exit is never chosen. Now and then in play
// it uses an Xbox-style pad instead (sticks, triggers, d-pad and fire buttons, values a little
// beyond their range too), and lets go of all of it when the fight ends.
class RandomPlayer {
public:
    RandomPlayer(testsupport::GameHarness& harness, unsigned seed);
    ~RandomPlayer();
    RandomPlayer(const RandomPlayer&) = delete;
    RandomPlayer& operator=(const RandomPlayer&) = delete;

    // Sends this frame's key event, if any.
    void beforeFrame();

private:
    static constexpr int kPlayKeys = 5;

    bool chance(int oneIn) { return std::uniform_int_distribution<int>(1, oneIn)(random) == 1; }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    void down(int key);
    void up(int key);
    // Down now, up before the next frame.
    void tap(int key);
    void play();
    void stageMap();
    void shop();
    void menu();
    void padEvent();
    // Outside play: one release of what the pad still holds; false when it holds nothing.
    bool padLetGo();
    void emitPad(ALLEGRO_EVENT_TYPE type, int stick, int axis, float pos, int button);

    testsupport::GameHarness& harness;
    Game& game;
    std::mt19937 random;
    bool held[kPlayKeys] = {};
    int releaseIn[kPlayKeys] = {};  // a tapped key goes up when this reaches 0
    int tappedKey = -1;             // a non-play key that is down, released next frame
    int shopActions = 0;            // left before leaving the shop
    int targetStage = 0;            // where a new game starts, chosen on the stage map
    bool careless = false;          // this game only turns, until the base falls
    int lastState = 0;
    static constexpr int kPadButtons = 6;  // A, B, X, Y and the shoulders
    static constexpr int kPadAxes = 8;     // four sticks of two
    ALLEGRO_EVENT_SOURCE padSource;
    bool padHeld[kPadButtons] = {};
    bool padMoved[kPadAxes] = {};
};

#endif
