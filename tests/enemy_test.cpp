/*
 * Typed tests run one set of checks over four enemy craft types; a single last test covers the
 * Hunter alone. Each traits struct holds what one type is expected to show: starting values, speed
 * limits, switch distances, cannon values and behaviour flags. The fixture builds the sheets,
 * samples, a game and a player wired to the test's own score and wave counters, then one craft
 * linked to that player. Tests drive the craft through place, run, collisions and draw, and fire
 * hits from the player's own cannon and missile launcher. Tests that depend on random draws seed
 * std::srand first so the draws repeat.
 */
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
#include "engine/ZE_Actions.h"
#include "engine/ZE_ParticleGenerator.h"
#include "engine/ZE_Util.h"

#include "support/CombatFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

// What tells the four types apart.
struct HunterTraits {
    using Craft = Hunter;
    static std::string picture(const combat::Sheets& s) { return s.hunter; }
    static ZE_Sprite* shield(const combat::Sheets& s) { return s.shieldsLittle; }
    // health and shieldHealth are the points that restart and activateShield(true) give; score is
    // what each killing hit adds; lastFrame is the highest frame of the flight loop that starts at
    // frame 1.
    static constexpr int health = 8, shieldHealth = 4, score = 100, lastFrame = 2;
    // resetSpeed is the maximum speed straight after construction; attackSpeed and retreatSpeed
    // are the limits set when the craft switches to that action.
    static constexpr float resetSpeed = 2, attackSpeed = 2, retreatSpeed = 3;
    // The craft turns to retreat once nearer than attackDistance to its attack point, and turns
    // back to attack once nearer than retreatDistance to its retreat point; attackOffsetY moves
    // the attack point's y away from the base's.
    static constexpr float attackDistance = 250, retreatDistance = 200, attackOffsetY = 0;
    // aimsAtBase picks whether the cannon angle points at the base or copies the craft's angle;
    // missilesHit says whether player missiles strike this type; hitSound says whether a hull hit
    // plays a sample.
    static constexpr bool aimsAtBase = false, missilesHit = false, hitSound = true;
    // Cannon values after reset: bullet damage, hull and bullet frames, reload time in frames and
    // bullet life.
    static constexpr int damage = 1, hullFrame = 0, bulletFrame = 2, reload = 100, life = 140;
    static constexpr float power = 5.5f;
};
struct BanditTraits {
    using Craft = Bandit;
    static std::string picture(const combat::Sheets& s) { return s.bandit; }
    static ZE_Sprite* shield(const combat::Sheets& s) { return s.shieldsLittle; }
    static constexpr int health = 20, shieldHealth = 8, score = 200, lastFrame = 3;
    static constexpr float resetSpeed = 3, attackSpeed = 2, retreatSpeed = 3;
    // The attack point is 400 above the base: kBaseY 574 - 400 gives y 174.
    static constexpr float attackDistance = 300, retreatDistance = 100, attackOffsetY = -400;
    static constexpr bool aimsAtBase = true, missilesHit = true, hitSound = false;
    static constexpr int damage = 1, hullFrame = 8, bulletFrame = 1, reload = 25, life = 160;
    static constexpr float power = 9.0f;
};
struct CruiserTraits {
    using Craft = Cruiser;
    static std::string picture(const combat::Sheets& s) { return s.cruiser; }
    // Only the Cruiser is built with the medium shield sheet; the others take the little one.
    static ZE_Sprite* shield(const combat::Sheets& s) { return s.shieldsMedium; }
    static constexpr int health = 60, shieldHealth = 25, score = 200, lastFrame = 3;
    static constexpr float resetSpeed = 3, attackSpeed = 1, retreatSpeed = 2;
    static constexpr float attackDistance = 300, retreatDistance = 100, attackOffsetY = -400;
    static constexpr bool aimsAtBase = true, missilesHit = true, hitSound = false;
    static constexpr int damage = 6, hullFrame = 10, bulletFrame = 1, reload = 100, life = 160;
    static constexpr float power = 8.0f;
};
struct ArmadilloTraits {
    using Craft = Armadillo;
    static std::string picture(const combat::Sheets& s) { return s.armadillo; }
    static ZE_Sprite* shield(const combat::Sheets& s) { return s.shieldsLittle; }
    static constexpr int health = 25, shieldHealth = 10, score = 200, lastFrame = 3;
    static constexpr float resetSpeed = 3, attackSpeed = 3, retreatSpeed = 4;
    static constexpr float attackDistance = 300, retreatDistance = 100, attackOffsetY = 0;
    static constexpr bool aimsAtBase = false, missilesHit = true, hitSound = false;
    static constexpr int damage = 2, hullFrame = 0, bulletFrame = 4, reload = 60, life = 160;
    static constexpr float power = 8.0f;
};

