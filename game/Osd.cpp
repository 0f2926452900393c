/*
 * Draws the instrument panel. Each draw first rebuilds its texts, bars and cannon icons from the
 * player, score, coins and stage it was pointed at, then paints them over the panel picture, then
 * draws the radar. The work is split in two: layout, with layoutCannon and layoutShield, only
 * fills fixed arrays through print and bar. Draw only reads those arrays, so a frame's contents
 * can be read through the getters without drawing. The setters for the player, score, coins and
 * stage must all be called before the first draw, because layout and drawRadar dereference those
 * pointers unchecked.
 */
#include "game/Osd.h"

#include "combat/Armadillo.h"
#include "combat/Bandit.h"
#include "combat/Cannon.h"
#include "combat/Cruiser.h"
#include "combat/Hunter.h"
#include "combat/MissileLauncher.h"
#include "combat/Player.h"
#include "engine/ZE.h"
#include "engine/ZE_Display.h"
#include "engine/ZE_Font.h"
#include "engine/ZE_Hold.h"
#include "engine/ZE_Sprite.h"
#include "engine/ZE_Util.h"
#include "game/Stage.h"
#include "shop/Weapon.h"

Osd::Osd(std::string path, ZE_Display* display, ZE_Sprite* icons)
    : ZE_Bitmap(path, display, nullptr),
      font(new ZE_Font(ZE::dataPath() + "font_osd.png", display)),
      icons(icons)
{
    // Room for the longest text of every slot, so a frame's texts allocate nothing.
    for (Text& slot : texts)
        slot.text.reserve(kTextRoom);
    // Clears the base picture's state only; the text and bar lists need no clearing, since every
    // layout starts them again from zero.
    reset();
}

void Osd::reset()
{
    ZE_Bitmap::reset();
}

// Copies the text into the next free slot, reusing its reserved buffer. The copy matters because
// compose hands back one shared buffer that the next compose overwrites. A text past the 28th is
// dropped silently.
void Osd::print(const std::string& value, int dx, int dy)
{
    if (textCount >= kMaxTexts)
        return;
    Text& slot = texts[textCount++];
    slot.text.assign(value);
    slot.dx = dx;
    slot.dy = dy;
}

// As with texts, a bar past the fourth is dropped. A layout makes at most four: hull, cargo, the
// shield when it is up, and the reload when a launcher is armed.
void Osd::bar(int dx, int dy, int width, int r, int g, int b)
{
    if (barCount < kMaxBars)
        bars[barCount++] = {dx, dy, width, r, g, b};
}

void Osd::draw()
{
    // A disabled panel draws nothing, not even the radar, and skips layout too, so the getters
    // keep the last frame's contents.
    if (!enable)
        return;
    ZE_Bitmap::draw();
    // Laid out here, just before painting, so the panel shows the game as it is this frame.
    layout();
    // Bars are filled from the panel's pivot corner, texts from its truncated position.
    const int panelX = static_cast<int>(x);
    const int panelY = static_cast<int>(y);
    for (int i = 0; i < barCount; ++i) {
        const Bar& b = bars[i];
        ZE_Util::rectangle(x - centerX + b.dx, y - centerY + b.dy, static_cast<float>(b.width), 19,
                           b.r, b.g, b.b, true);
    }
    // Icons sit at fixed offsets in the panel, under the two cannon columns; a cannon whose frame
    // layoutCannon left at -1 gets no icon.
    for (int cannon = 0; cannon < 2; ++cannon) {
        if (iconFrames[cannon] < 0)
            continue;
        icons->setX(static_cast<float>(panelX + (cannon == 0 ? 364 : 548)));
        icons->setY(static_cast<float>(panelY + 25));
        icons->setCurrentFrame(iconFrames[cannon]);
        icons->draw();
    }
    // All texts of one font in one held run: one batch instead of one per text.
    ZE_Hold hold;
    for (int i = 0; i < textCount; ++i)
        ZE_Util::printText(font->getFont(), texts[i].text, panelX + texts[i].dx,
                           panelY + texts[i].dy, 255, 255, 255);
    // Ends the held run before the radar's rectangles and pixels are drawn.
    hold.release();
    drawRadar();
}

void Osd::layout()
{
    // The counts start at zero, so every layout rebuilds the whole panel rather than adding to the
    // last frame's.
    textCount = 0;
    barCount = 0;
    // Rows are L apart, starting 5 pixels down. A line height of 12 gives L = 15 and rows at 5,
    // 20, 35 and 50.
    const int L = font->getLineHeight() + 3;
    Player* player = playerP;

    print(compose("SCORE ", *scoreP), 3, 5);
    print(compose("COINS ", *coinsP), 228, 5);
    print(player->isRadarEnable() ? compose("*", player->getRadarRange()) : compose("---"), 984,
          5);
    print(player->getScanEnemiesRemaining() ? compose(*player->getRemainingEnemiesP())
                                            : compose("---"),
          984, L + 5);
    print(player->getScanEnemiesHealth() ? "ON" : "OFF", 984, 2 * L + 5);
    print(player->getScanEnemiesShields() ? "ON" : "OFF", 984, 3 * L + 5);
    layoutCannon(0, 363);
    layoutCannon(1, 547);

    // The hull bar is 200 pixels when full; 75 of 150 health gives 75 * 200 / 150 = 100 pixels.
    bar(25, 27, player->getHealth() * 200 / player->getMaxHealth(), 0, 200, 0);
    print(compose(player->getHealth(), "/", player->getMaxHealth()), 228, L + 5);
    layoutShield(L);
    bar(25, 73, player->getCargo() * 140 / player->getMaxCargo(), 180, 0, 0);
    print(compose(player->getCargo(), "/", player->getMaxCargo()), 168, 3 * L + 5);
    print(compose(18 - player->getDecayStep(), "/SEC"), 292, 3 * L + 5);

    MissileLauncher* launcher = player->getMissileLauncher();
    // A launcher with weapon -1 has nothing loaded: no reload bar, and dashes in place of its
    // figure.
    const bool armed = launcher->getWeapon() != -1;
    if (armed)
        bar(384, 74, launcher->getReloadCount() * 110 / launcher->getReloadTime(), 0, 0, 200);
    print(armed ? compose("*", 14 - launcher->getReloadTime() / 100.0f) : compose("---"), 518,
          3 * L + 5);
}

