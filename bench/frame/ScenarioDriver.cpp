/*
 * Drives the game into a named scenario and holds it there. The constructor registers a user event
 * source with the game's keyboard and plugs a fake pad on that same source. Key and pad events are
 * emitted into it, and each is followed by game frames so the game reads it. enter sets
 * expectedState, keepInView and worst. upkeep consults these before every frame to refill health,
 * reposition craft, rearm shields and restart generators, or else to step the shop round. The
 * count methods walk all four enemy pools through craft.
 */
#include "frame/ScenarioDriver.h"

#include "combat/Armadillo.h"
#include "combat/Bandit.h"
#include "combat/Bullet.h"
#include "combat/Cannon.h"
#include "combat/Cruiser.h"
#include "combat/Enemy.h"
#include "combat/Hunter.h"
#include "combat/Missile.h"
#include "combat/MissileLauncher.h"
#include "combat/Player.h"
#include "engine/ZE_Actions.h"
#include "engine/ZE_Gamepad.h"
#include "engine/ZE_Keyboard.h"
#include "engine/ZE_Pads.h"
#include "engine/ZE_ParticleGenerator.h"
#include "game/Game.h"
#include "game/Stage.h"

#include <cstdio>

namespace {
constexpr int kFastestWeapon = 5;      // the flame cannon: 3600 shots a minute, one a frame
constexpr int kArmedLauncher = -2;     // what buying the launcher mounts
constexpr float kViewWidth = 1024.0f;
constexpr float kViewHeight = 672.0f;  // above the panel
// Frames allowed for every craft of the typical wave to come into view before enter gives up.
constexpr int kWarmUpLimit = 3000;
// Half the width of the column above the player that the worst scenario keeps clear of craft.
constexpr float kFirePathHalfWidth = 160.0f;

// The shop round on an Xbox-style pad, a step every second frame (an event, then its release):
// buy the cannon in the first cell, down the column to the last cell, right to "EQUIP CANNON 1"
// and equip, down to "SELL FOR" and sell, then up the column and left back to the first cell.
enum PadStep { BUY, DOWN, RIGHT, EQUIP, SELL, UP, LEFT };
// Fifteen steps of two frames each, so the round repeats every 30 frames.
constexpr PadStep kShopRound[] = {BUY, DOWN, DOWN, DOWN, DOWN, RIGHT, EQUIP, DOWN, DOWN,
                                  SELL, UP, UP, UP, UP, LEFT};
constexpr int kPadA = 0;
// The stick index of the pad's d-pad, marked digital in the constructor.
constexpr int kDpad = 3;

// The pools in the game's order: hunters, armadillos, bandits, cruisers.
Enemy* craft(const Game& game, int i)
{
    // Flat index across the pools: the first index past the hunters is armadillo 0. Every index
    // past the bandits goes to the cruisers, so callers keep i below kEnemies.
    if (i < Game::kHunters)
        return game.getHunter(i);
    i -= Game::kHunters;
    if (i < Game::kArmadillos)
        return game.getArmadillo(i);
    i -= Game::kArmadillos;
    if (i < Game::kBandits)
        return game.getBandit(i);
    return game.getCruiser(i - Game::kBandits);
}
}  // namespace

ScenarioDriver::ScenarioDriver(Game& game) : game(game)
{
    al_init_user_event_source(&source);
    game.getKeyboard()->registerTestSource(&source);
    // The fake pad declares 11 buttons and 4 sticks of two axes each, and is plugged on the same
    // source as the keys.
    ZE_Gamepad::Info pad;
    pad.name = "Microsoft X-Box 360 pad";
    pad.buttons = 11;
    pad.sticks = 4;
    for (int s = 0; s < pad.sticks; ++s)
        pad.axes[s] = 2;
    pad.digital[kDpad] = true;
    game.getKeyboard()->padsForTest().plug(&source, pad);
}

ScenarioDriver::~ScenarioDriver()
{
    al_destroy_user_event_source(&source);
}

void ScenarioDriver::emit(ALLEGRO_EVENT_TYPE type, int keycode)
{
    // A zeroed event carrying a keyboard type, emitted with no destructor since it holds nothing
    // to free.
    ALLEGRO_EVENT event = {};
    event.keyboard.type = type;
    event.keyboard.keycode = keycode;
    al_emit_user_event(&source, &event, nullptr);
}