template <class T>
class EnemyTest : public ::testing::Test {
protected:
    using Craft = typename T::Craft;
    // The point the craft is expected to steer at and aim at; the attack point is (kBaseX, kBaseY
    // + attackOffsetY), for example (915, 574) for the Hunter.
    static constexpr float kBaseX = 915, kBaseY = 574;

    // Order matters: the player needs the sheets, samples and game, and the craft can be linked to
    // the player only once the player exists.
    void SetUp() override
    {
        sheets = new combat::Sheets();
        samples = new combat::Samples();
        game = new ZE_Game(2, true, ZE_Game::NoLibrary{});
        player = new Player(sheets->base, sheets->screen, game, sheets->particles,
                            sheets->playerCannon, sheets->shieldsBig, sheets->lights,
                            samples->table);
        // The player writes scores and the wave count into the fixture's own ints, so tests read
        // this->score and this->remaining directly.
        player->setScoreP(&score);
        player->setRemainingEnemiesP(&remaining);
        player->reset();
        player->restart();
        // The last argument is a craft whose sheet is shared; nullptr gives this one its own,
        // unlike the twin in the Hunter sound test.
        craft = new Craft(T::picture(*sheets), sheets->screen, sheets->particles,
                          sheets->cannons, T::shield(*sheets), sheets->lights, nullptr);
        craft->setPlayerP(player);
        craft->setSamplesP(samples->table);
    }
    // Deletes in reverse order of creation, so the craft goes before the player it points to.
    void TearDown() override
    {
        delete craft;
        delete player;
        delete game;
        delete samples;
        delete sheets;
    }
    // Puts the craft at rest at (x, y): the next run moves it by nothing.
    void place(float x, float y)
    {
        craft->setX(x);
        craft->setY(y);
        craft->setSpeedX(0);
        craft->setSpeedY(0);
    }
    // Enabled, attacking, steering at its attack point.
    void attacking()
    {
        craft->restart(true);
        // At (-3000, 100) the craft is about 3900 from the base, far beyond any attack distance,
        // so this run settles on attack and does not switch.
        place(-3000, 100);
        craft->run();
        ASSERT_EQ(craft->getAction(), ACTION_ATTACK);
    }
    // Enabled at rest on (x, y) with its shield on it (a run places it), drawn once so its
    // mask matches its picture.
    void readyForHits(float x, float y)
    {
        craft->restart(true);
        place(x, y);
        // The run puts the shield on the craft but may also shift the craft, so it is placed again
        // afterwards.
        craft->run();
        place(x, y);
        // Angle 0 keeps the hull unrotated, so a bullet's offset from the centre maps straight
        // onto the picture.
        craft->setAngle(0);
        craft->draw();
    }
    // Takes bullet `index` of the player's first cannon and fires it from (x, y); the craft's
    // collisions() pass finds it there.
    Bullet* playerBullet(int index, float x, float y, int damage)
    {
        Bullet* b = player->getCannon(0)->getBulletsP()[index];
        b->shoot(x, y, 0, 0, 100, 0, 0, 0, 0, 0, 0);
        // Set after shoot, so the test's damage is the one that counts.
        b->setDamage(damage);
        return b;
    }
    Missile* playerMissile(float x, float y, int damage)
    {
        Missile* m = player->getMissileLauncher()->getMissilesP()[0];
        // The missile is handed pointers to targetX and targetY, which are fixture members so they
        // outlive the call.
        m->shoot(x, y, 270, 0, 10, 0, 0, 0, 0, 0, 0, &targetX, &targetY);
        m->setDamage(damage);
        return m;
    }

