/*
 * Aims and fires the player's cannons. Each decide() observes every craft, plans this frame's
 * keys, stores that plan in a ring of kDelay entries and applies the plan made reactionFrames
 * calls earlier, which models reaction time. A plan picks a target by simulating shots frame by
 * frame against each craft's extrapolated path, refines the aim up to six times, and turns the
 * lead cannon toward it with a random error redrawn every 60 plans. restart() clears the
 * observations and pending plans between waves.
 */
#include "tools/balance/Pilot.h"

#include "combat/Armadillo.h"
#include "combat/Bandit.h"
#include "combat/Cannon.h"
#include "combat/Cruiser.h"
#include "combat/Hunter.h"
#include "combat/MissileLauncher.h"
#include "combat/Player.h"
#include "engine/ZE_Display.h"
#include "game/Game.h"
#include "game/Stage.h"
#include "tools/balance/KeyPad.h"

#include <algorithm>
#include <cmath>

namespace balance {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kGravity = -0.0098f;  // the shots droop: upward speed lost each frame
constexpr int kFadeFrames = 19;       // a spent shot fades out and still strikes meanwhile
constexpr float kReach = 20.0f;       // a craft whose best shot passes farther is out of reach
// Matches the kind the constructor gives to armadillos.
constexpr int kArmadillo = 1;
// How much sooner a kind is worth shooting (the wave table's order: hunter, armadillo,
// bandit, cruiser): the heavy hitters first.
const float kWorth[4] = {1.0f, 1.6f, 1.4f, 3.0f};

float degrees(float radians) { return radians * 180.0f / kPi; }
float radians(float degrees) { return degrees * kPi / 180.0f; }

// The difference of two headings, in -180..180.
float turn(float from, float to)
{
    // fmod keeps the sign of its first operand, so d starts in (-360, 360) and is then folded.
    // Turning from 350 to 10 gives -340, which becomes 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    return d;
}

}  // namespace

// Craft are stored as hunters, armadillos, bandits, then cruisers, with kinds 0 to 3; the kind
// indexes kWorth and the record's damage.
Pilot::Pilot(Game& game, const Skill& skill, unsigned seed)
    : game(game), skill(skill), random(seed)
{
    int n = 0;
    auto add = [&](Enemy* enemy, int kind) {
        craft[n] = enemy;
        kinds[n++] = kind;
    };
    for (int i = 0; i < Game::kHunters; ++i)
        add(game.getHunter(i), 0);
    for (int i = 0; i < Game::kArmadillos; ++i)
        add(game.getArmadillo(i), 1);
    for (int i = 0; i < Game::kBandits; ++i)
        add(game.getBandit(i), 2);
    for (int i = 0; i < Game::kCruisers; ++i)
        add(game.getCruiser(i), 3);
}

void Pilot::restart()
{
    for (Seen& s : seen)
        s = Seen();
    for (Plan& p : delayed)
        p = Plan();
    target = -1;
    sawAny = false;
}

bool Pilot::anyInView() const
{
    for (const Seen& s : seen)
        if (s.now)
            return true;
    return false;
}

bool Pilot::inView(const Enemy& enemy) const
{
    const Stage* stage = game.getStage(game.getCurrentStage());
    const ZE_Display* display = game.getDisplay();
    const float sx = enemy.getX() - stage->getScrollX();
    const float sy = enemy.getY() - stage->getScrollY();
    // Screen position is world position minus the stage scroll, and the edges count as in view.
    return sx >= 0 && sx <= display->getWidth() && sy >= 0 && sy <= display->getHeight();
}

