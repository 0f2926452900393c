// The screens around the fighting: the maker's intro, the main menu, the prologue, the game
// over and the epilogue.
#include "game/Game.h"

#include "engine/ZE.h"
#include "engine/ZE_Bitmap.h"
#include "engine/ZE_Display.h"
#include "engine/ZE_Font.h"
#include "engine/ZE_Keyboard.h"
#include "engine/ZE_Sample.h"
#include "engine/ZE_Sprite.h"
#include "engine/ZE_Timer.h"
#include "engine/ZE_Util.h"
#include "game/Stage.h"

namespace {
// Where the menu column and its first entry are drawn; each later entry is one font line lower.
constexpr int kMenuX = 740;
constexpr int kMenuY0 = 540;
// Indices into samples: the cursor click and the menu music.
constexpr int kClick = 10;
constexpr int kMenuMusic = 11;

const char* const kMainEntries[4] = {"  GAME SETUP   >>", "  GAME OPTIONS >>",
                                     "  GAME START     ", "  GAME EXIT      "};

const char* const kPrologue[4] = {
    "\"WHOEVER HOLDS THE MELANGE HOLDS THE SKY.",
    "THEY WILL COME FOR IT FROM EVERY SIDE, WAVE",
    "AFTER WAVE, UNTIL THE DUNES REMEMBER ONLY",
    "THE TWO GUNS THAT NEVER STOPPED TURNING.\"",
};
const char* const kAttribution =
    "                                           - SONG OF THE DUNE WARDENS";
}  // namespace

// Centres horizontally: a 1024-pixel screen and a 200-pixel text give x = (1024 - 200) / 2 = 412.
void Game::printCentred(ZE_Font* withFont, const std::string& text, int y)
{
    const int x = (display->getWidth() - withFont->getTextWidth(text)) / 2;
    ZE_Util::printText(withFont->getFont(), text, x, y, 255, 255, 255);
}

void Game::gameIntro()
{
    // Centred on both axes, with the line height taken off so the text's middle sits at the
    // screen's middle.
    printCentred(font, "Quillmoth presents...", (display->getHeight() - font->getLineHeight()) / 2);
    // Ends on any key or once the timer count passes 200; the timer is stopped because the menu
    // does not use it.
    if (generalKey() || timer->getCount() > 200) {
        state = STATE_MENU;
        timer->stop();
        fadeOut();
    }
}

void Game::gameMenu()
{
    const int lineHeight = fontMenu->getLineHeight();
    menuBitmap->draw();
    cursorSprite->setX(static_cast<float>(kMenuX));
    // The cursor follows the selected entry: with a 20-pixel line, entry 2 is at 540 + 40 = 580.
    cursorSprite->setY(static_cast<float>(kMenuY0 + menuCursor * lineHeight));
    cursorSprite->run();
    cursorSprite->draw();
    // Restarted whenever it has finished, so the music loops for as long as the menu shows.
    if (!samples[kMenuMusic]->isPlaying())
        samples[kMenuMusic]->play();
    ZE_Util::printText(fontTiny->getFont(), "V." + ZE::version(), 970, 750, 255, 255, 255);

    ALLEGRO_FONT* menu = fontMenu->getFont();
    if (menuPage == 0) {
        ZE_Util::printText(menu, "MAIN MENU:       ", kMenuX, kMenuY0 - 2 * lineHeight, 255, 255,
                           255);
        for (int k = 0; k < 4; ++k)
            ZE_Util::printText(menu, kMainEntries[k], kMenuX, kMenuY0 + k * lineHeight, 255, 255,
                               255);
        // The click sounds even when the cursor is already at the top or bottom; the cursor stays
        // within entries 0 to 3.
        if (controlDown(CONTROL_UP)) {
            samples[kClick]->play();
            if (menuCursor > 0)
                --menuCursor;
        }
        if (controlDown(CONTROL_DOWN)) {
            samples[kClick]->play();
            if (menuCursor < 3)
                ++menuCursor;
        }
        // Only setup and options open a page, each starting with its cursor on its single entry.
        if (controlDown(CONTROL_RIGHT)) {
            samples[kClick]->play();
            if (menuCursor == 0) {
                menuPage = 1;
                menuCursor = 0;
            } else if (menuCursor == 1) {
                menuPage = 2;
                menuCursor = 0;
            }
        }
        // Confirming acts only on start and exit; on setup or options it does nothing, because
        // those open with right.
        if (generalKey()) {
            if (menuCursor == 2) {
                state = STATE_START;
                fadeOut();
            } else if (menuCursor == 3) {
                state = STATE_EXIT;
                fadeOut();
            }
        }
        return;
    }
    // The setup and options pages hold only the way back: settings come from config.cfg.
    ZE_Util::printText(menu, menuPage == 1 ? "SETUP MENU:      " : "OPTIONS MENU:    ", kMenuX,
                       kMenuY0 - 2 * lineHeight, 255, 255, 255);
    ZE_Util::printText(menu, "  BACK <<        ", kMenuX, kMenuY0, 255, 255, 255);
    // Back always lands on the main page's first entry, whichever page was left.
    if (controlDown(CONTROL_LEFT)) {
        menuPage = 0;
        menuCursor = 0;
    }
}

void Game::gamePrologue()
{
    const int lineHeight = fontMenu->getLineHeight();
    // The text starts a third of the way down the main layer, less one line.
    const int y0 = (stages[0]->getMapHeight(1) - lineHeight) / 3;
    for (int k = 0; k < 4; ++k)
        printCentred(fontMenu, kPrologue[k], y0 + k * lineHeight);
    // Five lines below the start, leaving one blank line between the verse and its attribution.
    printCentred(fontMenu, kAttribution, y0 + 5 * lineHeight);
    if (generalKey()) {
        // The keyboard is cleared so that the key which ended the prologue is not seen again by
        // the next state. The timer is started for the stage that follows.
        keyboard->clearKeys();
        state = STATE_START_STAGE;
        timer->start();
        fadeOut();
    }
}

void Game::gameOver()
{
    const int lineHeight = fontMenu->getLineHeight();
    printCentred(fontMenu, "GAME OVER", (stages[0]->getMapHeight(1) - lineHeight) / 2);
    // Like the intro, this ends on any key or once the count passes 200. The timer must have been
    // started by whoever entered this state.
    if (generalKey() || timer->getCount() > 200) {
        timer->stop();
        state = STATE_MENU;
        fadeOut();
    }
}

void Game::gameEpilogue()
{
    const int lineHeight = fontMenu->getLineHeight();
    // Four lines above the centre, so the block of lines sits about the middle; the line after the
    // title stays blank.
    const int y0 = (stages[0]->getMapHeight(1) - lineHeight) / 2 - 4 * lineHeight;
    printCentred(fontMenu, "CONGRATULATION!!!", y0);
    printCentred(fontMenu, compose("SCORE ", score), y0 + 2 * lineHeight);
    printCentred(fontMenu, compose("FINAL BONUS ", coins, " * 10 = ", coins * 10),
                 y0 + 3 * lineHeight);
    // The total is shown from score and coins without changing either, so drawing it every frame
    // never adds the bonus twice. With 7 coins and a score of 1200, the screen shows 70 and 1270.
    printCentred(fontMenu, compose("FINAL SCORE ", coins * 10 + score), y0 + 4 * lineHeight);
    if (generalKey() || timer->getCount() > 500) {
        // The bonus is added only once, on leaving. The timer is restarted for the game over
        // screen's timeout.
        score += coins * 10;
        timer->stop();
        state = STATE_GAME_OVER;
        timer->start();
        fadeOut();
    }
}
