#include "engine/ZE_Game.h"

#include "engine/ZE.h"
#include "engine/ZE_Audio.h"
#include "engine/ZE_Display.h"
#include "engine/ZE_Font.h"
#include "engine/ZE_Keyboard.h"
#include "engine/ZE_Pads.h"
#include "engine/ZE_Platform.h"
#include "engine/ZE_TextReader.h"
#include "engine/ZE_Timer.h"
#include "engine/ZE_Util.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {
constexpr int kResolutions[4][2] = {{640, 480}, {800, 600}, {1024, 768}, {1152, 864}};
constexpr int kDefaultResolution = 2;
constexpr int kDesignWidth = 1024;
constexpr int kDesignHeight = 768;
}  // namespace

ZE_Game::ZE_Game(int resolution, bool fullscreen)
    : screenResolution(resolution), fullscreen(fullscreen)
{
    init();
}

ZE_Game::ZE_Game(int resolution, bool fullscreen, NoLibrary)
    : screenResolution(resolution), fullscreen(fullscreen)
{
}

void ZE_Game::init()
{
    if (!al_install_system(ALLEGRO_VERSION_INT, atexit))
        ZE_Util::fatalError(nullptr, "Failed to initialize allegro!");
    ZE_Platform::start();
    config();

    // A failing add-on shows up later as a file of its kind that cannot be loaded.
    al_install_keyboard();
    al_install_mouse();
    // Without a joystick driver the game runs on the keyboard alone.
    al_install_joystick();
    al_init_image_addon();
    al_init_font_addon();
    al_init_primitives_addon();
    al_init_acodec_addon();

    // Every screen is laid out for the design size; the configured resolution only sizes the
    // window (or the full-screen mode), and the display scales the picture to it.
    display = new ZE_Display(kDesignWidth, kDesignHeight, screenWidth, screenHeight, fullscreen);
    display->setMaxFPS(60);
    al_hide_mouse_cursor(display->getDisplay());
    audio = new ZE_Audio(display, 14, 1);
    keyboard = new ZE_Keyboard();
    keyboard->watchWindow(display->getDisplay());
    keyboard->watchPads(padRemap);
    font = new ZE_Font(ZE::dataPath() + "font.tga", display);
    timer = new ZE_Timer(1.0 / 60.0);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

void ZE_Game::config()
{
    const std::string path = ZE::configFile();
    const bool read = readConfig(path);
    // A page may go full screen only on the player's own click or key: in a browser the game
    // is windowed, whatever the settings say, and the page offers full screen itself.
    fullscreen = fullscreen && ZE_Platform::canGoFullscreen();
    if (!read) {
        // A file that exists but cannot be read (a directory, a pipe, a dangling link) is the
        // player's: never replace it.
        std::error_code error;
        if (std::filesystem::symlink_status(path, error).type() ==
                std::filesystem::file_type::not_found &&
            writeConfig(path))
            ZE_Platform::keepSavedFiles();
    }
    if (screenResolution < 0 || screenResolution > 3)
        screenResolution = kDefaultResolution;
    screenWidth = kResolutions[screenResolution][0];
    screenHeight = kResolutions[screenResolution][1];
}

bool ZE_Game::readConfig(std::string path)
{
    ZE_TextReader reader(path);
    if (!reader.isOpen())
        return false;
    if (!readSettings(reader))
        std::fprintf(stderr, "%s: a setting has a bad value; reading stopped there and the "
                             "settings after it keep their defaults\n", path.c_str());
    return true;
}

bool ZE_Game::readSettings(ZE_TextReader& reader)
{
    // Sections of a number in a range; one outside it keeps the default.
    struct NumberSection {
        const char* name;
        int* field;
        int low;
        int high;
    };
    const int lastKey = ALLEGRO_KEY_MAX - 1;
    const int lastButton = ZE_Gamepad::kButtons;
    int* pad = padRemap.button;
    const NumberSection keys[] = {
        {"[key_left]", &keyLeft, 1, lastKey},
        {"[key_right]", &keyRight, 1, lastKey},
        {"[key_up]", &keyUp, 1, lastKey},
        {"[key_down]", &keyDown, 1, lastKey},
        {"[key_fire1]", &keyFire1, 1, lastKey},
        {"[key_fire2]", &keyFire2, 1, lastKey},
        {"[key_fire3]", &keyFire3, 1, lastKey},
        {"[pad_fire1]", &pad[ZE_Gamepad::ROLE_FIRE1], 1, lastButton},
        {"[pad_fire2]", &pad[ZE_Gamepad::ROLE_FIRE2], 1, lastButton},
        {"[pad_fire3]", &pad[ZE_Gamepad::ROLE_FIRE3], 1, lastButton},
        {"[pad_start]", &pad[ZE_Gamepad::ROLE_START], 1, lastButton},
        {"[pad_back]", &pad[ZE_Gamepad::ROLE_BACK], 1, lastButton},
        {"[pad_dead_zone]", &padRemap.deadZone, 5, 95},
    };

    std::string token;
    std::string value;
    while (reader.word(token)) {
        const NumberSection* key = nullptr;
        for (const NumberSection& k : keys)
            if (token == k.name)
                key = &k;
        const bool resolution = token == "[screen_resolution]";
        const bool flag = token == "[fullscreen]" || token == "[debug]";
        if (!key && !resolution && !flag)
            continue;  // unknown tokens, values included, are skipped

        int number = 0;
        const ZE_TextReader::Number kind = reader.word(value)
                                               ? ZE_TextReader::toInteger(value, number)
                                               : ZE_TextReader::Number::NotANumber;
        if (kind == ZE_TextReader::Number::NotANumber)
            return false;
        // A number too large for an int is simply out of range, like any other.
        const bool valid = kind == ZE_TextReader::Number::Valid;
        if (flag) {
            if (!valid || (number != 0 && number != 1))
                return false;
            (token == "[debug]" ? debugEnabled : fullscreen) = number == 1;
        } else if (resolution) {
            screenResolution = (valid && number >= 0 && number <= 3) ? number : kDefaultResolution;
        } else if (valid && number >= key->low && number <= key->high) {
            *key->field = number;
        }
    }
    return true;
}

bool ZE_Game::writeConfig(std::string path)
{
    // Written beside the target and renamed over it, so a failed write leaves nothing half done.
    const std::string temporary = path + ".new";
    {
        std::ofstream file(temporary, std::ios::trunc);
        if (!file.is_open())
            return false;
        file << "[screen_resolution]\n" << screenResolution << "\n"
             << "[fullscreen]\n" << (fullscreen ? 1 : 0) << "\n"
             << "[key_left]\n" << keyLeft << "\n"
             << "[key_right]\n" << keyRight << "\n"
             << "[key_up]\n" << keyUp << "\n"
             << "[key_down]\n" << keyDown << "\n"
             << "[key_fire1]\n" << keyFire1 << "\n"
             << "[key_fire2]\n" << keyFire2 << "\n"
             << "[key_fire3]\n" << keyFire3;
        file.close();
        if (file.fail()) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

int ZE_Game::keysOf(ZE_Control control, int keys[2]) const
{
    switch (control) {
    case CONTROL_LEFT: keys[0] = keyLeft; return 1;
    case CONTROL_RIGHT: keys[0] = keyRight; return 1;
    case CONTROL_UP: keys[0] = keyUp; return 1;
    case CONTROL_DOWN: keys[0] = keyDown; return 1;
    case CONTROL_FIRE1: keys[0] = keyFire1; return 1;
    case CONTROL_FIRE2: keys[0] = keyFire2; return 1;
    case CONTROL_FIRE3: keys[0] = keyFire3; return 1;
    case CONTROL_CONFIRM:
        keys[0] = keyEnter;
        keys[1] = keySpace;
        return 2;
    case CONTROL_PAUSE: {
        // P pauses too, unless it is bound to a control of its own.
        keys[0] = keyPause;
        const int bound[] = {keyLeft, keyRight, keyUp, keyDown, keyFire1, keyFire2, keyFire3};
        for (int key : bound)
            if (key == keyP)
                return 1;
        keys[1] = keyP;
        return 2;
    }
    case CONTROL_BACK: keys[0] = keyEscape; return 1;
    default: return 0;
    }
}

bool ZE_Game::controlDown(ZE_Control control) const
{
    return readControl(control, false);
}

bool ZE_Game::controlHeld(ZE_Control control) const
{
    return readControl(control, true);
}

bool ZE_Game::readControl(ZE_Control control, bool held) const
{
    if (!keyboard)
        return false;
    int keys[2];
    const int n = keysOf(control, keys);
    for (int k = 0; k < n; ++k)
        if (held ? keyboard->keyPressed(keys[k]) : keyboard->keyDown(keys[k]))
            return true;
    const ZE_Pads& pads = keyboard->getPads();
    return held ? pads.held(control) : pads.down(control);
}

void ZE_Game::getStartTime()
{
    startTime = al_get_time();
}

void ZE_Game::drawToDisplay()
{
    al_flip_display();
}

void ZE_Game::waitFPS()
{
    if (pacing) {
        const double target = 1.0 / display->getMaxFPS();
        const double elapsed = al_get_time() - startTime;
        if (elapsed < target)
            al_rest(target - elapsed);
    }
    const double frame = al_get_time() - startTime;
    fps = frame > 0.0 ? 1.0 / frame : 0.0;
}

void ZE_Game::toggleDebug()
{
    if (debugEnabled)
        debugMode = !debugMode;
}