// Velocity is the position change since the previous sighting. Acceleration is a running mean with
// weight 0.15 and needs three consecutive sightings. A craft that leaves view restarts at frames =
// 0. lastSeenX ends as the last craft in index order seen this frame.
void Pilot::look()
{
    for (int i = 0; i < kCraft; ++i) {
        Seen& s = seen[i];
        const Enemy& enemy = *craft[i];
        s.now = enemy.getEnable() && enemy.getHealth() > 0 && inView(enemy);
        if (!s.now) {
            s.frames = 0;
            continue;
        }
        const float x = enemy.getX();
        const float y = enemy.getY();
        if (s.frames > 0) {
            const float vx = x - s.x;
            const float vy = y - s.y;
            if (s.frames > 1) {
                // Steering flips its thrust every frame or two: only the mean says where the
                // craft is turning.
                s.ax += 0.15f * ((vx - s.vx) - s.ax);
                s.ay += 0.15f * ((vy - s.vy) - s.ay);
            }
            s.vx = vx;
            s.vy = vy;
        } else {
            s.ax = s.ay = 0;
        }
        s.x = x;
        s.y = y;
        ++s.frames;
        lastSeenX = x;
        sawAny = true;
    }
}

// Steps the shot one frame at a time: move, lose kGravity upward speed, then damp each component
// by the cannon's friction. The craft is predicted at t + lag frames with constant velocity plus a
// turning term whose time is capped at 60 frames (tc = 80 gives 0.5 × 60 × 60 = 1800). The closest
// approach is kept.
Pilot::Shot Pilot::simulate(const Cannon& cannon, float angle, const Seen& seenCraft) const
{
    float bx = cannon.getX();
    float by = cannon.getY();
    const float cx = bx;
    const float cy = by;
    float vx = std::cos(radians(angle)) * cannon.getPower();
    float vy = -std::sin(radians(angle)) * cannon.getPower();
    const float fx = cannon.getCannonFrictionX();
    const float fy = cannon.getCannonFrictionY();
    // The skilled player fires for where the craft will be when its key is seen.
    const int lag = skill.leadsTurns ? skill.reactionFrames + 1 : 1;
    const float ax = skill.leadsTurns ? seenCraft.ax : 0.0f;
    const float ay = skill.leadsTurns ? seenCraft.ay : 0.0f;
    Shot best{1e9f, 0, 0, 0};
    float bestPx = 0, bestPy = 0, bestBx = 0, bestBy = 0;
    const int flight = cannon.getLife() + kFadeFrames;
    for (int t = 1; t <= flight; ++t) {
        bx += vx;
        by -= vy;
        vy += kGravity;
        vx -= fx * vx;
        vy -= fy * vy;
        const float tc = static_cast<float>(t + lag);
        const float turning = 0.5f * std::min(tc, 60.0f) * std::min(tc, 60.0f);
        const float px = seenCraft.x + seenCraft.vx * tc + ax * turning;
        const float py = seenCraft.y + seenCraft.vy * tc + ay * turning;
        const float d = std::hypot(px - bx, py - by);
        if (d < best.miss) {
            best.miss = d;
            best.frames = t;
            bestPx = px;
            bestPy = py;
            bestBx = bx;
            bestBy = by;
        }
    }
    // aimAt points at the craft at closest approach, and hitAt points at where the shot actually
    // was then; solve corrects by their difference.
    best.aimAt = degrees(std::atan2(bestPy - cy, bestPx - cx));
    best.hitAt = degrees(std::atan2(bestBy - cy, bestBx - cx));
    return best;
}

float Pilot::solve(const Cannon& cannon, const Seen& seenCraft, float* miss) const
{
    float aim = degrees(std::atan2(seenCraft.y - cannon.getY(), seenCraft.x - cannon.getX()));
    Shot shot = simulate(cannon, aim, seenCraft);
    // Stops early once the shot passes within 1 unit.
    for (int i = 0; i < 6 && shot.miss > 1.0f; ++i) {
        aim += turn(shot.hitAt, shot.aimAt);
        shot = simulate(cannon, aim, seenCraft);
    }
    *miss = shot.miss;
    return aim;
}

