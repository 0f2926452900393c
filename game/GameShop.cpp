// The shop between waves: the catalogue's 17 cells, the inventory with equip and sell, the
// exit, the panel and the message line.
#include "game/Game.h"

#include "combat/Cannon.h"
#include "combat/MissileLauncher.h"
#include "combat/Player.h"
#include "engine/ZE_Bitmap.h"
#include "engine/ZE_Display.h"
#include "engine/ZE_Font.h"
#include "engine/ZE_Hold.h"
#include "engine/ZE_Keyboard.h"
#include "engine/ZE_Sprite.h"
#include "engine/ZE_Timer.h"
#include "game/Osd.h"
#include "shop/Catalogue.h"
#include "shop/Item.h"
#include "shop/Weapon.h"

#include <algorithm>

namespace {
// Cells 0 to 6 are weapons and cells 7 to 16 are items. The numbers after the cells are buttons,
// three per inventory slot (equip cannon 1, equip cannon 2, sell), and then the exit at 17 + 3 *
// n.
constexpr int kWeaponCells = 7;
constexpr int kCells = 17;
constexpr int kFirstButton = 17;

// Cells are laid out four to a row, each 256 wide and 122 high. Cell 16 sits alone at the start of
// the fifth row, at (0, 488).
int cellX(int cell) { return 256 * (cell % 4); }
int cellY(int cell) { return 122 * (cell / 4); }

}  // namespace

// The text is copied, and the timer restarts its count. gameShop keeps the text on screen until
// the count passes 180, then stops the timer and shows the welcome again.
void Game::showMessage(const char* text)
{
    message.assign(text);
    timer->start();
}

void Game::gameShop()
{
    // The pictures now, the texts gathered and drawn font by font after the panel: a few
    // batches for the whole screen instead of one per text.
    shopTexts.clear();
    shopBitmap->draw();
    {
        // While icons is alive, the icon draws of the cells and the inventory fall inside one held
        // run. The block ends before the gathered texts are drawn.
        ZE_Hold icons;
        drawShopCells();
        drawInventory();
    }
    shopTexts.add(fontMenu, "  EXIT SHOP", 3, 639);
    osd->draw();
    // A stopped timer means that no message is pending. Together with the stop below, a message
    // lasts about 180 timer counts.
    if (!timer->isStarted())
        message.assign("WELCOME TO ZAV URO SHOP!");
    if (timer->getCount() > 180)
        timer->stop();
    shopTexts.add(osd->getFont(), message, 2, 1);
    shopTexts.draw();
    // The cursor moves before the action, so a key press acts on the selection as it stands after
    // this frame's moves.
    moveShopCursor();
    cursorSprite->run();
    cursorSprite->draw();
    if (generalKey())
        actInShop();
}

void Game::drawShopCells()
{
    ZE_Font* heading = osd->getFont();
    const int lt = fontTiny->getLineHeight();
    auto icon = [&](int frame, int x, int y) {
        iconsSprite->setCurrentFrame(frame);
        iconsSprite->setX(static_cast<float>(x));
        iconsSprite->setY(static_cast<float>(y));
        iconsSprite->draw();
    };
    for (int c = 0; c < kCells; ++c) {
        const int x0 = cellX(c);
        const int y0 = cellY(c);
        if (c < kWeaponCells) {
            // Cell c shows weapon c. Item cells show item c - 7.
            const Weapon* weapon = player->getWeaponsP()[c];
            icon(weapon->getIconFrame(), x0 + 4, y0 + 41);
            shopTexts.add(heading, weapon->getName(), x0 + 3, y0 + 22);
            shopTexts.add(fontTiny, compose("FIRERATE ", weapon->getFirerate(), "/MINUTE"),
                          x0 + 47, y0 + 41);
            shopTexts.add(fontTiny, compose("POWER ", weapon->getPower()), x0 + 47,
                          y0 + 41 + lt);
            shopTexts.add(fontTiny, "RANGE 1000 METERS", x0 + 47, y0 + 41 + 2 * lt);
            shopTexts.add(fontTiny, weapon->getDescription(0), x0 + 3, y0 + 41 + 3 * lt);
            shopTexts.add(fontTiny, weapon->getDescription(1), x0 + 3, y0 + 41 + 4 * lt);
            shopTexts.add(fontMenu, compose("  BUY FOR ", weapon->getCost(), " COINS"), x0 + 3,
                          y0 + 41 + 5 * lt);
            continue;
        }
        const Item* item = player->getItemsP()[c - kWeaponCells];
        icon(item->getIconFrame(), x0 + 4, y0 + 41);
        shopTexts.add(heading, item->getName(), x0 + 3, y0 + 22);
        shopTexts.add(fontTiny, item->getDescription(0), x0 + 47, y0 + 41);
        shopTexts.add(fontTiny, compose(item->getDescription(1), item->getPercentageString()),
                      x0 + 47, y0 + 41 + lt);
        shopTexts.add(fontTiny, item->getDescription(2), x0 + 47, y0 + 41 + 2 * lt);
        shopTexts.add(fontTiny, item->getDescription(9), x0 + 3, y0 + 41 + 3 * lt);
        shopTexts.add(fontTiny, item->getDescription(10), x0 + 3, y0 + 41 + 4 * lt);
        // The sold-out line appears only once clicks exceed the maximum. This matches buyItem,
        // which still sells a level while clicks <= max.
        shopTexts.add(fontMenu,
                      item->getClicks() > item->getMaxClicks()
                          ? compose("  ALL SOLDED!")
                          : compose("  BUY FOR ", item->getCost(), " COINS"),
                      x0 + 3, y0 + 41 + 5 * lt);
    }
}

