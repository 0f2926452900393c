/*
 * Checks, after a frame, the rules the soak run relies on, and returns the first one broken as
 * text, or null when all hold. The checks run in a fixed order: the base's hull, shield and cargo
 * bounds, coins and score, hits against shots, the packing of the inventory, the remaining-enemy
 * count, then finite positions of the base, its missiles and every enemy pool. Every failure
 * message is formatted into the object's own buffer, so each returned pointer is overwritten by
 * the next failure and nothing is allocated.
 */
#include "soak/Invariants.h"

#include "combat/Armadillo.h"
#include "combat/Bandit.h"
#include "combat/Bullet.h"
#include "combat/Cannon.h"
#include "combat/Cruiser.h"
#include "combat/Hunter.h"
#include "combat/Missile.h"
#include "combat/MissileLauncher.h"
#include "combat/Player.h"
#include "combat/Shield.h"
#include "game/Game.h"

#include <cmath>
#include <cstdio>

namespace {

// Only the coordinates are tested: a NaN or an infinity in either of them fails.
bool finite(const ZE_Bitmap* b)
{
    return std::isfinite(b->getX()) && std::isfinite(b->getY());
}

}  // namespace

// snprintf cuts the text to fit the fixed buffer and always ends it with a terminator. For
// example, ("coins below 0", -5) gives "coins below 0 (-5)".
const char* Invariants::fail(const char* what, long value)
{
    std::snprintf(message, sizeof message, "%s (%ld)", what, value);
    return message;
}

// The craft itself and its shield report with value 0, so the kind text is the whole message. A
// bullet whose action is 0 is skipped, so its position is never tested.
const char* Invariants::checkCraft(const Object* craft, const char* kind)
{
    if (!finite(craft) || !finite(craft->getShield()))
        return fail(kind, 0);
    for (int c = 0; c < craft->getTotalCannons(); ++c) {
        const Cannon* cannon = craft->getCannon(c);
        for (int b = 0; b < cannon->getTotalBullets(); ++b)
            if (cannon->getBulletsP()[b]->getAction() != 0 && !finite(cannon->getBulletsP()[b]))
                return fail("a bullet's position is not finite", b);
    }
    return nullptr;
}

// Counts the enabled craft across all four enemy pools; check compares this sum with the game's
// remaining-enemy count.
int Invariants::countFlying() const
{
    int n = 0;
    for (int i = 0; i < Game::kHunters; ++i)
        n += game.getHunter(i)->getEnable() ? 1 : 0;
    for (int i = 0; i < Game::kArmadillos; ++i)
        n += game.getArmadillo(i)->getEnable() ? 1 : 0;
    for (int i = 0; i < Game::kBandits; ++i)
        n += game.getBandit(i)->getEnable() ? 1 : 0;
    for (int i = 0; i < Game::kCruisers; ++i)
        n += game.getCruiser(i)->getEnable() ? 1 : 0;
    return n;
}

const char* Invariants::check(bool inPlay)
{
    Player* p = game.getPlayer();
    if (p->getHealth() < 0 || p->getHealth() > p->getMaxHealth())
        return fail("hull outside 0..maximum", p->getHealth());
    if (p->getShieldHealth() < 0 || p->getShieldHealth() > p->getShieldMaxHealth())
        return fail("shield outside 0..maximum", p->getShieldHealth());
    if (p->getCargo() < 0 || p->getCargo() > p->getMaxCargo())
        return fail("cargo outside 0..maximum", p->getCargo());
    if (game.getCoins() < 0)
        return fail("coins below 0", game.getCoins());
    if (game.getScore() < 0)
        return fail("score below 0", game.getScore());
    // A hit count above the shots fired would give a precision above 100 %.
    if (p->getBulletsHit() > p->totalBulletsFired())
        return fail("more hits than shots: precision above 100 %", p->getBulletsHit());
    // The occupied slots must come first and the empty ones (-1) after them. With a carried count
    // of 2, {1, 3, -1, -1} passes, while {1, -1, 3, -1} fails at slot 1.
    const int carried = p->countInventory();
    for (int k = 0; k < Player::kInventorySlots; ++k) {
        const int weapon = p->getInventoryP()[k];
        if (weapon < -1 || weapon >= Player::kWeapons || (k < carried) != (weapon != -1))
            return fail("inventory slot holds no weapon of the catalogue in order", k);
    }
    const int remaining = game.getRemainingEnemies();
    if (remaining < 0 || remaining > Game::kEnemies)
        return fail("remaining enemies outside the pools", remaining);
    // Only frames that began and ended in play are compared, so frames that change state are never
    // tested against the number of craft still flying.
    if (inPlay && remaining != countFlying())
        return fail("remaining enemies differ from the craft still to fall", remaining);
    // The base goes through the same check as the enemies, so its shield and its cannons' bullets
    // must hold finite positions too.
    if (const char* broken = checkCraft(p, "the base's position is not finite"))
        return broken;
    const MissileLauncher* launcher = p->getMissileLauncher();
    // Missiles whose action is 0 are skipped, the same rule that applies to bullets.
    for (int m = 0; m < launcher->getTotalMissiles(); ++m)
        if (launcher->getMissilesP()[m]->getAction() != 0 && !finite(launcher->getMissilesP()[m]))
            return fail("a missile's position is not finite", m);
    const char* const notFinite = "an enemy's position is not finite";
    for (int i = 0; i < Game::kHunters; ++i)
        if (const char* broken = checkCraft(game.getHunter(i), notFinite))
            return broken;
    for (int i = 0; i < Game::kArmadillos; ++i)
        if (const char* broken = checkCraft(game.getArmadillo(i), notFinite))
            return broken;
    for (int i = 0; i < Game::kBandits; ++i)
        if (const char* broken = checkCraft(game.getBandit(i), notFinite))
            return broken;
    for (int i = 0; i < Game::kCruisers; ++i)
        if (const char* broken = checkCraft(game.getCruiser(i), notFinite))
            return broken;
    return nullptr;
}