int Pilot::chooseTarget(const Cannon& cannon, float angle, float* aim)
{
    int best = -1;
    float bestCost = 1e9f;
    // The 0.01 floor keeps a stopped turret from dividing by zero.
    const float speed = std::max(0.01f, cannon.getRotationSpeed());
    for (int i = 0; i < kCraft; ++i) {
        // Craft need two sightings so that their velocity is known.
        if (seen[i].frames < 2)
            continue;
        float miss = 0;
        const float a = solve(cannon, seen[i], &miss);
        if (miss > kReach)
            continue;
        // Turn frames plus 30, scaled down by worth. A craft 45 degrees away at 1.5 degrees a
        // frame costs 60, so 20 if it is a cruiser and 60 if it is a hunter.
        float cost = (std::fabs(turn(angle, a)) / speed + 30.0f) / kWorth[kinds[i]];
        if (i == target)
            cost *= 0.6f;  // keep on the craft being tracked unless another is far better
        if (cost < bestCost) {
            bestCost = cost;
            best = i;
            *aim = a;
        }
    }
    return best;
}

float Pilot::idleAim(float angle) const
{
    const Cannon& cannon = *game.getPlayer()->getCannon(0);
    if (!sawAny)
        return angle;
    // Before any sighting the cannon holds still; afterwards it faces the last seen x at a height
    // of 200.
    return degrees(std::atan2(200.0f - cannon.getY(), lastSeenX - cannon.getX()));
}

Pilot::Plan Pilot::plan()
{
    Plan p;
    Player* player = game.getPlayer();
    if (player->getHealth() <= 0)
        return p;
    // The lead is cannon 0 unless that cannon has no weapon.
    const Cannon& lead = *player->getCannon(player->getCurrentWeapon(0) != -1 ? 0 : 1);
    const float angle = lead.getAngle();
    float aim = angle;
    target = chooseTarget(lead, angle, &aim);
    if (target < 0)
        aim = idleAim(angle);
    // The error is drawn from a normal distribution with a deviation of aimErrorDegrees and held
    // for 60 plans.
    if (--aimErrorFrames <= 0) {
        aimErrorFrames = 60;
        aimError = std::normal_distribution<float>(0.0f, skill.aimErrorDegrees)(random);
    }
    const float d = turn(angle, aim + aimError);
    const float step = lead.getRotationSpeed();
    // A dead zone of half a rotation step: with a step of 2, any d between -1 and 1 presses
    // neither key.
    p.keyLeft = d < -0.5f * step;
    p.keyRight = d > 0.5f * step;
    // Each cannon fires while its shot would pass close to some craft.
    for (int c = 0; c < 2; ++c) {
        const Cannon& cannon = *player->getCannon(c);
        if (player->getCurrentWeapon(c) == -1)
            continue;
        for (int i = 0; i < kCraft && !p.fire[c]; ++i) {
            if (seen[i].frames < 2)
                continue;
            const float bearing =
                degrees(std::atan2(seen[i].y - cannon.getY(), seen[i].x - cannon.getX()));
            // Only craft within 40 degrees of the cannon's current heading are tried, and the
            // first close enough fires it.
            if (std::fabs(turn(cannon.getAngle(), bearing)) > 40.0f)
                continue;
            p.fire[c] = simulate(cannon, cannon.getAngle(), seen[i]).miss < skill.fireTolerance;
        }
    }
    // Missiles seek armadillos: launched when one is in view.
    const MissileLauncher* launcher = player->getMissileLauncher();
    if (launcher->getWeapon() != -1 && launcher->isReady())
        for (int i = 0; i < kCraft && !p.missile; ++i)
            p.missile = seen[i].now && kinds[i] == kArmadillo;
    return p;
}

void Pilot::decide(KeyPad& pad)
{
    look();
    delayed[frame % kDelay] = plan();
    // With reactionFrames 3, the plan stored at frame 10 is applied at frame 13, as long as kDelay
    // is larger than reactionFrames.
    const Plan& p = delayed[(frame + kDelay - skill.reactionFrames) % kDelay];
    ++frame;
    pad.hold(KeyPad::kLeft, p.keyLeft);
    pad.hold(KeyPad::kRight, p.keyRight);
    pad.hold(KeyPad::kFire1, p.fire[0]);
    pad.hold(KeyPad::kFire2, p.fire[1]);
    pad.hold(KeyPad::kFire3, p.missile);
}

}  // namespace balance