void Osd::layoutCannon(int cannon, int dx)
{
    const int L = font->getLineHeight() + 3;
    const int weapon = playerP->getCurrentWeapon(cannon);
    // Reset first, so a cannon that has lost its weapon shows no icon left over from an earlier
    // frame.
    iconFrames[cannon] = -1;
    if (weapon == -1) {
        print(compose(cannon + 1, ". NO CANNON"), dx, 5);
        return;
    }
    // The mounted weapon is an index into the player's weapon list, checked against -1 just above.
    const Weapon* mounted = playerP->getWeaponsP()[weapon];
    print(compose(cannon + 1, ". ", mounted->getName()), dx, 5);
    iconFrames[cannon] = mounted->getIconFrame();
    const Cannon* gun = playerP->getCannon(cannon);
    print(compose("*", gun->getRotationSpeed() * 100 + 12), dx + 66, L + 3);
    print(gun->getEnableTargetting() ? compose("*", gun->getTargettingRangeScale())
                                     : compose("---"),
          dx + 134, L + 3);
}

// Three cases: a working shield shows a bar, its health and its recharge per minute; a shield that
// is down shows zeros; otherwise dashes. The recharge rate is frames per minute over frames per
// step, so 60 FPS and a step of 36 give 3600 / 36 = 100/MIN.
void Osd::layoutShield(int L)
{
    const int maximum = playerP->getShieldMaxHealth();
    if (playerP->isShieldEnable()) {
        const int health = playerP->getShieldHealth();
        bar(25, 50, health * 140 / maximum, 0, 200, 0);
        print(compose(health, "/", maximum), 168, 2 * L + 5);
        print(compose(display->getMaxFPS() * 60 / playerP->getShieldRechargeStep(), "/MIN"),
              292, 2 * L + 5);
    } else if (playerP->getShieldDown()) {
        print(compose("0/", maximum), 168, 2 * L + 5);
        print("0/MIN", 293, 2 * L + 5);
    } else {
        print("---/---", 168, 2 * L + 5);
        print("-/MIN", 292, 2 * L + 5);
    }
}

void Osd::drawRadar()
{
    if (!playerP->isRadarEnable()) {
        // A switched-off screen with its three grey marks.
        ZE_Util::rectangle(kRadarX, kRadarY, kRadarWidth, kRadarHeight, 6, 6, 6, true);
        ZE_Util::rectangle(735, 682, 2, 40, 160, 160, 160, true);
        ZE_Util::rectangle(735, 727, 2, 5, 160, 160, 160, true);
        ZE_Util::rectangle(953, 747, 2, 12, 160, 160, 160, true);
        return;
    }
    const float range = playerP->getRadarRange();
    // The map scales to the box and then divides by the range. A 4560-pixel map and range 1 give
    // 228 / 4560 = 0.05, so x = 1000 lands at 730 + 50 = 780.
    const float sx = static_cast<float>(kRadarWidth) / stageP->getMapWidth(1) / range;
    const float sy = static_cast<float>(kRadarHeight) / stageP->getMapHeight(1) / range;

    // The view frame is not clipped to the box.
    ZE_Util::rectangle(kRadarX + playerP->getScrollX() * sx, kRadarY + playerP->getScrollY() * sy,
                       display->getWidth() * sx, stageP->getMapHeight(1) * sy, 0, 200, 0, false);
    // The player's dot is drawn without the box test that blip applies.
    ZE_Util::pixel(kRadarX + playerP->getX() * sx, kRadarY + playerP->getY() * sy, 255, 255, 255);

    // Skips disabled craft, and any craft whose scaled position falls outside the box.
    auto blip = [&](const ZE_Bitmap* craft) {
        if (!craft->getEnable())
            return;
        const float px = kRadarX + craft->getX() * sx;
        const float py = kRadarY + craft->getY() * sy;
        if (px >= kRadarX && px <= kRadarX + kRadarWidth && py >= kRadarY &&
            py <= kRadarY + kRadarHeight)
            ZE_Util::pixel(px, py, 255, 255, 255);
    };
    // Every slot of each pool is visited; blip's enable test filters out unused ones.
    for (int i = 0; i < Player::kHunters; ++i)
        blip(playerP->getHuntersP()[i]);
    for (int i = 0; i < Player::kArmadillos; ++i)
        blip(playerP->getArmadillosP()[i]);
    for (int i = 0; i < Player::kBandits; ++i)
        blip(playerP->getBanditsP()[i]);
    for (int i = 0; i < Player::kCruisers; ++i)
        blip(playerP->getCruisersP()[i]);
}