void Game::drawInventory()
{
    ZE_Font* heading = osd->getFont();
    const int lm = fontMenu->getLineHeight();
    // Each inventory entry is a weapon index. The columns sit 190 apart from x 259, and each has
    // the three buttons that moveShopCursor counts.
    const int n = player->countInventory();
    shopTexts.add(heading, "INVENTORY:", 257, 507);
    if (n == 0)
        shopTexts.add(heading, "EMPTY!", 259, 527);
    for (int k = 0; k < n; ++k) {
        const Weapon* weapon = player->getWeaponsP()[player->getInventoryP()[k]];
        iconsSprite->setCurrentFrame(weapon->getIconFrame());
        iconsSprite->setX(static_cast<float>(190 * k + 260));
        iconsSprite->setY(546);
        iconsSprite->draw();
        const int x = 190 * k + 259;
        shopTexts.add(heading, weapon->getName(), x, 527);
        shopTexts.add(fontMenu, "  EQUIP CANNON 1", x, 590);
        shopTexts.add(fontMenu, "  EQUIP CANNON 2", x, 590 + lm);
        shopTexts.add(fontMenu, compose("  SELL FOR ", weapon->getSell()), x, 590 + 2 * lm);
    }
}

// The cursor lives in one of three regions: the cells, the inventory buttons, or the exit.
// Clearing the keys after a jump into another region keeps the checks that follow from moving the
// cursor again in the same frame.
void Game::moveShopCursor()
{
    const int n = player->countInventory();
    const int exitButton = kFirstButton + 3 * n;
    const int lm = fontMenu->getLineHeight();
    auto down = [&](ZE_Control control) { return controlDown(control); };

    if (menuCursor < kCells) {
        // Down from cell 16 leads to the exit. Right from cell 16 leads to the first button, but
        // only when the inventory holds something.
        if (down(CONTROL_DOWN) && menuCursor == 16) {
            menuCursor = exitButton;
            keyboard->clearKeys();
        }
        if (down(CONTROL_RIGHT) && menuCursor == 16 && n > 0) {
            menuCursor = kFirstButton;
            keyboard->clearKeys();
        }
        if (down(CONTROL_DOWN) && menuCursor >= 13 && menuCursor <= 15 && n > 0) {
            menuCursor = kFirstButton;
            keyboard->clearKeys();
        }
        // Keys cleared above are seen by none of these.
        if (down(CONTROL_UP) && menuCursor > 3)
            menuCursor -= 4;
        // Down moves one row. For example, 12 goes to 16, and 13 to 15 stay put unless the jump
        // above took them to the buttons.
        if (down(CONTROL_DOWN) && menuCursor < 13)
            menuCursor += 4;
        if (down(CONTROL_LEFT) && menuCursor > 0 && menuCursor % 4 != 0)
            menuCursor -= 1;
        if (down(CONTROL_RIGHT) && menuCursor < 16 && menuCursor % 4 != 3)
            menuCursor += 1;
    }
    if (menuCursor >= kFirstButton && menuCursor < exitButton) {
        auto b = [&]() { return menuCursor - kFirstButton; };
        // Left from the first slot's column (b 0 to 2) goes out to the exit.
        if (down(CONTROL_LEFT) && b() <= 2) {
            menuCursor = exitButton;
            keyboard->clearKeys();
        }
        if (down(CONTROL_UP) && b() % 3 == 0) {
            menuCursor = 13 + b() / 4;
            keyboard->clearKeys();
        }
        if (down(CONTROL_UP) && b() > 0 && b() % 3 != 0)
            --menuCursor;
        // Within a slot's column, up and down step between equip 1, equip 2 and sell without
        // wrapping around.
        if (down(CONTROL_DOWN) && b() < 3 * n && b() % 3 != 2)
            ++menuCursor;
        if (down(CONTROL_LEFT) && b() > 2)
            menuCursor -= 3;
        // Right moves to the same button of the next slot, but only while a slot exists to the
        // right, that is while b < 3n - 3.
        if (down(CONTROL_RIGHT) && b() < 3 * n - 3)
            menuCursor += 3;
    }
    // From the exit, up goes to cell 16. Right goes to the first button only when the inventory
    // holds something.
    if (menuCursor == exitButton) {
        if (down(CONTROL_UP))
            menuCursor = 16;
        else if (down(CONTROL_RIGHT) && n > 0)
            menuCursor = kFirstButton;
    }

    // The cursor sprite goes where the selection now is.
    float cx = 4;
    float cy = 639;
    // The cursor sits 116 below the top of a cell. A button's position comes from its slot (b / 3)
    // and its row (b % 3).
    if (menuCursor < kCells) {
        cx = static_cast<float>(cellX(menuCursor) + 4);
        cy = static_cast<float>(cellY(menuCursor) + 116);
    } else if (menuCursor < exitButton) {
        const int b = menuCursor - kFirstButton;
        cx = static_cast<float>(190 * (b / 3) + 260);
        cy = static_cast<float>(590 + lm * (b % 3));
    }
    cursorSprite->setX(cx);
    cursorSprite->setY(cy);
}

