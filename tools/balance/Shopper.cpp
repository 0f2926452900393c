#include "tools/balance/Shopper.h"

#include "combat/Player.h"
#include "game/Game.h"
#include "shop/Catalogue.h"
#include "shop/Item.h"
#include "shop/Weapon.h"
#include "tools/balance/KeyPad.h"

#include <allegro5/allegro.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace balance {

namespace {

// The shop's buttons: 7 weapon cells, 10 item cells, then three per inventory weapon (equip
// on cannon 1, on cannon 2, sell), then the exit.
constexpr int kItemCell = 7;
constexpr int kFirstButton = 17;
constexpr int kBasic = 0, kFast = 1, kLaser = 2, kPlasma = 4;
// Weapons a player works up through, each a good step in fire rate for its price.
const int kLadder[] = {kBasic, kFast, kLaser, kPlasma};

int row(int cell) { return cell / 4; }

// The first deal of a list in order of preference that can be made; -1 when none can.
int first(std::initializer_list<int> deals)
{
    for (int d : deals)
        if (d != -1)
            return d;
    return -1;
}

}  // namespace

bool Shopper::wantsToShop() const
{
    return policy != ShopPolicy::None;
}

int Shopper::buyWeapon(int weapon, int reserve) const
{
    const Player* player = game.getPlayer();
    if (player->countInventory() >= Player::kInventorySlots)
        return -1;
    return game.getCoins() - reserve >= player->getWeaponsP()[weapon]->getCost() ? weapon : -1;
}

int Shopper::buyItem(int item, int reserve) const
{
    const Item* it = game.getPlayer()->getItemsP()[item];
    const bool levelsLeft = it->getClicks() <= it->getMaxClicks();
    const bool repair = item == Catalogue::REPAIR_HULL || item == Catalogue::REPAIR_SHIELDS;
    if (!levelsLeft && !repair)
        return -1;
    return game.getCoins() - reserve >= it->getCost() ? kItemCell + item : -1;
}

int Shopper::nextDeal() const
{
    Player* player = game.getPlayer();
    const int exit = kFirstButton + 3 * player->countInventory();
    if (deals >= kMaxDeals || policy == ShopPolicy::None)
        return exit;
    // What was bought is mounted in place of the weaker cannon, and what that frees is sold.
    Weapon** weapons = player->getWeaponsP();
    auto rate = [&](int cannon) {
        const int w = player->getCurrentWeapon(cannon);
        return w == -1 ? 0 : weapons[w]->getFirerate();
    };
    const int weaker = rate(0) <= rate(1) ? 0 : 1;
    if (player->countInventory() > 0) {
        const int w = player->getInventoryP()[0];
        return weapons[w]->getFirerate() > rate(weaker) ? kFirstButton + weaker : kFirstButton + 2;
    }
    const int deal = policy == ShopPolicy::Sound ? soundDeal() : cautiousDeal();
    return deal == -1 ? exit : deal;
}

