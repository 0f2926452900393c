#include "engine/ZE_Game.h"

#include "engine/ZE.h"
#include "engine/ZE_Audio.h"
#include "engine/ZE_Display.h"
#include "engine/ZE_Font.h"
#include "engine/ZE_Keyboard.h"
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

bool validKeyCode(int code)
{
    return code >= 1 && code < ALLEGRO_KEY_MAX;
}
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
    config();

    // A failing add-on shows up later as a file of its kind that cannot be loaded.
    al_install_keyboard();
    al_install_mouse();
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
    font = new ZE_Font(ZE::dataPath() + "font.tga", display);
    timer = new ZE_Timer(1.0 / 60.0);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

void ZE_Game::config()
{
    const std::string path = ZE::configFile();
    if (!readConfig(path)) {
        // A file that exists but cannot be read (a directory, a pipe, a dangling link) is the
        // player's: never replace it.
        std::error_code error;
        if (std::filesystem::symlink_status(path, error).type() ==
            std::filesystem::file_type::not_found)
            writeConfig(path);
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
    struct KeySection {
        const char* name;
        int* field;
    };
    const KeySection keys[] = {
        {"[key_left]", &keyLeft},   {"[key_right]", &keyRight}, {"[key_up]", &keyUp},
        {"[key_down]", &keyDown},   {"[key_fire1]", &keyFire1}, {"[key_fire2]", &keyFire2},
        {"[key_fire3]", &keyFire3},
    };

    std::string token;
    std::string value;
    while (reader.word(token)) {
        int* key = nullptr;
        for (const KeySection& k : keys)
            if (token == k.name)
                key = k.field;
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
        } else if (valid && validKeyCode(number)) {
            *key = number;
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