    combat::Sheets* sheets = nullptr;
    combat::Samples* samples = nullptr;
    ZE_Game* game = nullptr;
    Player* player = nullptr;
    Craft* craft = nullptr;
    int score = 0;
    int remaining = 0;
    float targetX = 0, targetY = 0;
};

using Types = ::testing::Types<HunterTraits, BanditTraits, CruiserTraits, ArmadilloTraits>;
// Every TYPED_TEST below runs once per traits struct, with that struct as TypeParam.
TYPED_TEST_SUITE(EnemyTest, Types);

}  // namespace

TYPED_TEST(EnemyTest, ResetGivesTheTypesStartingValues)
{
    // SetUp never restarts the craft, so these are its values straight after construction.
    auto* c = this->craft;
    EXPECT_FALSE(c->getEnable());
    EXPECT_EQ(c->getHealth(), TypeParam::health);
    EXPECT_FLOAT_EQ(c->getMaxSpeed(), TypeParam::resetSpeed);
    EXPECT_FLOAT_EQ(c->getTargetX(), 0);
    EXPECT_FLOAT_EQ(c->getSpeedX(), -0.05f);
    EXPECT_FLOAT_EQ(c->getSpeedY(), -0.02f);
    EXPECT_FLOAT_EQ(c->getAccelerationX(), 0.0015f);
    EXPECT_FLOAT_EQ(c->getAccelerationY(), -0.00002f);
    EXPECT_EQ(c->getCollisionType(), 3);
    EXPECT_EQ(c->getTotalCannons(), 1);
    const Cannon* cannon = c->getCannon(0);
    EXPECT_EQ(cannon->getWeapon(), -2);
    EXPECT_EQ(cannon->getBulletDamage(), TypeParam::damage);
    EXPECT_EQ(cannon->getHullFrame(), TypeParam::hullFrame);
    EXPECT_EQ(cannon->getBulletFrame(), TypeParam::bulletFrame);
    EXPECT_EQ(cannon->getAimFrame(), 1);
    EXPECT_EQ(cannon->getCurrentFrame(), 0);
    EXPECT_FLOAT_EQ(cannon->getPower(), TypeParam::power);
    EXPECT_EQ(cannon->getReloadTime(), TypeParam::reload);
    EXPECT_EQ(cannon->getLife(), TypeParam::life);
    EXPECT_FLOAT_EQ(cannon->getCannonFrictionX(), 0.003f);
    EXPECT_FALSE(cannon->getEnableTargetting());
    EXPECT_EQ(c->getTrailGenerator()->getStatus(), GENERATING) << "the trail never stops";
    EXPECT_EQ(c->getTrailGenerator()->getGenerateTime(), 2);
    EXPECT_EQ(c->getSmokeGenerator()->getStatus(), 0);
    EXPECT_EQ(c->getShieldHealth(), 0);
    EXPECT_FALSE(c->getShield()->getEnable());
}

