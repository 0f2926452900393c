// Start-up: every picture, sheet, font, stage and sound is loaded here, behind the loading
// screen, and the world is built and wired. Nothing is loaded later.
#include "game/Game.h"

#include "combat/Armadillo.h"
#include "combat/Bandit.h"
#include "combat/Cruiser.h"
#include "combat/Enemy.h"
#include "combat/Hunter.h"
#include "combat/Player.h"
#include "engine/ZE.h"
#include "engine/ZE_Bitmap.h"
#include "engine/ZE_Display.h"
#include "engine/ZE_Font.h"
#include "engine/ZE_Sample.h"
#include "engine/ZE_Sprite.h"
#include "engine/ZE_Util.h"
#include "game/Osd.h"
#include "game/Stage.h"

namespace {
// Builds a pool of one craft type in which only pool[0] is built from the picture path, with no
// source craft. Every later craft gets an empty path and pool[0] as its source. pool[0] is built
// whatever count is, so the array must have room for at least one craft.
template <typename Craft>
void buildPool(Craft** pool, int count, const std::string& path, ZE_Display* display,
               ZE_Sprite* particles, ZE_Sprite* cannons, ZE_Sprite* shields, ZE_Sprite* lights)
{
    // Only the first craft reads its files; the others share its pictures and description.
    pool[0] = new Craft(path, display, particles, cannons, shields, lights, nullptr);
    for (int i = 1; i < count; ++i)
        pool[i] = new Craft("", display, particles, cannons, shields, lights, pool[0]);
}

}  // namespace

// Redraws the loading screen with the loader picture, the plain font, the text and the percentage.
// It reads loaderBitmap, so it can only be called until initGame deletes that picture.
void Game::showLoading(const std::string& text, int percent)
{
    ZE_Util::loader(loaderBitmap->getBitmap(), font->getFont(), text, percent, display->getWidth(),
                    20, 1, 255, 255, 255);
}

