/*
 * Exercises the player's base through a fixture that builds it the way the game does. The fixture
 * wires a Player and one Hunter to each other and attaches the score and remaining-enemy counters,
 * then calls reset and restart in that order. Tests drive the base by calling run, collisions and
 * draw directly, then read the results back through accessors. enemyBullet puts a live hunter
 * bullet at a chosen point so hull and shield hits can be provoked without flying anything.
 * PlayerKeysTest passes a combat::KeyGame in as the game frame, so pressed keys reach the base
 * through run.
 */
#include "combat/Armadillo.h"
#include "combat/Bullet.h"
#include "combat/Cannon.h"
#include "combat/Hunter.h"
#include "combat/Missile.h"
#include "combat/MissileLauncher.h"
#include "combat/Player.h"
#include "combat/Shield.h"
#include "engine/ZE_Actions.h"
#include "engine/ZE_Light.h"
#include "engine/ZE_ParticleGenerator.h"
#include "shop/Weapon.h"

#include "support/CombatFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class PlayerTest : public ::testing::Test {
protected:
    // Sheets and samples are created before build because the Player and Hunter constructors take
    // pointers into them; build then takes the new game frame as its own.
    void SetUp() override
    {
        sheets = new combat::Sheets();
        samples = new combat::Samples();
        build(new ZE_Game(2, true, ZE_Game::NoLibrary{}));
    }
    void TearDown() override
    {
        // Deletion goes from the objects that point at others (hunter, player) to the game, and
        // only then to the sheets and samples they were built from.
        delete hunter;
        delete player;
        delete game;
        delete samples;
        delete sheets;
    }
    // As the game does: built, reset for a new game, restarted for the first wave.
    void build(ZE_Game* frame)
    {
        // Deleting first lets build replace whatever was built before; on the first call all three
        // pointers are still null and the deletes do nothing.
        delete hunter;
        delete player;
        delete game;
        game = frame;
        player = new Player(sheets->base, sheets->screen, game, sheets->particles,
                            sheets->playerCannon, sheets->shieldsBig, sheets->lights,
                            samples->table);
        hunter = new Hunter(sheets->hunter, sheets->screen, sheets->particles, sheets->cannons,
                            sheets->shieldsLittle, sheets->lights, nullptr);
        // The hunter and the player point at each other. The player sees hunters only through the
        // fixture's array, where slot 0 is this hunter and the other slots stay null.
        hunter->setPlayerP(player);
        hunters[0] = hunter;
        player->setHuntersP(hunters);
        // The player keeps these pointers, so score and remaining are fixture members that live as
        // long as the player does.
        player->setScoreP(&score);
        player->setRemainingEnemiesP(&remaining);
        // reset returns everything bought to a new-game state, and restart then readies the wave;
        // restart is what places the shield, as ANewGameGivesAFreshBase shows.
        player->reset();
        player->restart();
    }
    // An enemy bullet of the given damage, live, resting at (x, y).
    Bullet* enemyBullet(int index, float x, float y, int damage)
    {
        // Bullets of a disabled hunter are never tested against the base (see
        // BulletsOfDisabledEnemiesAndOwnMissilesAreNotTested), so the hunter is enabled first.
        hunter->setEnable(true);
        // The index picks a bullet from the pool of the hunter's first cannon and has to lie
        // within that pool.
        Bullet* b = hunter->getCannon(0)->getBulletsP()[index];
        b->shoot(x, y, 0, 0, 100, 0, 0, 0, 0, 0, 0);
        // Damage is set after shoot, so the bullet carries the value the test asked for.
        b->setDamage(damage);
        return b;
    }

    combat::Sheets* sheets = nullptr;
    combat::Samples* samples = nullptr;
    ZE_Game* game = nullptr;
    Player* player = nullptr;
    Hunter* hunter = nullptr;
    // Holds one slot for each hunter the player can track; only slot 0 is ever filled here.
    Hunter* hunters[Player::kHunters] = {};
    int score = 0;
    int remaining = 0;
};

}  // namespace