// Acts on the selection according to the region the cursor is in. A button's b / 3 gives the
// inventory slot, and b % 3 gives the action: 0 and 1 equip that cannon, 2 sells.
void Game::actInShop()
{
    const int n = player->countInventory();
    const int exitButton = kFirstButton + 3 * n;
    if (menuCursor < kWeaponCells) {
        buyWeapon(menuCursor);
    } else if (menuCursor < kCells) {
        buyItem(menuCursor - kWeaponCells);
    } else if (menuCursor < exitButton) {
        const int b = menuCursor - kFirstButton;
        const int slot = b / 3;
        const int weapon = player->getInventoryP()[slot];
        // The weapon index is read from the slot before removeFromInventory empties it. The coins
        // come from that weapon's sell price.
        if (b % 3 == 2) {
            coins += player->getWeaponsP()[weapon]->getSell();
            player->removeFromInventory(slot);
        } else {
            const int cannon = b % 3;
            const int previous = player->getCurrentWeapon(cannon);
            player->changeWeapon(weapon, cannon);
            player->removeFromInventory(slot);
            // A previous value of -1 means that cannon had no weapon. Otherwise the old weapon
            // goes back into the inventory.
            if (previous != -1)
                player->addToInventory(previous);
        }
        // The inventory may have shifted or shrunk, so the cursor goes back to the first button.
        menuCursor = kFirstButton;
    } else {
        // Wave 0 means a new stage has just begun, so leaving the shop goes to the stage map
        // rather than to the wave banner.
        state = currentWave == 0 ? STATE_START_STAGE : STATE_START_WAVE;
        menuCursor = 0;
        timer->start();
        fadeOut();
    }
}

// The coins are taken only when the inventory accepts the weapon. A full inventory charges
// nothing.
void Game::buyWeapon(int weapon)
{
    const int cost = player->getWeaponsP()[weapon]->getCost();
    if (coins < cost) {
        showMessage(noCoins.c_str());
        return;
    }
    if (player->addToInventory(weapon)) {
        coins -= cost;
        showMessage("ITEM STORED IN THE INVENTORY!");
    } else {
        showMessage("INVENTORY FULL, YOU CAN NOT BUY THIS ITEM!");
    }
}