TYPED_TEST(EnemyTest, RestartPlacesAnActiveCraftOffEitherSide)
{
    auto* c = this->craft;
    c->restart(false);
    EXPECT_FALSE(c->getEnable());
    EXPECT_EQ(c->getHealth(), TypeParam::health);

    bool left = false, right = false;
    // A fixed seed makes the 200 restarts repeat, and with it both sides come up.
    std::srand(11);
    for (int i = 0; i < 200; ++i) {
        c->restart(true);
        const float x = c->getX(), y = c->getY();
        // Left spawns lie in -1300..-300 and right spawns in 2900..3900, both 1000 wide.
        const bool onLeft = x >= -1300 && x <= -300;
        const bool onRight = x >= 2900 && x <= 3900;
        ASSERT_TRUE(onLeft || onRight) << x;
        ASSERT_GE(y, 0);
        ASSERT_LE(y, 200);
        left |= onLeft;
        right |= onRight;
        ASSERT_TRUE(c->getEnable());
        ASSERT_EQ(c->getAction(), 0);
        ASSERT_EQ(c->getAnimationMode(), ANIMATION_LOOP);
        ASSERT_EQ(c->getCurrentFrame(), 1);
    }
    EXPECT_TRUE(left && right);
    // Side, then x, then y.
    std::srand(5);
    // Replaying seed 5 through ZE_Util::random gives the draws restart makes; a nonzero side means
    // left, so rx 500 would give x -800, and a zero side would give x 3400.
    const int side = ZE_Util::random(1);
    const int rx = ZE_Util::random(1000);
    const int ry = ZE_Util::random(200);
    std::srand(5);
    c->restart(true);
    EXPECT_FLOAT_EQ(c->getX(), side != 0 ? rx - 1300 : rx + 2900);
    EXPECT_FLOAT_EQ(c->getY(), ry);
    // The flight animation cycles frames 1 .. last, a step every frame.
    for (int f = 2; f <= TypeParam::lastFrame + 1; ++f) {
        c->run();
        // With lastFrame 2 the Hunter goes 1, 2, 1; the other types go 1, 2, 3, 1.
        EXPECT_EQ(c->getCurrentFrame(), f <= TypeParam::lastFrame ? f : 1);
    }
}

TYPED_TEST(EnemyTest, ActivateShieldGivesTheTypesPointsWhichNeverRecharge)
{
    auto* c = this->craft;
    c->restart(true);
    c->activateShield(false);
    EXPECT_FALSE(c->getShield()->getEnable());
    EXPECT_EQ(c->getShieldHealth(), 0);
    c->activateShield(true);
    EXPECT_TRUE(c->getShield()->getEnable());
    EXPECT_EQ(c->getShieldHealth(), TypeParam::shieldHealth);
    // A maximum of 0 is why the shield stays at 1 point through the 200 runs that follow.
    EXPECT_EQ(c->getShield()->getMaxHealth(), 0);
    c->getShield()->setHealth(1);
    for (int f = 0; f < 200; ++f) {
        // Re-placed each frame so the craft stays far out and keeps attacking while the shield is
        // watched.
        this->place(-3000, 100);
        c->run();
    }
    EXPECT_EQ(c->getShieldHealth(), 1);
    EXPECT_FLOAT_EQ(c->getShield()->getX(), c->getX()) << "the shield follows the craft";
}

TYPED_TEST(EnemyTest, AttackTurnsToRetreatJustInsideTheAttackDistance)
{
    const float ax = this->kBaseX, ay = this->kBaseY + TypeParam::attackOffsetY;
    // At exactly attackDistance the craft keeps attacking; one unit nearer it retreats; for the
    // Hunter, x 665 keeps attacking and x 666 retreats.
    for (float offset : {TypeParam::attackDistance, TypeParam::attackDistance - 1}) {
        this->attacking();
        EXPECT_FLOAT_EQ(this->craft->getTargetX(), ax);
        EXPECT_FLOAT_EQ(this->craft->getTargetY(), ay);
        EXPECT_FLOAT_EQ(this->craft->getMaxSpeed(), TypeParam::attackSpeed);
        this->place(ax - offset, ay);
        this->craft->run();
        if (offset < TypeParam::attackDistance) {
            EXPECT_EQ(this->craft->getAction(), ACTION_RETREAT) << offset;
            EXPECT_FLOAT_EQ(this->craft->getMaxSpeed(), TypeParam::retreatSpeed);
            // The retreat point is at y 0 and within 2000 of the base on x, so only these bounds
            // are checked.
            EXPECT_FLOAT_EQ(this->craft->getTargetY(), 0);
            EXPECT_GE(this->craft->getTargetX(), this->kBaseX - 2000);
            EXPECT_LE(this->craft->getTargetX(), this->kBaseX + 2000);
        } else {
            EXPECT_EQ(this->craft->getAction(), ACTION_ATTACK) << offset;
        }
    }
}

