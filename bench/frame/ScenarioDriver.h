#ifndef BENCH_FRAME_SCENARIODRIVER_H
#define BENCH_FRAME_SCENARIODRIVER_H

#include <allegro5/allegro.h>

#include <string>

class Game;
class Object;

// Puts the real game into each scenario the frame benchmark measures and keeps it there:
// keys and a pad's events go in through the keyboard's test source, the rest through the
// game's own setters.
class ScenarioDriver {
public:
    explicit ScenarioDriver(Game& game);
    ~ScenarioDriver();
    ScenarioDriver(const ScenarioDriver&) = delete;
    ScenarioDriver& operator=(const ScenarioDriver&) = delete;

    // "menu", "shop", "typical", "heavy" or "worst"; false, with a line on stderr, when the
    // game did not get there.
    bool enter(const std::string& scenario);
    // Before every frame, untimed and without allocating: what keeps the scenario as it is
    // meant (a base that never falls, craft kept in view, shields up, generators running; in
    // the shop, a player on a pad who buys, equips and sells round and round).
    void upkeep();
    // Whether the game is still on the scenario's screen.
    bool holds() const;

    // The scene as it stands, for the report.
    int craftInView() const;
    int craftFlying() const;
    int bulletsInFlight() const;
    int missilesInFlight() const;
    int generatorsRunning() const;
    const std::string& waveName() const { return wave; }

private:
    void emit(ALLEGRO_EVENT_TYPE type, int keycode);
    void emitPad(ALLEGRO_EVENT_TYPE type, int stick, int axis, float pos, int button);
    // The shop round's event for this frame.
    void shopStep();
    void press(int keycode);
    bool runUntil(int state, int maxFrames);
    bool startWave(int stage, int waveIndex);
    bool inView(const Object* craft) const;
    bool inFirePath(const Object* craft) const;
    void bringIntoView(Object* craft);
    void runEveryGenerator(Object* object);
    float random(float low, float high);

    Game& game;
    ALLEGRO_EVENT_SOURCE source;
    int expectedState = 0;
    bool keepInView = false;
    bool worst = false;
    unsigned seed = 12345;
    std::string wave;
    int shopFrame = 0;
};

#endif