// An item's clicks count the levels bought so far. Upgrades charge, and click, only through
// buyLevel while clicks <= max. The two repairs take their cost directly on each use and never
// click.
void Game::buyItem(int index)
{
    Item* item = player->getItemsP()[index];
    const int cost = item->getCost();
    if (coins < cost) {
        showMessage(noCoins.c_str());
        return;
    }
    const int clicks = item->getClicks();
    const bool levelsLeft = clicks <= item->getMaxClicks();
    bool buyLevel = false;
    Cannon* cannons[2] = {player->getCannon(0), player->getCannon(1)};
    MissileLauncher* launcher = player->getMissileLauncher();
    // One minute in frames. The shield recharge step is minute / (clicks + 1): at 60 frames per
    // second, that is 3600 on the first purchase, then 1800 and 1200.
    const int minute = display->getMaxFPS() * 60;
    using namespace Catalogue;
    switch (index) {
    case RADAR:
        // The first level switches the feature on, and later levels raise its range. TARGETTING
        // follows the same pattern on both cannons.
        if (clicks == 0)
            player->setRadarEnable(true);
        else if (levelsLeft)
            player->incRadarRange();
        buyLevel = levelsLeft;
        break;
    case SHIELDS:
        if (clicks == 0) {
            player->activateShield(true);
            player->setShieldEnableRecharge(1);
            player->setShieldRechargeStep(minute);
        } else if (levelsLeft) {
            // Each shield level adds 20 to the maximum and refills the shields to that new
            // maximum.
            player->activateShield(false);
            player->setShieldMaxHealth(player->getShieldMaxHealth() + 20);
            player->setShieldHealth(player->getShieldMaxHealth());
            player->setShieldEnableRecharge(1);
            player->setShieldRechargeStep(minute / (clicks + 1));
        }
        buyLevel = levelsLeft;
        break;
    case HULL:
        if (levelsLeft) {
            player->setMaxHealth(player->getMaxHealth() + 50);
            player->setHealth(player->getMaxHealth());
        }
        buyLevel = levelsLeft;
        break;
    case TARGETTING:
        for (Cannon* cannon : cannons) {
            if (clicks == 0)
                cannon->setEnableTargetting(true);
            else if (levelsLeft)
                cannon->incTargettingRange();
        }
        buyLevel = levelsLeft;
        break;
    case CARGO_CAPACITY:
        if (levelsLeft) {
            player->setMaxCargo(player->getMaxCargo() + 80);
            // The decay step grows with the level: 5 after the first purchase, then 6, and so on.
            player->setDecayStep(clicks + 5);
        }
        buyLevel = levelsLeft;
        break;
    case ENEMIES_SCAN:
        // The levels unlock the scans in order: the remaining count, then enemy health, then enemy
        // shields.
        if (clicks == 0) {
            player->setScanEnemiesRemaining(true);
        } else if (clicks == 1) {
            player->setScanEnemiesHealth(true);
            item->setDescription(4, "SHIELDS");
        } else if (clicks == 2) {
            player->setScanEnemiesShields(true);
        }
        buyLevel = levelsLeft;
        break;
    case REPAIR_HULL:
        // A repair adds 100 but never goes past the maximum. For example, 230 of 300 becomes 300.
        if (player->getHealth() < player->getMaxHealth()) {
            player->setHealth(std::min(player->getHealth() + 100, player->getMaxHealth()));
            coins -= cost;
        } else {
            showMessage("HULL IS NOT DAMAGED!");
        }
        break;
    case REPAIR_SHIELDS:
        // A repair is refused while the shields are neither enabled nor collapsed, meaning none
        // have been bought.
        if (!player->isShieldEnable() && !player->getShieldDown()) {
            showMessage("SHIELDS DISABLED, ENABLE SHIELDS FIRST!");
        } else if (player->getShieldHealth() < player->getShieldMaxHealth()) {
            player->activateShield(false);
            player->setShieldHealth(
                std::min(player->getShieldHealth() + 80, player->getShieldMaxHealth()));
            // A collapse switched the recharge off; the shields bought recharge again.
            player->setShieldEnableRecharge(1);
            coins -= cost;
        } else {
            showMessage("MAXIMUM SHIELDS POWER!");
        }
        break;
    case CANNON_ROTATE:
        if (levelsLeft)
            for (Cannon* cannon : cannons)
                cannon->setRotationSpeed(cannon->getRotationSpeed() + 0.08f);
        buyLevel = levelsLeft;
        break;
    case MISSILE_LAUNCHER:
        if (clicks == 0) {
            // The first level installs the launcher. Each later level cuts the reload time by 100
            // and restarts the reload count at the new time.
            launcher->setWeapon(-2);
        } else if (levelsLeft) {
            launcher->setReloadTime(launcher->getReloadTime() - 100);
            launcher->setReloadCount(launcher->getReloadTime());
        }
        buyLevel = levelsLeft;
        break;
    default:
        break;
    }
    if (buyLevel) {
        coins -= cost;
        item->click();
    }
}