TYPED_TEST(EnemyTest, RetreatTurnsToAttackInTheSameFrameJustInsideTheRetreatDistance)
{
    const float ax = this->kBaseX, ay = this->kBaseY + TypeParam::attackOffsetY;
    for (float offset : {TypeParam::retreatDistance, TypeParam::retreatDistance - 1}) {
        this->attacking();
        // On the attack point the distance is 0, which forces the switch to retreat.
        this->place(ax, ay);
        this->craft->run();
        ASSERT_EQ(this->craft->getAction(), ACTION_RETREAT);
        const float rx = this->craft->getTargetX(), ry = this->craft->getTargetY();
        // The offset is taken on x only, so it is the whole distance from the retreat point.
        this->place(rx + offset, ry);
        this->craft->run();
        if (offset < TypeParam::retreatDistance) {
            EXPECT_EQ(this->craft->getAction(), ACTION_ATTACK) << offset;
            EXPECT_FLOAT_EQ(this->craft->getTargetX(), ax);
            EXPECT_FLOAT_EQ(this->craft->getTargetY(), ay);
            EXPECT_FLOAT_EQ(this->craft->getMaxSpeed(), TypeParam::attackSpeed);
        } else {
            EXPECT_EQ(this->craft->getAction(), ACTION_RETREAT) << offset;
        }
    }
}

TYPED_TEST(EnemyTest, SteeringPushesEachAxisTowardTheSpeedLimit)
{
    const float ax = this->kBaseX, ay = this->kBaseY + TypeParam::attackOffsetY;
    const float limit = TypeParam::attackSpeed;
    struct Case {
        float dx, dy;  // craft relative to the attack point
        float vx, vy;
        float accX, accY;
    };
    const Case cases[] = {
        {-1000, 0, 0, 0, 0.02f, 0},               // target to the right, slower than the limit
        {-1000, 0, limit + 0.5f, 0, -0.02f, 0},   // faster than it
        {1000, 0, 0, 0, -0.02f, 0},               // target to the left
        {1000, 0, -limit - 0.5f, 0, 0.02f, 0},
        {0, 1000, 0, 0, 0, 0.03f},                // target above
        {0, 1000, 0, limit + 0.5f, 0, -0.03f},
    };
    for (const Case& c : cases) {
        this->attacking();
        // The run moves the craft by its speed first; start one step short.
        this->place(ax + c.dx - c.vx, ay + c.dy + c.vy);
        this->craft->setSpeedX(c.vx);
        this->craft->setSpeedY(c.vy);
        this->craft->run();
        // Each axis is pushed toward the target at 0.02 on x or 0.03 on y, and pushed the other
        // way once the speed is past the limit, even with the target still ahead.
        EXPECT_NEAR(this->craft->getAccelerationX(), c.accX, 1e-5) << c.dx << " " << c.vx;
        EXPECT_NEAR(this->craft->getAccelerationY(), c.accY, 1e-5) << c.dy << " " << c.vy;
    }
}

TYPED_TEST(EnemyTest, CannonPointsWhereTheTypeAims)
{
    this->attacking();
    // With nonzero speed the craft moves during the run, and the expected aim is taken from where
    // it ends.
    this->craft->setSpeedX(1.5f);
    this->craft->setSpeedY(-1);
    this->craft->run();
    const Cannon* cannon = this->craft->getCannon(0);
    EXPECT_FLOAT_EQ(cannon->getX(), this->craft->getX());
    EXPECT_FLOAT_EQ(cannon->getY(), this->craft->getY());
    if (TypeParam::aimsAtBase) {
        // The angle from the craft to the base is atan2 of the differences, converted to degrees.
        const float expected = ZE_Util::degrees(std::atan2(this->kBaseY - this->craft->getY(),
                                                           this->kBaseX - this->craft->getX()));
        EXPECT_NEAR(cannon->getAngle(), expected, 1e-3);
    } else {
        EXPECT_FLOAT_EQ(cannon->getAngle(), this->craft->getAngle());
    }
}

