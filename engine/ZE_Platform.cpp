#include "engine/ZE_Platform.h"

#include <allegro5/allegro.h>

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <allegro5/allegro_native_dialog.h>
#endif

namespace ZE_Platform {

#ifdef __EMSCRIPTEN__

namespace {
constexpr const char* kSaveDirectory = "/save/";
}  // namespace

void start()
{
    // The storage is read asynchronously; the game waits for it, yielding to the browser.
    EM_ASM({
        Module.saveLoaded = false;
        FS.mkdir('/save');
        FS.mount(IDBFS, {}, '/save');
        FS.syncfs(true, function(error) {
            if (error)
                console.warn('Saved settings could not be read: ' + error);
            Module.saveLoaded = true;
        });
    });
    while (!EM_ASM_INT({ return Module.saveLoaded ? 1 : 0; }))
        emscripten_sleep(10);
}

std::string saveDirectory() { return kSaveDirectory; }

void keepSavedFiles()
{
    EM_ASM({
        FS.syncfs(false, function(error) {
            if (error)
                console.warn('Settings could not be saved: ' + error);
        });
    });
}

void end(int status)
{
    // The page hears of the end first: exit() tells it only when nothing keeps the runtime
    // alive, and Allegro's own shutdown, which exit() runs, sleeps.
    EM_ASM({ if (Module.onExit) Module.onExit($0); }, status);
    emscripten_force_exit(status);
}

void prepareDisplay() { al_set_new_display_option(ALLEGRO_ALPHA_SIZE, 8, ALLEGRO_REQUIRE); }

bool canGoFullscreen() { return false; }

void showError(ALLEGRO_DISPLAY*, const std::string& message)
{
    // The page defines Module.showError; without it, the console still has the message.
    EM_ASM({
        const text = UTF8ToString($0);
        if (Module.showError)
            Module.showError(text);
        else
            console.error(text);
    }, message.c_str());
}

#else

void start() {}

std::string saveDirectory() { return ""; }

void keepSavedFiles() {}

void end(int status) { std::exit(status); }

void prepareDisplay() {}

bool canGoFullscreen() { return true; }

void showError(ALLEGRO_DISPLAY* display, const std::string& message)
{
    al_show_native_message_box(display, "Error", "", message.c_str(), nullptr,
                               ALLEGRO_MESSAGEBOX_ERROR);
}

#endif

}  // namespace ZE_Platform