// The order of the steps matters. The loader picture comes first so progress can be shown. The
// sample slots are filled before the Player is built with the samples array. The shared sheets are
// made before the craft that use them. The pools are built before they are copied into enemies,
// and enemies is filled before the wiring loops run over it.
void Game::initGame()
{
    const std::string data = ZE::dataPath();
    const std::string objects = ZE::objectPath();
    // Every sheet is built with the same constructor arguments; only the file path differs from
    // one sheet to the next.
    auto sheet = [&](const std::string& path) {
        return new ZE_Sprite(path, display, 0, 0, nullptr, 1);
    };

    int percent = 0;
    // Loaded before anything else because every showLoading call below draws it.
    loaderBitmap = new ZE_Bitmap(data + "loader.png", display, nullptr);
    showLoading("Loading stages ...", percent);

    menuBitmap = new ZE_Bitmap(data + "menu.png", display, nullptr);
    stageMapSprite = sheet(objects + "stagemap.png");
    cursorSprite = sheet(objects + "cursor.png");
    iconsSprite = sheet(objects + "icons.png");
    shopBitmap = new ZE_Bitmap(data + "shop.png", display, nullptr);
    osd = new Osd(data + "osd.png", display, iconsSprite);

    // Each stage adds 6 to the bar. The music, the sounds and the objects then add 14, 6 and 8
    // more.
    for (int i = 0; i < kStages; ++i) {
        stages[i] = new Stage(ZE::stagePath(i), display);
        percent += 6;
        showLoading("Loading stages ...", percent);
    }

    showLoading("Loading musics ...", percent);
    // Slot 11 holds the menu music and slot 10 the menu sound. Slots 0 to 8 hold the cannon and
    // hit sounds loaded below.
    samples[11] = new ZE_Sample(ZE::musicPath() + "menu.ogg", audio, nullptr);
    percent += 14;
    showLoading("Loading musics ...", percent);

    showLoading("Loading sounds ...", percent);
    const std::string sounds = ZE::soundPath();
    // cannon0.ogg through cannon6.ogg fill sample slots 0 to 6, in file-number order.
    for (int i = 0; i <= 6; ++i)
        samples[i] = new ZE_Sample(sounds + "cannon" + std::to_string(i) + ".ogg", audio, nullptr);
    samples[7] = new ZE_Sample(sounds + "metal_hit.ogg", audio, nullptr);
    samples[8] = new ZE_Sample(sounds + "shield_hit.ogg", audio, nullptr);
    samples[10] = new ZE_Sample(sounds + "menu.ogg", audio, nullptr);
    percent += 6;
    showLoading("Loading sounds ...", percent);

    showLoading("Loading objects ...", percent);
    fontMenu = new ZE_Font(data + "font_menu.png", display);
    fontTiny = new ZE_Font(data + "font_tiny.png", display);
    particlesSprite = sheet(objects + "particles.png");
    cannonsSprite = sheet(objects + "cannons.png");
    // Three shield sizes are used: the player's base takes the big one, cruisers the medium one,
    // and hunters, armadillos and bandits the little one.
    shieldsBigSprite = sheet(objects + "shields_big.png");
    shieldsMediumSprite = sheet(objects + "shields_medium.png");
    shieldsLittleSprite = sheet(objects + "shields_little.png");
    lightsSprite = sheet(objects + "lights.png");
    playerCannonSprite = sheet(objects + "player/cannon.png");
    player = new Player(objects + "player/base.png", display, this, particlesSprite,
                        playerCannonSprite, shieldsBigSprite, lightsSprite, samples);
    const std::string enemyPath = objects + "enemies/";
    buildPool(hunters, kHunters, enemyPath + "hunter.png", display, particlesSprite, cannonsSprite,
              shieldsLittleSprite, lightsSprite);
    buildPool(armadillos, kArmadillos, enemyPath + "armadillo.png", display, particlesSprite,
              cannonsSprite, shieldsLittleSprite, lightsSprite);
    buildPool(bandits, kBandits, enemyPath + "bandit.png", display, particlesSprite, cannonsSprite,
              shieldsLittleSprite, lightsSprite);
    buildPool(cruisers, kCruisers, enemyPath + "cruiser.png", display, particlesSprite,
              cannonsSprite, shieldsMediumSprite, lightsSprite);
    // The pools are laid end to end in enemies as Hunter, Armadillo, Bandit, Cruiser. setUpWave
    // walks enemies with the pool sizes in this same order, so the two must change together.
    int k = 0;
    for (Hunter* craft : hunters)
        enemies[k++] = craft;
    for (Armadillo* craft : armadillos)
        enemies[k++] = craft;
    for (Bandit* craft : bandits)
        enemies[k++] = craft;
    for (Cruiser* craft : cruisers)
        enemies[k++] = craft;
    percent += 8;
    showLoading("Loading objects ...", percent);
    showLoading("Loading objects ...", percent);

    if (pacing)
        ZE_Util::wait(0.1f);
    // After this the loader picture is gone, so showLoading must not be called again.
    loaderBitmap->destroyPicture();
    delete loaderBitmap;
    loaderBitmap = nullptr;

    coins = 0;
    currentStage = 0;
    currentWave = 0;
    highestStage = 0;
    remainingEnemies = 0;
    menuPage = 0;
    menuCursor = 0;

    // The player and the OSD keep the addresses of Game's score, remainingEnemies and coins. They
    // read and change these counters in place, so Game has to outlive them.
    player->setScoreP(&score);
    player->setRemainingEnemiesP(&remainingEnemies);
    player->setHuntersP(hunters);
    player->setArmadillosP(armadillos);
    player->setBanditsP(bandits);
    player->setCruisersP(cruisers);
    for (Enemy* enemy : enemies) {
        enemy->setPlayerP(player);
        enemy->setSamplesP(samples);
    }
    // Called only after currentStage is set to 0, so the scroll pointers point at the first stage.
    updateStagePointers();

    cursorSprite->startAnimation(0, 6, 7);
    osd->setX(0);
    osd->setY(672);
    osd->setPlayerP(player);
    osd->setScoreP(&score);
    osd->setCoinsP(&coins);
    fadeOut();
}

// Gives the OSD, the player and every enemy the current stage and its scroll fields. It must run
// after every change of currentStage, or they keep following the old stage. currentStage must be
// below kStages here.
void Game::updateStagePointers()
{
    Stage* stage = stages[currentStage];
    osd->setStageP(stage);
    player->setScrollXYP(stage->getScrollXP(), stage->getScrollYP());
    for (Enemy* enemy : enemies)
        enemy->setScrollXYP(stage->getScrollXP(), stage->getScrollYP());
}

// Centres the view across the stage's layer-1 map and puts it at the top. With integer division, a
// 2048-wide map on a 1024-wide display scrolls to x 512.
void Game::resetScroll()
{
    Stage* stage = stages[currentStage];
    stage->setScrollX(static_cast<float>((stage->getMapWidth(1) - display->getWidth()) / 2));
    stage->setScrollY(0);
}