TYPED_TEST(EnemyTest, FiresAtRandomOnlyWhileAttackingEvenAsAWreck)
{
    auto* c = this->craft;
    // Re-placing the craft each frame keeps it far from both switch points, so its action never
    // changes; a cannon that is not ready after a run has just fired.
    auto countShots = [&](float x, float y, int frames) {
        int shots = 0;
        for (int f = 0; f < frames; ++f) {
            this->place(x, y);
            c->run();
            shots += c->getCannon(0)->isReady() ? 0 : 1;
        }
        return shots;
    };
    std::srand(21);
    this->attacking();
    c->getCannon(0)->setReloadTime(1);  // ready every frame: each shot shows
    const int attackShots = countShots(-5000, 300, 8200);
    // 8200 frames at one shot in 41 makes about 200 shots, hence the bounds 140 and 260.
    EXPECT_GT(attackShots, 140) << "about one frame in 41";
    EXPECT_LT(attackShots, 260);

    // Placing the craft on the attack point forces it into retreat.
    this->place(this->kBaseX, this->kBaseY + TypeParam::attackOffsetY);
    c->run();
    ASSERT_EQ(c->getAction(), ACTION_RETREAT);
    c->getCannon(0)->run();  // reload the shot this run may have made
    // At (kBaseX, 3000) the craft is at least 3000 from a retreat point at y 0, far outside
    // retreatDistance, so it keeps retreating for the whole count.
    EXPECT_EQ(countShots(this->kBaseX, 3000, 8200), 0) << "never while retreating";

    this->attacking();
    c->getCannon(0)->setReloadTime(1);
    // Health 0 while attacking turns the craft into a wreck that still holds the attack action.
    c->setHealth(0);
    EXPECT_GT(countShots(-5000, 300, 2000), 0) << "a wreck that was attacking still fires";
}

TYPED_TEST(EnemyTest, AKillingHitScoresOnceAndShowsSparks)
{
    this->readyForHits(600, 300);
    // Two points more than the craft's health make sure the hit kills; the score still goes up
    // only once.
    Bullet* b = this->playerBullet(0, 600, 300, TypeParam::health + 2);
    this->craft->collisions();
    EXPECT_EQ(this->craft->getHealth(), 0);
    EXPECT_EQ(this->score, TypeParam::score);
    EXPECT_EQ(this->player->getBulletsHit(), 1);
    // Action 0 means the bullet was spent on the hit.
    EXPECT_EQ(b->getAction(), 0);
    EXPECT_EQ(this->craft->getSparksGenerator()->getStatus(), GENERATING);
    if (TypeParam::hitSound) {
        ASSERT_NE(this->craft->getSamplesP(), nullptr);
        EXPECT_TRUE(this->samples->playing() > 0) << "the hull-hit sound plays";
    } else {
        EXPECT_EQ(this->samples->playing(), 0) << "silent type";
    }
    // From the next frame the wreck is no longer tested.
    Bullet* later = this->playerBullet(1, this->craft->getX(), this->craft->getY(), 1);
    this->craft->run();
    EXPECT_EQ(this->score, TypeParam::score);
    // A nonzero action means the bullet was left untouched.
    EXPECT_NE(later->getAction(), 0);
}

TYPED_TEST(EnemyTest, EveryHitOfTheSamePassAtZeroHealthScoresAgain)
{
    this->readyForHits(600, 300);
    // With 1 point left, two 1-damage bullets one pixel apart both hit; each finds health at 0, so
    // the Hunter scores 200 in all.
    this->craft->setHealth(1);
    this->playerBullet(0, 600, 300, 1);
    this->playerBullet(1, 601, 300, 1);
    this->craft->collisions();
    EXPECT_EQ(this->craft->getHealth(), 0);
    EXPECT_EQ(this->score, 2 * TypeParam::score);
    EXPECT_EQ(this->player->getBulletsHit(), 2);
}

TYPED_TEST(EnemyTest, ABulletInsideShieldAndHullStrikesBothButCountsOnce)
{
    this->readyForHits(600, 300);
    this->craft->activateShield(true);
    // A bullet on the craft's centre lies inside both shield and hull, so each loses one point.
    this->playerBullet(0, 600, 300, 1);
    this->craft->collisions();
    EXPECT_EQ(this->craft->getShieldHealth(), TypeParam::shieldHealth - 1);
    EXPECT_EQ(this->craft->getHealth(), TypeParam::health - 1);
    EXPECT_EQ(this->player->getBulletsHit(), 1) << "one bullet, one hit: precision <= 100 %";
}