void ScenarioDriver::emitPad(ALLEGRO_EVENT_TYPE type, int stick, int axis, float pos,
                             int button)
{
    ALLEGRO_EVENT event = {};
    event.joystick.type = type;
    event.joystick.stick = stick;
    event.joystick.axis = axis;
    event.joystick.pos = pos;
    event.joystick.button = button;
    al_emit_user_event(&source, &event, nullptr);
}

void ScenarioDriver::shopStep()
{
    // Coins for every purchase.
    game.setCoins(100000);
    const int n = static_cast<int>(sizeof kShopRound / sizeof kShopRound[0]);
    // Even frames press and odd frames release: frame 0 presses A for BUY, frame 1 releases it,
    // frame 2 pushes down, and frame 30 starts the round again.
    const PadStep step = kShopRound[(shopFrame / 2) % n];
    const bool release = shopFrame % 2 == 1;
    ++shopFrame;
    switch (step) {
    case BUY:
    case EQUIP:
    case SELL:
        emitPad(release ? ALLEGRO_EVENT_JOYSTICK_BUTTON_UP : ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN,
                0, 0, 0.0f, kPadA);
        break;
    case DOWN:
    case UP:
        // DOWN and UP move axis 1 to 1 and -1; a release returns it to 0.
        emitPad(ALLEGRO_EVENT_JOYSTICK_AXIS, kDpad, 1, release ? 0.0f : step == UP ? -1.0f : 1.0f,
                0);
        break;
    case RIGHT:
    case LEFT:
        emitPad(ALLEGRO_EVENT_JOYSTICK_AXIS, kDpad, 0,
                release ? 0.0f : step == LEFT ? -1.0f : 1.0f, 0);
        break;
    }
}

void ScenarioDriver::press(int keycode)
{
    // One frame runs with the key down and one with it up, so the game sees both edges.
    emit(ALLEGRO_EVENT_KEY_DOWN, keycode);
    game.runFrame();
    emit(ALLEGRO_EVENT_KEY_UP, keycode);
    game.runFrame();
}

bool ScenarioDriver::runUntil(int state, int maxFrames)
{
    // Stops as soon as the state is reached; returns false after maxFrames frames without it.
    for (int i = 0; i < maxFrames && game.getState() != state; ++i)
        game.runFrame();
    return game.getState() == state;
}

bool ScenarioDriver::startWave(int stage, int waveIndex)
{
    game.setCurrentStage(stage);
    game.setCurrentWave(waveIndex);
    // The stage pointers are refreshed after the indices change and before the wave starts.
    game.updateStagePointers();
    game.setState(STATE_START_WAVE);
    game.runFrame();
    press(ALLEGRO_KEY_ENTER);
    char name[64];
    // The name counts from 1: stage 0, wave 2 reads "stage 1 wave 3".
    std::snprintf(name, sizeof name, "stage %d wave %d", stage + 1, waveIndex + 1);
    wave = name;
    return runUntil(STATE_PLAY, 10);
}

