#ifndef ENGINE_ZE_PLATFORM_H
#define ENGINE_ZE_PLATFORM_H

#include <string>

struct ALLEGRO_DISPLAY;

// The few things the game does differently in a web browser than on a desktop, all in one
// place; everything else is the same code on both.
namespace ZE_Platform {

#ifdef __EMSCRIPTEN__
constexpr bool kWeb = true;
#else
constexpr bool kWeb = false;
#endif

// Brings up what the settings need before they are read: in a browser, the page's storage,
// where config.cfg survives a reload, read back into the file system.
void start();
// Where config.cfg lives: the working directory, or the browser storage's directory.
std::string saveDirectory();
// After a file in that directory was written: in a browser, copied to the page's storage.
void keepSavedFiles();
// Before the display is made. WebGL copies the back buffer into a bitmap (which a fade
// does) only from a display with an alpha channel.
void prepareDisplay();
// Whether the display can take the whole screen by itself (a page cannot).
bool canGoFullscreen();
// Ends the process with its exit status. In a browser the game's loop runs on the page's
// event loop, which exit() alone does not end: there the page is told the game is over.
[[noreturn]] void end(int status);
// An error the player must see: a modal native box titled "Error" (returning when it is
// closed, at once without X), or a box on the page.
void showError(ALLEGRO_DISPLAY* display, const std::string& message);

}  // namespace ZE_Platform

#endif