TYPED_TEST(EnemyTest, TheShieldTurnsTowardTheBulletThatStruckIt)
{
    this->readyForHits(600, 300);
    this->craft->activateShield(true);
    this->playerBullet(0, 620, 300, 1);  // inside the shield, outside the hull
    this->playerBullet(1, 300, 300, 1);  // far away, same cannon
    this->craft->collisions();
    EXPECT_EQ(this->craft->getShieldHealth(), TypeParam::shieldHealth - 1);
    EXPECT_EQ(this->craft->getHealth(), TypeParam::health);
    // The struck bullet is straight to the right of the centre at the same y, which is angle 0.
    EXPECT_NEAR(this->craft->getShield()->getAngle(), 0, 1e-3);
    EXPECT_EQ(this->player->getBulletsHit(), 1);
}

TYPED_TEST(EnemyTest, AFadingBulletStillStrikes)
{
    this->readyForHits(600, 300);
    Bullet* b = this->playerBullet(0, 600, 300, 1);
    // With life 1, one run moves the bullet into its fade.
    b->setLife(1);
    b->run();
    ASSERT_EQ(b->getAction(), ACTION_FADE);
    this->craft->collisions();
    EXPECT_EQ(this->craft->getHealth(), TypeParam::health - 1);
}

TYPED_TEST(EnemyTest, MissilesStrikeEveryTypeButTheHunter)
{
    this->readyForHits(600, 300);
    Missile* m = this->playerMissile(600, 300, 20);
    this->craft->collisions();
    if (TypeParam::missilesHit) {
        // Damage 20 is clamped at 0: the Bandit goes from 20 to 0, the Armadillo from 25 to 0, and
        // the Cruiser from 60 to 40.
        EXPECT_EQ(this->craft->getHealth(), std::max(0, TypeParam::health - 20));
        EXPECT_EQ(m->getAction(), 0);
        EXPECT_EQ(this->player->getBulletsHit(), 1);
    } else {
        EXPECT_EQ(this->craft->getHealth(), TypeParam::health);
        EXPECT_NE(m->getAction(), 0);
        EXPECT_EQ(this->player->getBulletsHit(), 0);
    }
}

// A killing hit leaves 0 points: the wreck must go on smoking all the way down, whether the
// craft was already smoking or is killed by its first hull hit.
TYPED_TEST(EnemyTest, TheFallingWreckKeepsSmoking)
{
    for (bool damagedBefore : {false, true}) {
        this->readyForHits(600, 300);
        if (damagedBefore) {
            this->playerBullet(0, 600, 300, 1);
            this->craft->collisions();
        }
        this->playerBullet(1, 600, 300, TypeParam::health + 2);
        this->craft->collisions();
        ASSERT_EQ(this->craft->getHealth(), 0);
        ZE_ParticleGenerator* smoke = this->craft->getSmokeGenerator();
        int puffs = 0;
        // A puff is counted in every frame where the number of live smoke particles rose.
        int live = smoke->countLive();
        for (int i = 0; i < 120; ++i) {
            this->craft->run();
            // The wreck starts at y 300 and must stay enabled for all 120 frames of its fall.
            ASSERT_TRUE(this->craft->getEnable()) << "still falling at frame " << i;
            const int now = smoke->countLive();
            puffs += now > live ? 1 : 0;
            live = now;
        }
        EXPECT_GT(puffs, 30) << (damagedBefore ? "damaged before" : "killed at once");
    }
}

TYPED_TEST(EnemyTest, TheFirstHullHitStartsDamageSmoke)
{
    this->readyForHits(600, 300);
    ZE_ParticleGenerator* smoke = this->craft->getSmokeGenerator();
    ASSERT_EQ(smoke->getStatus(), 0);
    this->playerBullet(0, 600, 300, 1);
    this->craft->collisions();
    EXPECT_EQ(smoke->getStatus(), GENERATING);
    // For example, the Hunter gives (8 - 1) * 4 = 28 and the Cruiser (60 - 1) * 4 = 236.
    EXPECT_EQ(smoke->getGenerateTime(), (TypeParam::health - 1) * 4);
    this->craft->run();
    EXPECT_GT(smoke->countLive(), 0) << "smoke leaves the craft";
}