TEST_F(PlayerTest, ANewGameGivesAFreshBase)
{
    // Everything below is read right after reset and restart. (915, 574) is the base's starting
    // position, which it shares with the launcher; the cannons sit at 915, 548.
    EXPECT_EQ(player->getHealth(), 500);
    EXPECT_EQ(player->getMaxHealth(), 500);
    EXPECT_EQ(player->getCargo(), 1000);
    EXPECT_EQ(player->getMaxCargo(), 1000);
    EXPECT_EQ(player->getDecayStep(), 5);
    EXPECT_EQ(player->getCurrentWeapon(0), 0);
    EXPECT_EQ(player->getCurrentWeapon(1), -1);
    EXPECT_EQ(player->getMissileLauncher()->getWeapon(), -1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(player->getInventoryP()[i], -1);
    EXPECT_FLOAT_EQ(player->getRadarRange(), 1.0f);
    EXPECT_FALSE(player->isRadarEnable());
    EXPECT_FALSE(player->getScanEnemiesRemaining());
    EXPECT_FALSE(player->getScanEnemiesHealth());
    EXPECT_FALSE(player->getScanEnemiesShields());
    EXPECT_FALSE(player->isShieldEnable());
    EXPECT_FALSE(player->getShieldDown());
    EXPECT_EQ(player->getShieldHealth(), 0);
    EXPECT_EQ(player->getShieldMaxHealth(), 0);
    EXPECT_EQ(player->getBulletsHit(), 0);
    EXPECT_EQ(player->getLife(), 240);
    EXPECT_TRUE(player->getEnable());
    EXPECT_EQ(player->getMotionMode(), 0);
    EXPECT_FLOAT_EQ(player->getX(), 915);
    EXPECT_FLOAT_EQ(player->getY(), 574);
    EXPECT_EQ(player->getCurrentFrame(), 1);
    EXPECT_FLOAT_EQ(player->getShield()->getX(), 915) << "placed by the wave start";

    // The two cannons differ only in barrel, hull and aim frames and in bullet life. Cannon 1's
    // hull frame 3 is the undamaged picture that DamagePicturesFollowTheHull steps through.
    const int barrel[] = {1, 2}, hull[] = {0, 3}, aim[] = {6, 7}, life[] = {140, 150};
    for (int c = 0; c < 2; ++c) {
        const Cannon* cannon = player->getCannon(c);
        EXPECT_EQ(cannon->getCurrentFrame(), barrel[c]);
        EXPECT_EQ(cannon->getHullFrame(), hull[c]);
        EXPECT_EQ(cannon->getAimFrame(), aim[c]);
        EXPECT_FLOAT_EQ(cannon->getRotationSpeed(), 0.2f);
        EXPECT_FLOAT_EQ(cannon->getX(), 915);
        EXPECT_FLOAT_EQ(cannon->getY(), 548);
        EXPECT_FLOAT_EQ(cannon->getAngle(), 270);
        EXPECT_EQ(cannon->getLife(), life[c]);
        EXPECT_FLOAT_EQ(cannon->getCannonFrictionX(), 0.003f);
    }
    // Cannon 0 starts with weapon 0 mounted, so its reload, power, bullet frame and damage come
    // from that weapon; 18 is also weapon 0's reload in
    // MountingAWeaponSetsItsReloadFromTheFireRate.
    const Cannon* first = player->getCannon(0);
    EXPECT_EQ(first->getReloadTime(), 18);
    EXPECT_FLOAT_EQ(first->getPower(), 5.0f);
    EXPECT_EQ(first->getBulletFrame(), 9);
    EXPECT_EQ(first->getBulletDamage(), 1);
    // The cannon holds the player's own copy of the sound for cannon 0, not the shared table entry
    // (see EachCannonPlaysItsOwnInstanceOfTheWeaponsSound).
    EXPECT_EQ(first->getSampleShoot(), player->getShootSample(0, 0));

    // The launcher is unarmed (weapon -1), yet its damage, reload, power and position are already
    // set.
    const MissileLauncher* launcher = player->getMissileLauncher();
    EXPECT_EQ(launcher->getHullFrame(), 13);
    EXPECT_EQ(launcher->getBulletDamage(), 20);
    EXPECT_EQ(launcher->getBulletFrame(), 15);
    EXPECT_EQ(launcher->getReloadTime(), 1200);
    EXPECT_FLOAT_EQ(launcher->getCannonFrictionX(), 0.003f);
    EXPECT_FLOAT_EQ(launcher->getPower(), 1.6f);
    EXPECT_EQ(launcher->getLife(), 1000);
    EXPECT_FLOAT_EQ(launcher->getX(), 915);
    EXPECT_FLOAT_EQ(launcher->getY(), 574);
}

TEST_F(PlayerTest, ResetUndoesEverythingBought)
{
    // Each purchase made here has to be undone by reset alone, with no restart in between.
    player->setMaxHealth(900);
    player->setMaxCargo(2000);
    player->setDecayStep(9);
    player->incRadarRange();
    player->setRadarEnable(true);
    player->setScanEnemiesShields(true);
    player->activateShield(true);
    player->addToInventory(3);
    player->changeWeapon(4, 1);
    // -2 is the value the other tests give the launcher to arm it.
    player->getMissileLauncher()->setWeapon(-2);
    player->getCannon(0)->setEnableTargetting(true);
    player->reset();
    EXPECT_EQ(player->getMaxHealth(), 500);
    EXPECT_EQ(player->getMaxCargo(), 1000);
    EXPECT_EQ(player->getDecayStep(), 5);
    EXPECT_FLOAT_EQ(player->getRadarRange(), 1.0f);
    EXPECT_FALSE(player->isRadarEnable());
    EXPECT_FALSE(player->getScanEnemiesShields());
    EXPECT_FALSE(player->isShieldEnable());
    EXPECT_EQ(player->getShieldMaxHealth(), 0);
    EXPECT_EQ(player->countInventory(), 0);
    EXPECT_EQ(player->getCurrentWeapon(1), -1);
    EXPECT_EQ(player->getMissileLauncher()->getWeapon(), -1);
    EXPECT_FALSE(player->getCannon(0)->getEnableTargetting());
}

TEST_F(PlayerTest, InventoryStaysPackedFromTheFirstSlot)
{
    // Writing through the raw slot pointer sets layouts with gaps, which lets the test check how
    // add, count and remove treat them.
    int* slots = player->getInventoryP();
    auto set = [&](std::vector<int> v) {
        for (int i = 0; i < 4; ++i)
            slots[i] = v[i];
    };
    auto get = [&] { return std::vector<int>(slots, slots + 4); };

    set({3, -1, 5, -1});
    EXPECT_EQ(player->countInventory(), 2) << "counts wherever the used slots are";
    // addToInventory fills the first free slot, not the end: {3, -1, 5, -1} becomes {3, 6, 5, -1}.
    EXPECT_TRUE(player->addToInventory(6));
    EXPECT_EQ(get(), (std::vector<int>{3, 6, 5, -1}));

    set({3, 4, 5, 6});
    EXPECT_FALSE(player->addToInventory(1)) << "full";
    EXPECT_EQ(get(), (std::vector<int>{3, 4, 5, 6}));

    struct Removal {
        std::vector<int> before;
        int slot;
        bool result;
        std::vector<int> after;
    };
    // A removal shifts the later slots one step left and puts -1 in the last slot; for example,
    // slot 1 of {2, 4, 5, -1} gives {2, 5, -1, -1}. Slots 4 and -1 return false and change
    // nothing.
    const Removal removals[] = {
        {{3, 4, 5, 6}, 1, true, {3, 5, 6, -1}},  {{3, 4, 5, 6}, 3, true, {3, 4, 5, -1}},
        {{3, 4, 5, 6}, 0, true, {4, 5, 6, -1}},  {{2, 4, 5, -1}, 1, true, {2, 5, -1, -1}},
        {{3, 4, 5, 6}, 4, false, {3, 4, 5, 6}},  {{3, 4, 5, 6}, -1, false, {3, 4, 5, 6}},
    };
    for (const Removal& r : removals) {
        set(r.before);
        EXPECT_EQ(player->removeFromInventory(r.slot), r.result) << r.slot;
        EXPECT_EQ(get(), r.after) << r.slot;
    }
    set({-1, -1, -1, -1});
    // 7 is one past the seven weapons 0..6 mounted in the next test, and -1 is the empty-slot
    // marker, so an empty inventory stays empty.
    EXPECT_FALSE(player->addToInventory(7)) << "not a catalogue weapon";
    EXPECT_FALSE(player->addToInventory(-1));
    EXPECT_EQ(player->countInventory(), 0);
}

TEST_F(PlayerTest, MountingAWeaponSetsItsReloadFromTheFireRate)
{
    // The reload each of weapons 0..6 gives cannon 1 once mounted; power, bullet frame and damage
    // are copied straight from the weapon.
    const int reloads[] = {18, 9, 6, 8, 2, 1, 9};
    for (int w = 0; w < 7; ++w) {
        player->changeWeapon(w, 1);
        const Cannon* cannon = player->getCannon(1);
        const Weapon* weapon = player->getWeaponsP()[w];
        EXPECT_EQ(cannon->getWeapon(), w);
        EXPECT_EQ(cannon->getReloadTime(), reloads[w]) << weapon->getName();
        EXPECT_FLOAT_EQ(cannon->getPower(), weapon->getPower());
        EXPECT_EQ(cannon->getBulletFrame(), weapon->getBulletFrame());
        EXPECT_EQ(cannon->getBulletDamage(), weapon->getBulletDamage());
        EXPECT_EQ(cannon->getSampleShoot(), player->getShootSample(1, w));
    }
    // 3600 / 7 in integers.
    Weapon** weapons = player->getWeaponsP();
    // Slot 3 is swapped for a test weapon; by the comment above, its reload works out to 3600 / 7,
    // which is 514 after integer division.
    delete weapons[3];
    weapons[3] = new Weapon("SLOW", 1, 7, 9, 1, 1.0f, 4);
    // Mounting it on cannon 0 shows that the reload rule holds for either cannon.
    player->changeWeapon(3, 0);
    EXPECT_EQ(player->getCannon(0)->getReloadTime(), 514);
}

TEST_F(PlayerTest, MountingOnOneCannonSetsBothCannonsFrictionAndBulletLife)
{
    // Mounting anything on cannon 1 also sets cannon 0's friction back to 0.003 and restores each
    // cannon's bullet life (140 and 150). Cannon 0 keeps weapon 0 and its reload of 18.
    Cannon* first = player->getCannon(0);
    first->setFriction(0.5f, 0.5f);
    first->setLife(7);
    player->getCannon(1)->setLife(9);
    player->changeWeapon(2, 1);
    EXPECT_FLOAT_EQ(first->getCannonFrictionX(), 0.003f);
    EXPECT_FLOAT_EQ(first->getCannonFrictionY(), 0.003f);
    EXPECT_EQ(first->getLife(), 140);
    EXPECT_EQ(player->getCannon(1)->getLife(), 150);
    EXPECT_EQ(first->getReloadTime(), 18) << "the other cannon keeps its weapon";
}

TEST_F(PlayerTest, EmptyingACannonKeepsItsOldSettings)
{
    // Weapon -1 empties cannon 1. Its reload, power, bullet frame and sound stay those of weapon
    // 2, and unlike a real mount it leaves cannon 0's friction at 0.5.
    player->changeWeapon(2, 1);
    Cannon* second = player->getCannon(1);
    ZE_Sample* sound = second->getSampleShoot();
    player->getCannon(0)->setFriction(0.5f, 0.5f);
    player->changeWeapon(-1, 1);
    EXPECT_EQ(second->getWeapon(), -1);
    EXPECT_EQ(second->getReloadTime(), 6);
    EXPECT_FLOAT_EQ(second->getPower(), 9.5f);
    EXPECT_EQ(second->getBulletFrame(), 8);
    EXPECT_EQ(second->getSampleShoot(), sound);
    EXPECT_FLOAT_EQ(player->getCannon(0)->getCannonFrictionX(), 0.5f) << "cannon 0 untouched";
    // The cannon gets one frame before shoot is tried; with no weapon mounted, nothing is fired.
    second->run();
    second->shoot();
    EXPECT_EQ(second->getBulletsFired(), 0) << "an empty cannon does not fire";
}

TEST_F(PlayerTest, BadCannonAndWeaponIndexesDoNothing)
{
    // Cannon indexes 2 and -1 and weapon indexes 7 and -2 are all ignored. The cannon getters
    // answer an out-of-range index with -1, nullptr or angle 0.
    player->changeWeapon(3, 2);
    player->changeWeapon(3, -1);
    player->changeWeapon(7, 0);
    player->changeWeapon(-2, 0);
    EXPECT_EQ(player->getCurrentWeapon(0), 0);
    EXPECT_EQ(player->getCurrentWeapon(1), -1);
    EXPECT_EQ(player->getCannon(0)->getReloadTime(), 18);
    EXPECT_EQ(player->getCurrentWeapon(2), -1);
    EXPECT_EQ(player->getCannon(2), nullptr);
    EXPECT_FLOAT_EQ(player->getCannonAngle(9), 0);
}

TEST_F(PlayerTest, EachCannonPlaysItsOwnInstanceOfTheWeaponsSound)
{
    // For each cannon and each of the seven weapons there is a separate ZE_Sample. Both cannons'
    // samples wrap the same underlying sample as the table entry, and table entry 7 backs the hit
    // sound. Out-of-range cannon or weapon indexes give nullptr.
    for (int w = 0; w < 7; ++w) {
        ZE_Sample* a = player->getShootSample(0, w);
        ZE_Sample* b = player->getShootSample(1, w);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_NE(a, b);
        EXPECT_NE(a, samples->table[w]);
        EXPECT_EQ(a->getSample(), samples->table[w]->getSample());
        EXPECT_EQ(b->getSample(), samples->table[w]->getSample());
    }
    ASSERT_NE(player->getHitSample(), nullptr);
    EXPECT_EQ(player->getHitSample()->getSample(), samples->table[7]->getSample());
    EXPECT_EQ(player->getShootSample(2, 0), nullptr);
    EXPECT_EQ(player->getShootSample(0, 7), nullptr);
}

TEST_F(PlayerTest, SmokeStartsBelowFourHundredAndThickensAsTheHullWeakens)
{
    struct Case {
        int health;
        bool smoking;
        int generateTime;
    };
    // Smoke starts only below 400, so 400 itself stays clear. In these rows a smoking base's
    // generate time is health + 1: 399 gives 400, 150 gives 151 and 0 gives 1.
    const Case cases[] = {{500, false, 0}, {400, false, 0}, {399, true, 400},
                          {150, true, 151}, {0, true, 1}};
    for (const Case& c : cases) {
        player->restart();  // generators idle
        player->setHealth(c.health);
        player->run();
        ZE_ParticleGenerator* smoke = player->getSmokeGenerator();
        EXPECT_EQ(smoke->getStatus() == GENERATING, c.smoking) << c.health;
        if (c.smoking) {
            EXPECT_EQ(smoke->getGenerateTime(), c.generateTime) << c.health;
        }
    }
}

TEST_F(PlayerTest, DamagePicturesFollowTheHull)
{
    struct Case {
        int health, bodyFrame, hullFrame;
    };
    // The body frame (1, 2, 3) and cannon 1's hull frame (3, 4, 5) step down at 200 and at 100:
    // 200 still shows undamaged, 199 the middle picture, 99 the worst. The last row, 250, shows
    // the pictures come back when health rises; cannon 0's hull frame stays 0 throughout.
    const Case cases[] = {{500, 1, 3}, {200, 1, 3}, {199, 2, 4}, {100, 2, 4},
                          {99, 3, 5},  {0, 3, 5},   {250, 1, 3}};
    for (const Case& c : cases) {
        player->setHealth(c.health);
        player->run();
        EXPECT_EQ(player->getCurrentFrame(), c.bodyFrame) << c.health;
        EXPECT_EQ(player->getCannon(1)->getHullFrame(), c.hullFrame) << c.health;
        EXPECT_EQ(player->getCannon(0)->getHullFrame(), 0);
    }
}

TEST_F(PlayerTest, CargoDecaysOneUnitEveryStepDownToATenth)
{
    // With decay step 5, one unit is lost on every fifth run: frames 1 to 4 keep 1000 and frame 5
    // gives 999. Going from 1000 to 100 takes 900 × 5 = 4500 frames, and 100 is a tenth of the
    // 1000 capacity, where decay stops.
    for (int n = 1; n <= 5; ++n) {
        player->run();
        EXPECT_EQ(player->getCargo(), n < 5 ? 1000 : 999) << n;
    }
    for (int n = 6; n <= 4500; ++n)
        player->run();
    EXPECT_EQ(player->getCargo(), 100) << "75 seconds from 1000 to 100";
    for (int n = 0; n < 100; ++n)
        player->run();
    EXPECT_EQ(player->getCargo(), 100) << "a tenth of the capacity no longer decays";

    // 101 of 1000 still decays, to 100, after decayCount frames; also while destroyed.
    player->setMaxCargo(101);
    // restart fills the cargo to the capacity of 101. Raising the capacity back to 1000 afterwards
    // makes the floor 100, so exactly one unit is left to decay.
    player->restart();
    player->setMaxCargo(1000);
    ASSERT_EQ(player->getCargo(), 101);
    // A destroyed base still decays, so the fifth run brings the cargo to 100.
    player->setHealth(0);
    for (int n = 1; n <= 5; ++n)
        player->run();
    EXPECT_EQ(player->getCargo(), 100);
}

TEST_F(PlayerTest, ADestroyedBaseCountsDown240FramesIncludingTheFatalOne)
{
    // The fatal hit lands in the first frame.
    player->setHealth(3);
    // 5 damage on 3 health leaves 0, not a negative value. The life counter drops by one in the
    // same frame, so it reads 239 right after the fatal frame, reaches 0 on frame 240 and stays
    // there.
    enemyBullet(0, 915, 574, 5);
    player->run();
    ASSERT_EQ(player->getHealth(), 0);
    EXPECT_EQ(player->getLife(), 239);
    for (int n = 2; n <= 239; ++n)
        player->run();
    EXPECT_EQ(player->getLife(), 1);
    player->run();
    EXPECT_EQ(player->getLife(), 0) << "the 240th frame";
    player->run();
    EXPECT_EQ(player->getLife(), 0);
}

TEST_F(PlayerTest, ABulletInsideShieldAndHullStrikesBoth)
{
    // A bullet at the base's centre with the shield on: shield 200 and hull 500 each lose the full
    // 7, the bullet is spent (action 0) and the shield plays its hit action.
    player->activateShield(true);
    Bullet* b = enemyBullet(0, 915, 574, 7);
    player->collisions();
    EXPECT_EQ(player->getShieldHealth(), 193);
    EXPECT_EQ(player->getHealth(), 493);
    EXPECT_EQ(b->getAction(), 0);
    EXPECT_EQ(player->getShield()->getAction(), ACTION_SHIELD_HIT);
}

TEST_F(PlayerTest, TheShieldAloneTakesABulletOutsideTheHull)
{
    player->activateShield(true);
    // 40 below the centre: inside the 128-pixel shield, outside the 48-pixel-high base.
    Bullet* b = enemyBullet(0, 915, 614, 7);
    player->collisions();
    EXPECT_EQ(player->getShieldHealth(), 193);
    EXPECT_EQ(player->getHealth(), 500);
    EXPECT_EQ(b->getAction(), 0);
    // The impact is 40 pixels straight below the centre, with y growing downward, so the flash's
    // angle comes out at 90.
    EXPECT_NEAR(player->getShield()->getAngle(), 90, 1e-3) << "the flash faces the impact";
}

TEST_F(PlayerTest, AHullHitShowsSparksFlashAndSound)
{
    // Bullet 3 lands 15 right of and 6 below the centre with no shield, so the hull alone loses
    // 20. Right after a hit the smoke generate time is health × 4 (480 × 4); in run, below 400, it
    // is health + 1 instead.
    Bullet* b = enemyBullet(3, 930, 580, 20);
    player->collisions();
    EXPECT_EQ(player->getHealth(), 480);
    EXPECT_EQ(b->getAction(), 0);
    ZE_ParticleGenerator* sparks = player->getSparksGenerator();
    EXPECT_EQ(sparks->getStatus(), GENERATING);
    EXPECT_EQ(sparks->getEmissionsLeft(), 1);
    EXPECT_EQ(player->getSmokeGenerator()->getGenerateTime(), 480 * 4);
    EXPECT_EQ(player->getLight()->getAction(), ACTION_FLASH);
    EXPECT_FLOAT_EQ(player->getLight()->getX(), 930);
    EXPECT_FLOAT_EQ(player->getLight()->getY(), 580);
    EXPECT_TRUE(player->getHitSample()->isPlaying());
    // The burst leaves from the point of impact: ten sparks.
    sparks->run();
    EXPECT_EQ(sparks->countLive(), 10);
    EXPECT_FLOAT_EQ(sparks->getParticle(0)->getX(), 930);
}

TEST_F(PlayerTest, BulletsOfDisabledEnemiesAndOwnMissilesAreNotTested)
{
    // A live bullet of a disabled hunter at the centre deals no damage.
    enemyBullet(0, 915, 574, 7);
    hunter->setEnable(false);
    player->collisions();
    EXPECT_EQ(player->getHealth(), 500);

    MissileLauncher* launcher = player->getMissileLauncher();
    // The player's own missile at its centre neither damages it nor is spent; its action stays
    // non-zero.
    Missile* m = launcher->getMissilesP()[0];
    float tx = 0, ty = 0;
    m->shoot(915, 574, 270, 0, 10, 0, 0, 0, 0, 0, 0, &tx, &ty);
    m->setDamage(20);
    player->collisions();
    EXPECT_EQ(player->getHealth(), 500);
    EXPECT_NE(m->getAction(), 0);
}

TEST_F(PlayerTest, ShieldAccessorsAndActivation)
{
    // activateShield(false) switches the shield on at health 0, while true also fills it to 200.
    // With recharge on and step 1, one run raises 150 to 151; with recharge 0 it stays put.
    player->activateShield(false);
    EXPECT_TRUE(player->isShieldEnable());
    EXPECT_EQ(player->getShieldHealth(), 0) << "switched on, not filled";
    player->activateShield(true);
    EXPECT_EQ(player->getShieldHealth(), 200);
    EXPECT_EQ(player->getShieldMaxHealth(), 200);
    player->setShieldMaxHealth(220);
    player->setShieldHealth(150);
    player->setShieldRechargeStep(1);
    player->setShieldEnableRecharge(1);
    player->run();
    EXPECT_EQ(player->getShieldHealth(), 151);
    EXPECT_EQ(player->getShieldRechargeStep(), 1);
    player->setShieldEnableRecharge(0);
    player->run();
    EXPECT_EQ(player->getShieldHealth(), 151);
}

TEST_F(PlayerTest, RestartKeepsWhatWasEarnedAndClearsTheField)
{
    // restart keeps hull health and inventory. It refills the shield and cargo, sets the decay
    // count back to the step of 5, zeroes the hit and fired counters, turns the cannons back to
    // 270, ends live bullets and stops the particle generators.
    player->setHealth(123);
    player->activateShield(true);
    player->addToInventory(2);
    player->incBulletsHit();
    player->getCannon(0)->setAngle(10);
    player->getCannon(0)->shoot();
    player->getSparksGenerator()->start(0, 0, 1, 0);
    // Thirty frames are enough for cargo decay to have begun, which the ASSERT below checks, so
    // the refill is visible.
    for (int n = 0; n < 30; ++n)
        player->run();
    ASSERT_LT(player->getCargo(), 1000);
    player->restart();
    EXPECT_EQ(player->getHealth(), 123);
    EXPECT_EQ(player->getShieldHealth(), 200);
    EXPECT_EQ(player->countInventory(), 1);
    EXPECT_EQ(player->getBulletsHit(), 0);
    EXPECT_EQ(player->getCargo(), 1000);
    EXPECT_EQ(player->getDecayCount(), 5);
    EXPECT_FLOAT_EQ(player->getCannonAngle(0), 270);
    EXPECT_EQ(player->getCannon(0)->getBulletsFired(), 0);
    EXPECT_EQ(player->getCannon(0)->getBulletsP()[0]->getAction(), 0);
    EXPECT_EQ(player->getSparksGenerator()->getStatus(), 0);
    EXPECT_EQ(player->totalBulletsFired(), 0);
}

TEST_F(PlayerTest, TotalBulletsFiredCountsBothCannonsAndTheMissiles)
{
    // Cannon 1 needs a weapon before it can fire, and the launcher needs -2 to be armed; each of
    // the three shots adds one to the total.
    player->changeWeapon(1, 1);
    player->getCannon(0)->shoot();
    player->getCannon(1)->shoot();
    MissileLauncher* launcher = player->getMissileLauncher();
    launcher->setWeapon(-2);
    float tx = 0, ty = 0;
    launcher->shoot(&tx, &ty);
    EXPECT_EQ(player->totalBulletsFired(), 3);
}

TEST_F(PlayerTest, ScrollPointersReachTheLauncherAndItsMissiles)
{
    float sx = 3, sy = 4;
    // setScrollXYP passes the same two pointers down to the launcher, to every missile (index 9 is
    // checked) and to the cannons' bullets.
    player->setScrollXYP(&sx, &sy);
    EXPECT_FLOAT_EQ(player->getScrollX(), 3);
    EXPECT_EQ(player->getMissileLauncher()->getScrollXP(), &sx);
    EXPECT_EQ(player->getMissileLauncher()->getMissilesP()[9]->getScrollYP(), &sy);
    EXPECT_EQ(player->getCannon(1)->getBulletsP()[0]->getScrollXP(), &sx);
}

TEST_F(PlayerTest, DrawingRunsThroughEveryPart)
{
    // Every part is given something to draw: shield, second cannon, targetting, a bullet in
    // flight, the armed launcher and a hit from the enemy bullet. world::Canvas then reads back
    // the alpha at the base's centre.
    player->activateShield(true);
    player->changeWeapon(1, 1);
    player->getCannon(0)->setEnableTargetting(true);
    player->getCannon(0)->shoot();
    player->getMissileLauncher()->setWeapon(-2);
    enemyBullet(0, 915, 574, 1);
    player->run();
    world::Canvas canvas;
    player->draw();
    EXPECT_GT(canvas.alphaAt(915, 574), 0) << "the base is drawn";
    canvas.clear();
    player->setEnable(false);
    player->draw();
    EXPECT_EQ(canvas.alphaAt(915, 574), 0) << "a disabled base draws nothing";
}

namespace {

// The base driven through the configured keys.
class PlayerKeysTest : public PlayerTest {
protected:
    // This SetUp replaces the base one without calling it, so sheets and samples are made here
    // too. keys goes to build as the game frame, which TearDown deletes through game, so keys is
    // never deleted on its own.
    void SetUp() override
    {
        sheets = new combat::Sheets();
        samples = new combat::Samples();
        keys = new combat::KeyGame();
        build(keys);
    }
    combat::KeyGame* keys = nullptr;
};

}  // namespace

TEST_F(PlayerKeysTest, HoldingFireOneFiresCannonZeroOncePerReload)
{
    // Holding fire 1 shoots on the first frame and then once every 18 frames, cannon 0's reload:
    // frames 1, 19 and 37 out of 40. Cannon 1 is empty and stays silent.
    keys->press(keys->getKeyFire1());
    std::vector<int> shots;
    for (int f = 1; f <= 40; ++f) {
        const int before = player->getCannon(0)->getBulletsFired();
        player->run();
        if (player->getCannon(0)->getBulletsFired() > before)
            shots.push_back(f);
    }
    EXPECT_EQ(shots, (std::vector<int>{1, 19, 37}));
    EXPECT_EQ(player->getCannon(1)->getBulletsFired(), 0);
    // Once the key is released, another 40 frames add no shots, so the count stays at 3.
    keys->release(keys->getKeyFire1());
    for (int f = 0; f < 40; ++f)
        player->run();
    EXPECT_EQ(player->getCannon(0)->getBulletsFired(), 3) << "released: no more shots";
}

TEST_F(PlayerKeysTest, FireTwoNeedsAWeaponOnCannonOne)
{
    // Cannon 1 starts empty, so fire 2 does nothing at first. After weapon 1 is mounted, fire 2
    // fires only cannon 1.
    keys->press(keys->getKeyFire2());
    player->run();
    EXPECT_EQ(player->getCannon(1)->getBulletsFired(), 0);
    player->changeWeapon(1, 1);
    player->run();
    EXPECT_EQ(player->getCannon(1)->getBulletsFired(), 1);
    EXPECT_EQ(player->getCannon(0)->getBulletsFired(), 0);
}

TEST_F(PlayerKeysTest, TurningKeysTurnBothCannonsTogether)
{
    // Ten frames of left move both cannons from 270 to 268, that is 0.2 per frame, the rotation
    // speed. While left and right are both held the angle does not change. After left is released,
    // five frames of right move 268 to 269.
    keys->press(keys->getKeyLeft());
    for (int f = 0; f < 10; ++f)
        player->run();
    EXPECT_NEAR(player->getCannonAngle(0), 268, 1e-3);
    EXPECT_NEAR(player->getCannonAngle(1), 268, 1e-3);
    keys->press(keys->getKeyRight());  // both held: left then right
    for (int f = 0; f < 10; ++f)
        player->run();
    EXPECT_NEAR(player->getCannonAngle(0), 268, 1e-3);
    keys->release(keys->getKeyLeft());
    for (int f = 0; f < 5; ++f)
        player->run();
    EXPECT_NEAR(player->getCannonAngle(1), 269, 1e-3);
}

TEST_F(PlayerKeysTest, NothingAnswersTheKeysOnceDestroyed)
{
    // At health 0 neither firing nor turning answers the keys, even with a weapon on cannon 1.
    player->changeWeapon(1, 1);
    player->setHealth(0);
    keys->press(keys->getKeyFire1());
    keys->press(keys->getKeyFire2());
    keys->press(keys->getKeyLeft());
    for (int f = 0; f < 20; ++f)
        player->run();
    EXPECT_EQ(player->totalBulletsFired(), 0);
    EXPECT_FLOAT_EQ(player->getCannonAngle(0), 270);
}

// Missiles home on the first armadillo of the pool that is in flight; a disabled craft (not in
// the wave, or fallen out of it) and a falling wreck are passed over, and with none in flight
// nothing is launched and the launcher stays ready.
TEST_F(PlayerKeysTest, FireThreeLaunchesAMissileAtAnArmadilloInFlight)
{
    struct Case {
        const char* what;
        bool enabled[3];
        int health[3];
        int target;  // -1: no launch
    };
    const Case cases[] = {
        {"none in the wave", {false, false, false}, {25, 25, 25}, -1},
        {"the first flies", {true, true, false}, {25, 25, 25}, 0},
        {"the first not in the wave", {false, true, true}, {25, 25, 25}, 1},
        {"the first a wreck", {true, true, false}, {0, 25, 25}, 1},
        {"only wrecks", {true, true, false}, {0, 0, 25}, -1},
    };
    // Each row builds its own three armadillos. restart(enabled) decides whether a craft is in the
    // wave, and health 0 makes it a wreck.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<Armadillo>> pool;
        Armadillo* armadillos[Player::kArmadillos] = {};
        for (int i = 0; i < 3; ++i) {
            pool.push_back(std::make_unique<Armadillo>(sheets->armadillo, sheets->screen,
                                                       sheets->particles, sheets->cannons,
                                                       sheets->shieldsLittle, sheets->lights,
                                                       nullptr));
            pool[i]->restart(c.enabled[i]);
            pool[i]->setHealth(c.health[i]);
            armadillos[i] = pool[i].get();
        }
        // The player reads the armadillos through this array, so the array has to be cleared (as
        // it is below) before the pool is destroyed at the end of the row.
        player->setArmadillosP(armadillos);
        MissileLauncher* launcher = player->getMissileLauncher();
        launcher->setWeapon(-2);
        player->restart();  // a new wave: the launcher is ready after one frame
        player->run();
        ASSERT_TRUE(launcher->isReady());
        keys->press(keys->getKeyFire3());
        player->run();
        keys->release(keys->getKeyFire3());
        player->setArmadillosP(nullptr);  // the pool goes with this row
        if (c.target < 0) {
            EXPECT_EQ(launcher->getBulletsFired(), 0);
            EXPECT_TRUE(launcher->isReady()) << "no shot spent";
            continue;
        }
        ASSERT_EQ(launcher->getBulletsFired(), 1);
        const Missile* m = launcher->getMissilesP()[0];
        // The missile homes by holding pointers to the chosen armadillo's coordinates, so matching
        // pointers identify the target.
        EXPECT_EQ(m->getTargetXP(), armadillos[c.target]->getXP());
        EXPECT_EQ(m->getTargetYP(), armadillos[c.target]->getYP());
    }
}

TEST_F(PlayerKeysTest, TheLauncherFiresOnlyOnceBoughtAndThenReloads)
{
    // The first frame fires nothing because the launcher is not armed. Once armed with -2, the
    // still-held key launches on the next frame; the next 100 frames fall inside the 1200-frame
    // reload.
    Armadillo target(sheets->armadillo, sheets->screen, sheets->particles, sheets->cannons,
                     sheets->shieldsLittle, sheets->lights, nullptr);
    target.restart(true);
    Armadillo* armadillos[Player::kArmadillos] = {&target};
    player->setArmadillosP(armadillos);
    keys->press(keys->getKeyFire3());
    player->run();
    MissileLauncher* launcher = player->getMissileLauncher();
    EXPECT_EQ(launcher->getBulletsFired(), 0) << "not bought: unarmed";
    launcher->setWeapon(-2);
    player->run();
    ASSERT_EQ(launcher->getBulletsFired(), 1);
    for (int f = 0; f < 100; ++f)
        player->run();
    EXPECT_EQ(launcher->getBulletsFired(), 1) << "20 seconds of reload";
}