bool ScenarioDriver::enter(const std::string& scenario)
{
    // Reset so one scenario's upkeep settings do not carry into the next.
    keepInView = false;
    worst = false;
    wave.clear();
    bool reached = false;
    if (scenario == "menu") {
        // From the intro, as a player leaves it.
        press(ALLEGRO_KEY_ENTER);
        reached = runUntil(STATE_MENU, 10);
        expectedState = STATE_MENU;
    } else if (scenario == "shop") {
        // A new game from the menu (left from the intro first when the menu was not measured),
        // then the shop with two cannons in the inventory, where the pad's round begins.
        if (game.getState() == STATE_INTRO) {
            press(ALLEGRO_KEY_ENTER);
            runUntil(STATE_MENU, 10);
        }
        press(ALLEGRO_KEY_DOWN);
        press(ALLEGRO_KEY_DOWN);
        press(ALLEGRO_KEY_ENTER);
        // Reaching the prologue shows the new game began; the shop is then entered directly, with
        // the cursor on the first cell.
        reached = runUntil(STATE_PROLOGUE, 10);
        game.getPlayer()->addToInventory(1);
        game.getPlayer()->addToInventory(2);
        game.setMenuCursor(0);
        game.setState(STATE_SHOP);
        game.runFrame();
        reached = reached && game.getState() == STATE_SHOP;
        expectedState = STATE_SHOP;
    } else if (scenario == "typical") {
        // Stage 1 wave 1 as it comes: measured once every craft of the wave has been in view.
        reached = startWave(0, 0);
        bool seen[Game::kEnemies] = {};
        // Each craft counts once, on the first frame it is enabled and in view. The loop stops
        // when every craft of the wave has been seen or the limit runs out, and in the second case
        // the scenario fails.
        int unseen = game.getStage(0)->getTotalEnemies(0);
        for (int i = 0; reached && unseen > 0 && i < kWarmUpLimit; ++i) {
            upkeep();
            game.runFrame();
            for (int k = 0; k < Game::kEnemies; ++k)
                if (!seen[k] && craft(game, k)->getEnable() && inView(craft(game, k))) {
                    seen[k] = true;
                    --unseen;
                }
        }
        reached = reached && unseen == 0;
        expectedState = STATE_PLAY;
    } else if (scenario == "heavy" || scenario == "worst") {
        // The data's largest wave (the first of them), every craft kept in view.
        int bestStage = 0, bestWave = 0, most = -1;
        for (int s = 0; s < Game::kStages; ++s)
            for (int w = 0; w < game.getStage(s)->getWaves(); ++w)
                if (game.getStage(s)->getTotalEnemies(w) > most) {
                    most = game.getStage(s)->getTotalEnemies(w);
                    bestStage = s;
                    bestWave = w;
                }
        reached = startWave(bestStage, bestWave);
        keepInView = true;
        expectedState = STATE_PLAY;
        if (scenario == "worst" && reached) {
            // Every craft of the four pools, shields up; both cannons on the fastest weapon
            // and the launcher armed, all three fired every frame.
            worst = true;
            wave = "every craft";
            for (int k = 0; k < Game::kEnemies; ++k) {
                // Every pooled craft is restarted, and the remaining count is set to match all of
                // them.
                craft(game, k)->restart(true);
                craft(game, k)->activateShield(true);
            }
            game.setRemainingEnemies(Game::kEnemies);
            Player* player = game.getPlayer();
            player->changeWeapon(kFastestWeapon, 0);
            player->changeWeapon(kFastestWeapon, 1);
            player->getMissileLauncher()->setWeapon(kArmedLauncher);
            player->getMissileLauncher()->setReloadTime(1);
            // The fire keys go down and no release is emitted for them, so all three stay held
            // through the measurement.
            emit(ALLEGRO_EVENT_KEY_DOWN, game.getKeyFire1());
            emit(ALLEGRO_EVENT_KEY_DOWN, game.getKeyFire2());
            emit(ALLEGRO_EVENT_KEY_DOWN, game.getKeyFire3());
        }
        // Until the pools are full: bullets live 150 frames at most.
        for (int i = 0; reached && i < (worst ? 160 : 60); ++i) {
            upkeep();
            game.runFrame();
        }
    }
    if (!reached || !holds()) {
        std::fprintf(stderr, "frame_bench: the game did not reach the %s scenario\n",
                     scenario.c_str());
        return false;
    }
    return true;
}

void ScenarioDriver::upkeep()
{
    // The shop round advances here, even though no health or craft upkeep applies in the shop.
    if (expectedState == STATE_SHOP)
        shopStep();
    if (expectedState != STATE_PLAY)
        return;
    Player* player = game.getPlayer();
    player->setHealth(player->getMaxHealth());
    if (!keepInView)
        return;
    for (int k = 0; k < Game::kEnemies; ++k) {
        Enemy* enemy = craft(game, k);
        if (!enemy->getEnable())
            continue;
        // A craft is moved when it is out of view or, in worst, above the player.
        if (!inView(enemy) || (worst && inFirePath(enemy)))
            bringIntoView(enemy);
        if (!worst)
            continue;
        // Health under 10 is raised back to 50 on every frame.
        if (enemy->getHealth() < 10)
            enemy->setHealth(50);
        if (enemy->getShieldHealth() <= 0)
            enemy->activateShield(true);
        runEveryGenerator(enemy);
    }
    if (worst) {
        runEveryGenerator(player);
        game.setRemainingEnemies(Game::kEnemies);
    }
}