int Shopper::soundDeal() const
{
    using namespace Catalogue;
    const Player* player = game.getPlayer();
    const float hull = static_cast<float>(player->getHealth()) / player->getMaxHealth();
    const Item* const* items = player->getItemsP();
    auto nextWeapon = [&](int reserve) {
        int worst = 1 << 30;
        for (int c = 0; c < 2; ++c) {
            const int w = player->getCurrentWeapon(c);
            const int rate = w == -1 ? 0 : player->getWeaponsP()[w]->getFirerate();
            worst = rate < worst ? rate : worst;
        }
        for (int w : kLadder)
            if (player->getWeaponsP()[w]->getFirerate() > worst)
                return buyWeapon(w, reserve);
        return -1;
    };
    const bool shielded = items[SHIELDS]->getClicks() > 0;
    const bool shieldLow = shielded && player->getShieldHealth() * 2 < player->getShieldMaxHealth();
    // A new level of hull also mends all of it: the better buy once much is broken.
    const bool broken = player->getMaxHealth() - player->getHealth() >= 150;
    auto mend = [&](int reserve) {
        return first({broken ? buyItem(HULL, reserve) : -1, buyItem(REPAIR_HULL, reserve)});
    };
    // A base about to fall is mended first, or the coins are saved for it. Otherwise fire power
    // and shields come first while the hull holds: mending the hull alone would eat every coin,
    // and the waves only grow. A shield takes the hits in the hull's place and is mended for
    // less.
    if (hull < 0.35f)
        return mend(0);
    // The second cannon is worth saving for a fast one: twice the basic's rate; the shield next.
    if (player->getCurrentWeapon(1) == -1)
        return buyWeapon(kFast, 0);
    if (items[CANNON_ROTATE]->getClicks() < 3)
        return buyItem(CANNON_ROTATE, 0);
    if (!shielded)
        return buyItem(SHIELDS, 0);
    return first({
        shieldLow ? buyItem(REPAIR_SHIELDS, 0) : -1,
        hull >= 0.5f ? nextWeapon(0) : -1,
        hull < 0.6f ? mend(0) : -1,
        items[CANNON_ROTATE]->getClicks() < 5 ? buyItem(CANNON_ROTATE, 500) : -1,
        hull < 0.85f ? mend(1000) : -1,
        items[CANNON_ROTATE]->getClicks() < 8 ? buyItem(CANNON_ROTATE, 1000) : -1,
        buyItem(HULL, 3000),
    });
}

int Shopper::cautiousDeal() const
{
    using namespace Catalogue;
    const Player* player = game.getPlayer();
    const float hull = static_cast<float>(player->getHealth()) / player->getMaxHealth();
    const Item* const* items = player->getItemsP();
    return first({
        hull < 0.5f ? buyItem(REPAIR_HULL, 0) : -1,
        player->getCurrentWeapon(1) == -1 ? buyWeapon(kFast, 500) : -1,
        items[CANNON_ROTATE]->getClicks() < 2 ? buyItem(CANNON_ROTATE, 1000) : -1,
        items[SHIELDS]->getClicks() == 0 ? buyItem(SHIELDS, 2000) : -1,
    });
}

int Shopper::keyToward(int button) const
{
    const int cursor = game.getMenuCursor();
    const int n = game.getPlayer()->countInventory();
    const int exit = kFirstButton + 3 * n;
    if (cursor == button)
        return 0;
    if (cursor < kFirstButton) {
        // Down from the last cell reaches the exit, Right the first inventory button.
        const int cell = button < kFirstButton ? button : 16;
        if (cursor == 16 && button >= kFirstButton)
            return button == exit ? ALLEGRO_KEY_DOWN : ALLEGRO_KEY_RIGHT;
        if (row(cursor) < row(cell))
            return cursor < 13 ? ALLEGRO_KEY_DOWN : ALLEGRO_KEY_LEFT;
        if (row(cursor) > row(cell))
            return ALLEGRO_KEY_UP;
        return cursor < cell ? ALLEGRO_KEY_RIGHT : ALLEGRO_KEY_LEFT;
    }
    if (cursor == exit)
        return button < kFirstButton ? ALLEGRO_KEY_UP : ALLEGRO_KEY_RIGHT;
    const int b = cursor - kFirstButton;
    if (button < kFirstButton || button == exit)
        return ALLEGRO_KEY_LEFT;  // by threes to the first weapon, then out to the exit
    const int t = button - kFirstButton;
    if (b / 3 != t / 3)
        return b / 3 < t / 3 ? ALLEGRO_KEY_RIGHT : ALLEGRO_KEY_LEFT;
    return b % 3 < t % 3 ? ALLEGRO_KEY_DOWN : ALLEGRO_KEY_UP;
}

void Shopper::step(KeyPad& pad)
{
    if (pad.busy())
        return;
    const int button = nextDeal();
    const int key = keyToward(button);
    if (key != 0) {
        pad.tap(key);
        return;
    }
    ++deals;
    if (std::getenv("BALANCE_TRACE"))
        std::fprintf(stderr, "shop: stage %d wave %d coins %d hull %d: button %d\n",
                     game.getCurrentStage() + 1, game.getCurrentWave() + 1, game.getCoins(),
                     game.getPlayer()->getHealth(), button);
    pad.tap(ALLEGRO_KEY_ENTER);
}

}  // namespace balance
