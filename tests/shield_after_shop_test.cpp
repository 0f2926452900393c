// The base's shield after a shop visit that gave it points: whatever state a collapse had left
// it in, it is back on the screen, up on the panel, taking hits and recharging in the next wave.
#include "combat/Bullet.h"
#include "combat/Cannon.h"
#include "combat/Hunter.h"
#include "combat/Player.h"
#include "combat/Shield.h"
#include "engine/ZE_Actions.h"
#include "game/Game.h"
#include "shop/Catalogue.h"
#include "shop/Item.h"

#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

using testsupport::GameHarness;

namespace {

constexpr int kShieldsCell = 8;
constexpr int kRepairShieldsCell = 14;
constexpr int kExitWithEmptyInventory = 17;
constexpr int kRechargeStep = 5;

// Bought shields recharging one point every kRechargeStep frames, emptied by one enemy bullet;
// the collapse then runs for `collapseFrames` frames (63 complete it).
void emptyShield(Game& game, Player* player, int collapseFrames)
{
    player->activateShield(true);
    player->setShieldEnableRecharge(1);
    player->setShieldRechargeStep(kRechargeStep);
    Bullet* bullet = game.getHunter(0)->getCannon(0)->getBulletsP()[0];
    bullet->setDamage(10000);
    Shield* shield = player->getShield();
    shield->hit(bullet);
    for (int i = 0; i < collapseFrames; ++i)
        shield->run();
}

}  // namespace

struct ShopVisit {
    const char* name;
    int collapseFrames;
    bool shieldsSoldOut;
    int cell;
    int points;  // after the purchase
};

void PrintTo(const ShopVisit& visit, std::ostream* out)
{
    *out << visit.name;
}

// One game per process (the harness's game lives for the process), so one case per test.
class ShieldAfterShop : public ::testing::TestWithParam<ShopVisit> {};

TEST_P(ShieldAfterShop, PointsBoughtAfterACollapseMakeAWorkingShield)
{
    const ShopVisit& c = GetParam();
    GameHarness h;
    Game& game = h.game();
    game.setState(STATE_START);
    h.frames();
    Player* player = game.getPlayer();
    Item* shields = player->getItemsP()[Catalogue::SHIELDS];
    shields->setClicks(c.shieldsSoldOut ? shields->getMaxClicks() + 1 : 1);
    emptyShield(game, player, c.collapseFrames);
    ASSERT_EQ(player->getShieldHealth(), 0);

    // The wave is over: into the shop, buy, and on to the next wave.
    game.setCurrentWave(3);
    game.setCoins(100000);
    game.setState(STATE_SHOP);
    game.setMenuCursor(c.cell);
    h.frames();
    h.press(ALLEGRO_KEY_ENTER);
    ASSERT_EQ(player->getShieldHealth(), c.points);
    game.setMenuCursor(kExitWithEmptyInventory);
    h.frames();
    h.press(ALLEGRO_KEY_ENTER);
    ASSERT_EQ(game.getState(), STATE_START_WAVE);
    h.press(ALLEGRO_KEY_ENTER);
    ASSERT_EQ(game.getState(), STATE_PLAY);

    // Far longer than any collapse: the enemies are still far off, nothing strikes it.
    h.frames(100);
    Shield* shield = player->getShield();
    EXPECT_TRUE(player->isShieldEnable()) << "on, and the panel shows its points";
    EXPECT_FALSE(player->getShieldDown());
    EXPECT_NE(shield->getAction(), ACTION_SHIELD_DOWN) << "no collapse carried over";
    EXPECT_FLOAT_EQ(shield->getScaleX(), 1.0f);
    EXPECT_GT(shield->getAlpha(), 0) << "visible";
    EXPECT_TRUE(shield->getRechargeEnable());
    const int recharged = c.points + 100 / kRechargeStep - 2;
    EXPECT_GE(player->getShieldHealth(), std::min(recharged, player->getShieldMaxHealth()))
        << "recharging";
    EXPECT_TRUE(shield->hitTest(player->getX(), player->getY())) << "covers the base";
}

INSTANTIATE_TEST_SUITE_P(
    Visits, ShieldAfterShop,
    ::testing::Values(
        ShopVisit{"RepairAfterAFinishedCollapseWithTheUpgradeSoldOut", 200, true,
                  kRepairShieldsCell, 80},
        ShopVisit{"RepairWhileTheCollapseRuns", 10, true, kRepairShieldsCell, 80},
        ShopVisit{"RepairAsTheCollapseStarts", 0, false, kRepairShieldsCell, 80},
        ShopVisit{"ShieldsUpgradeWhileTheCollapseRuns", 30, false, kShieldsCell, 220}),
    [](const ::testing::TestParamInfo<ShopVisit>& info) { return info.param.name; });