bool ScenarioDriver::holds() const
{
    return game.getState() == expectedState;
}

bool ScenarioDriver::inView(const Object* object) const
{
    const float left = game.getStage(game.getCurrentStage())->getScrollX();
    const float top = game.getStage(game.getCurrentStage())->getScrollY();
    // Half-open bounds from the scroll origin over 1024 by 672: an object at x = left + 1024 is
    // outside.
    return object->getX() >= left && object->getX() < left + kViewWidth &&
           object->getY() >= top && object->getY() < top + kViewHeight;
}

float ScenarioDriver::random(float low, float high)
{
    // A linear congruential step from a fixed seed, so repositioning follows the same sequence
    // every run. Bits 8 to 23 give a fraction in [0, 1), so random(64, 960) with a fraction of 0.5
    // returns 512.
    seed = seed * 1103515245u + 12345u;
    return low + (high - low) * static_cast<float>((seed >> 8) & 0xffff) / 65536.0f;
}

// The cannons fire straight up: a craft above the base would stop every bullet at once.
bool ScenarioDriver::inFirePath(const Object* object) const
{
    const float dx = object->getX() - game.getPlayer()->getX();
    // True within 160 pixels on either side of the player's x, both ends excluded.
    return dx > -kFirePathHalfWidth && dx < kFirePathHalfWidth;
}

void ScenarioDriver::bringIntoView(Object* object)
{
    const Stage* stage = game.getStage(game.getCurrentStage());
    // x lands in [scroll x + 64, scroll x + 960) and y in [scroll y + 48, scroll y + 512); in
    // worst, any position in the fire path is drawn again.
    do {
        object->setX(stage->getScrollX() + random(64, kViewWidth - 64));
        object->setY(stage->getScrollY() + random(48, kViewHeight - 160));
    } while (worst && inFirePath(object));
}

void ScenarioDriver::runEveryGenerator(Object* object)
{
    for (int g = 0; g < object->getTotalParticleGenerators(); ++g) {
        ZE_ParticleGenerator* generator = object->getParticleGenerator(g);
        // Only stopped generators are started, so running ones are not reset every frame.
        if (generator->getStatus() != GENERATING)
            generator->start(object->getX(), object->getY(), 2, 0);
    }
}

int ScenarioDriver::craftFlying() const
{
    int n = 0;
    for (int k = 0; k < Game::kEnemies; ++k)
        n += craft(game, k)->getEnable() ? 1 : 0;
    return n;
}

int ScenarioDriver::craftInView() const
{
    int n = 0;
    for (int k = 0; k < Game::kEnemies; ++k)
        n += craft(game, k)->getEnable() && inView(craft(game, k)) ? 1 : 0;
    return n;
}

int ScenarioDriver::bulletsInFlight() const
{
    int n = 0;
    const Player* player = game.getPlayer();
    for (int c = 0; c < player->getTotalCannons(); ++c)
        for (int b = 0; b < player->getTotalBullets(c); ++b)
            n += player->getCannon(c)->getBulletsP()[b]->getAction() != 0 ? 1 : 0;
    return n;
}

int ScenarioDriver::missilesInFlight() const
{
    const MissileLauncher* launcher = game.getPlayer()->getMissileLauncher();
    int n = 0;
    for (int m = 0; m < launcher->getTotalMissiles(); ++m)
        n += launcher->getMissilesP()[m]->getAction() != 0 ? 1 : 0;
    return n;
}

int ScenarioDriver::generatorsRunning() const
{
    int n = 0;
    auto count = [&n](const Object* object) {
        for (int g = 0; g < object->getTotalParticleGenerators(); ++g)
            n += object->getParticleGenerator(g)->getStatus() == GENERATING ? 1 : 0;
    };
    count(game.getPlayer());
    for (int k = 0; k < Game::kEnemies; ++k)
        count(craft(game, k));
    return n;
}
