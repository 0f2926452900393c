#ifndef TOOLS_BALANCE_PILOT_H
#define TOOLS_BALANCE_PILOT_H

#include "tools/balance/Skill.h"

#include <random>

class Cannon;
class Enemy;
class Game;

namespace balance {

class KeyPad;

// The scripted player in a fight. It sees what the screen shows: the craft in view (and the
// radar's blips once the base has one), the cannons' aim and the panel. From where it saw each
// craft in the last frames it reckons its speed (and, if skilled, its turning), works out the
// aim at which a shot meets it, turns the cannons there and holds a fire key while that
// cannon's shot would pass within the skill's tolerance of a craft.
class Pilot {
public:
    static constexpr int kCraft = 65;

    Pilot(Game& game, const Skill& skill, unsigned seed);

    // A new wave: nothing seen yet.
    void restart();
    // Chooses this frame's keys.
    void decide(KeyPad& pad);
    // The pools in the wave table's order (hunters, armadillos, bandits, cruisers).
    Enemy* enemy(int i) const { return craft[i]; }
    int kindOf(int i) const { return kinds[i]; }
    // Whether a live craft was in view when it last looked.
    bool anyInView() const;

private:
    struct Seen {
        bool now = false;      // in view this frame
        int frames = 0;        // frames in a row it has been in view
        float x = 0, y = 0;    // where
        float vx = 0, vy = 0;  // its speed, from the last two sightings
        float ax = 0, ay = 0;  // its acceleration, from the last three
    };
    struct Shot {
        float miss;    // closest pass of the shot to the craft (pixels)
        int frames;    // when
        float aimAt;   // angle from the cannon to the craft there
        float hitAt;   // angle from the cannon to the shot there
    };
    struct Plan {
        int keyLeft = 0, keyRight = 0, fire[2] = {0, 0}, missile = 0;
    };

    void look();
    bool inView(const Enemy& craft) const;
    Shot simulate(const Cannon& cannon, float angle, const Seen& craft) const;
    // The aim that meets the craft, and how close that shot passes.
    float solve(const Cannon& cannon, const Seen& craft, float* miss) const;
    int chooseTarget(const Cannon& cannon, float angle, float* aim);
    float idleAim(float angle) const;
    Plan plan();

    Game& game;
    const Skill& skill;
    std::mt19937 random;
    Enemy* craft[kCraft] = {};
    int kinds[kCraft] = {};
    Seen seen[kCraft];
    int target = -1;
    float aimError = 0;
    int aimErrorFrames = 0;
    float lastSeenX = 0;  // where a craft was last seen, to look there when none is in view
    bool sawAny = false;
    // Decisions wait here for the skill's reaction time.
    static constexpr int kDelay = 64;
    Plan delayed[kDelay];
    int frame = 0;
};

}  // namespace balance

#endif
