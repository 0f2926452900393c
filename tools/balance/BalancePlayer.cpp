/*
 * Drives the game through a harness one loop at a time. Before each advance, beforeFrame picks
 * keys for the current screen, the KeyPad sends at most one event, and harness.frames() moves the
 * game on. Comparing the state before and after opens and closes wave records. During play, enemy
 * bullets are snapshotted before the advance and checked after it, and bullets that ended charge
 * their damage to the kind of craft that fired them. watchBullets must run before harness.frames()
 * and countDamage after it.
 */
#include "tools/balance/BalancePlayer.h"

#include "combat/Bullet.h"
#include "combat/Cannon.h"
#include "combat/Enemy.h"
#include "combat/Player.h"
#include "engine/ZE_Actions.h"
#include "game/Game.h"
#include "support/GameHarness.h"

#include <allegro5/allegro.h>

#include <algorithm>

namespace balance {

namespace {
constexpr int kGameStart = 2;  // the main menu's entries: setup, options, game start, exit
// Converts counted loop iterations to seconds at 60 per second: 90 frames give 1.5 seconds.
constexpr float kFrameSeconds = 1.0f / 60;
}  // namespace

BalancePlayer::BalancePlayer(testsupport::GameHarness& harness, const Skill& skill,
                             unsigned seed, int startStage)
    : harness(harness),
      game(harness.game()),
      pad(harness),
      pilot(harness.game(), skill, seed),
      shopper(harness.game(), skill.shop),
      startStage(startStage)
{
}

bool BalancePlayer::play(int waves, long maxFrames,
                         const std::function<void(const WaveRecord&)>& report)
{
    int cleared = 0;
    for (long frame = 0; frame < maxFrames; ++frame) {
        // Read before any input, so a change made by this frame's key shows up as a before/after
        // difference.
        const int before = game.getState();
        beforeFrame();
        pad.flush();
        if (before == STATE_PLAY)
            watchBullets();
        harness.frames();
        const int after = game.getState();
        if (before == STATE_PLAY) {
            countDamage();
            ++waveFrames;
            // Counts consecutive frames with no craft in view; a single sighting resets it to 0.
            idleFrames = pilot.anyInView() ? 0 : idleFrames + 1;
            longestIdle = std::max(longestIdle, idleFrames);
            // The hook fires only on frames that both start and end in play.
            if (playHook && after == STATE_PLAY)
                playHook(waveFrames);
        }
        if (after == before)
            continue;
        // Entering play, from any state, opens a fresh record and clears the pilot's observations.
        if (after == STATE_PLAY)
            startWave();
        // Only a move from play to end-wave or game over closes the record; any other way of
        // leaving play leaves it open.
        if (before == STATE_PLAY && (after == STATE_END_WAVE || after == STATE_GAME_OVER))
            endWave(after == STATE_END_WAVE);
        if (after == STATE_GAME_OVER) {
            report(current);
            return false;
        }
        // waveOpen is set only for cleared waves, and the record is reported when the results
        // screen is left. With waves = 3, the third such report returns true.
        if (before == STATE_END_WAVE && waveOpen) {
            // Paid: the coins now include the wave's.
            current.coins = game.getCoins();
            waveOpen = false;
            report(current);
            if (++cleared == waves)
                return true;
        }
    }
    return false;
}

void BalancePlayer::beforeFrame()
{
    const int state = game.getState();
    // enter() runs only on the first frame of a shop visit, when the state has just changed to
    // STATE_SHOP.
    if (state != lastState && state == STATE_SHOP)
        shopper.enter();
    lastState = state;
    if (state == STATE_PLAY) {
        pilot.decide(pad);
        return;
    }
    // Outside play the held keys are let go, and menu taps wait until those releases and any
    // earlier tap have been sent.
    pad.releaseAll();
    if (pad.busy())
        return;
    switch (state) {
    case STATE_MENU:
        menu();
        break;
    case STATE_START_STAGE:
        stageMap();
        break;
    case STATE_END_WAVE:
        results();
        break;
    case STATE_SHOP:
        shopper.step(pad);
        break;
    case STATE_GAME_OVER:
        break;
    default:
        // Intro, prologue, wave banner: on at once.
        pad.tap(ALLEGRO_KEY_ENTER);
        break;
    }
}

// Each call taps one key: Left until page 0, then Down or Up toward entry 2, then Enter.
void BalancePlayer::menu()
{
    const int cursor = game.getMenuCursor();
    if (game.getMenuPage() != 0)
        pad.tap(ALLEGRO_KEY_LEFT);
    else if (cursor != kGameStart)
        pad.tap(cursor < kGameStart ? ALLEGRO_KEY_DOWN : ALLEGRO_KEY_UP);
    else
        pad.tap(ALLEGRO_KEY_ENTER);
}

// The cursor is treated as a grid four columns wide, with row cursor / 4 and column cursor % 4.
// For startStage 6, the row must become 1 and the column 2: Down until the row matches, then Right
// until the column matches, then Enter.
void BalancePlayer::stageMap()
{
    if (game.getCurrentStage() != 0) {
        pad.tap(ALLEGRO_KEY_ENTER);  // the campaign's next stage
        return;
    }
    // A new game may start on any stage a campaign has opened: as if one had got that far.
    if (game.getHighestStage() < startStage)
        game.setHighestStage(startStage);
    const int cursor = game.getMenuCursor();
    if (cursor / 4 != startStage / 4)
        pad.tap(cursor / 4 < startStage / 4 ? ALLEGRO_KEY_DOWN : ALLEGRO_KEY_UP);
    else if (cursor % 4 != startStage % 4)
        pad.tap(cursor % 4 < startStage % 4 ? ALLEGRO_KEY_RIGHT : ALLEGRO_KEY_LEFT);
    else
        pad.tap(ALLEGRO_KEY_ENTER);
}

void BalancePlayer::results()
{
    // The results offer the next wave (0) or the shop (1).
    const int wanted = shopper.wantsToShop() ? 1 : 0;
    if (game.getMenuCursor() != wanted)
        pad.tap(wanted == 1 ? ALLEGRO_KEY_DOWN : ALLEGRO_KEY_UP);
    else
        pad.tap(ALLEGRO_KEY_ENTER);
}

// Only cannon 0 of each craft is watched. A bullet counts as flying when it is in ACTION_FLY or
// still fading with alpha above 10.
void BalancePlayer::watchBullets()
{
    for (int i = 0; i < Pilot::kCraft; ++i) {
        Bullet** bullets = pilot.enemy(i)->getCannon(0)->getBulletsP();
        for (int j = 0; j < kBullets; ++j) {
            const Bullet* b = bullets[j];
            // A fading bullet at its last step goes by itself.
            flying[i][j] = b->getAction() == ACTION_FLY ||
                           (b->getAction() == ACTION_FADE && b->getAlpha() > 10);
        }
    }
}

// A bullet that was flying before the advance and has action 0 after it is taken as a strike on
// the base. Its damage is added under the firing craft's kind.
void BalancePlayer::countDamage()
{
    for (int i = 0; i < Pilot::kCraft; ++i) {
        Bullet** bullets = pilot.enemy(i)->getCannon(0)->getBulletsP();
        for (int j = 0; j < kBullets; ++j)
            if (flying[i][j] && bullets[j]->getAction() == 0)
                current.damage[pilot.kindOf(i)] += bullets[j]->getDamage();
    }
}

void BalancePlayer::startWave()
{
    const Player* player = game.getPlayer();
    current = WaveRecord();
    current.stage = game.getCurrentStage() + 1;
    current.wave = game.getCurrentWave() + 1;
    // hullLost and shieldLost briefly hold the starting values, and endWave subtracts the end
    // values: a hull of 100 at the start and 70 at the end gives 30.
    current.hullLost = player->getHealth();
    current.shieldLost = player->getShieldHealth();
    waveFrames = idleFrames = longestIdle = 0;
    pilot.restart();
}

void BalancePlayer::endWave(bool cleared)
{
    const Player* player = game.getPlayer();
    current.cleared = cleared;
    current.hull = player->getHealth();
    current.maxHull = player->getMaxHealth();
    current.shield = player->getShieldHealth();
    current.maxShield = player->getShieldMaxHealth();
    current.hullLost -= current.hull;
    // The shield can end higher than it began: starting at 20 and ending at 35 gives -15, which is
    // clamped to 0.
    current.shieldLost = std::max(0, current.shieldLost - current.shield);
    current.coins = game.getCoins();
    const int fired = player->totalBulletsFired();
    // An integer percentage: 37 hits from 50 shots gives 74, and no shots gives 0.
    current.precision = fired > 0 ? player->getBulletsHit() * 100 / fired : 0;
    current.seconds = static_cast<float>(waveFrames) * kFrameSeconds;
    current.idle = static_cast<float>(longestIdle) * kFrameSeconds;
    // A lost wave is never paid, so it is reported at game over instead.
    waveOpen = cleared;
}

}  // namespace balance