TYPED_TEST(EnemyTest, TheWreckLeavesTheWaveOnlyBelowTheWorld)
{
    auto* c = this->craft;
    this->remaining = 5;
    this->attacking();
    c->setHealth(0);
    // The craft starts 50 above y 5000, where the wreck leaves the wave.
    this->place(700, 4950);
    bool gone = false;
    for (int f = 0; f < 200 && !gone; ++f) {
        c->run();
        if (f == 0) {
            EXPECT_FLOAT_EQ(c->getAccelerationY(), -0.3f);
            EXPECT_EQ(c->getSparksGenerator()->getStatus(), GENERATING);
        }
        const bool below = c->getY() > 5000;
        // The craft is enabled exactly as long as it is not below y 5000, and the wave count drops
        // in the same frame it disables.
        EXPECT_EQ(c->getEnable(), !below) << f;
        EXPECT_EQ(this->remaining, below ? 4 : 5) << f;
        gone = below;
    }
    ASSERT_TRUE(gone);
    EXPECT_GT(c->getY(), 5000);
    for (int f = 0; f < 10; ++f)
        c->run();
    // Further runs after it left do not lower the count again.
    EXPECT_EQ(this->remaining, 4) << "counted off once";
    EXPECT_EQ(this->score, 0) << "falling scores nothing";
}

TYPED_TEST(EnemyTest, BarsAreDrawnOnlyWithTheMatchingScan)
{
    this->readyForHits(300, 300);
    this->craft->activateShield(true);
    // The top-left corner of the picture drawn around (300, 300); the health bar is read 4 rows
    // above it and the shield bar 10 rows above it.
    const int left = 300 - 16, top = 300 - 16;
    struct Case {
        bool health, shields;
    };
    for (const Case& s : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        this->player->setScanEnemiesHealth(s.health);
        this->player->setScanEnemiesShields(s.shields);
        world::Canvas canvas;
        this->craft->draw();
        unsigned char r, g, b, a;
        canvas.read(left, top - 4, r, g, b, a);
        // The health bar is pure green (0, 200, 0), while the shield bar is told by blue 230 and
        // green 50.
        EXPECT_EQ(g == 200 && r == 0 && b == 0, s.health);
        canvas.read(left, top - 10, r, g, b, a);
        EXPECT_EQ(b == 230 && g == 50, s.shields);
    }
}

TYPED_TEST(EnemyTest, SetSamplesStoresTheGamesTable)
{
    EXPECT_EQ(this->craft->getSamplesP(), this->samples->table);
}

TEST(HunterSoundTest, TheHunterPlaysItsOwnInstanceOfTheHullHit)
{
    combat::Sheets sheets;
    combat::Samples samples;
    Hunter hunter(sheets.hunter, sheets.screen, sheets.particles, sheets.cannons,
                  sheets.shieldsLittle, sheets.lights, nullptr);
    // There is no hit sample until a table is set.
    EXPECT_EQ(hunter.getHitSample(), nullptr);
    hunter.setSamplesP(samples.table);
    ASSERT_NE(hunter.getHitSample(), nullptr);
    // The Hunter holds a distinct object from table entry 7 that wraps the same sample, so its
    // playback is its own.
    EXPECT_NE(hunter.getHitSample(), samples.table[7]);
    EXPECT_EQ(hunter.getHitSample()->getSample(), samples.table[7]->getSample());
    // An empty picture and &hunter make the twin take its frames from the first Hunter.
    Hunter twin("", sheets.screen, sheets.particles, sheets.cannons, sheets.shieldsLittle,
                sheets.lights, &hunter);
    EXPECT_EQ(twin.getFrame(1), hunter.getFrame(1)) << "the pool shares one sheet";
}
