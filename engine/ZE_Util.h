#ifndef ENGINE_ZE_UTIL_H
#define ENGINE_ZE_UTIL_H

#include <string>

struct ALLEGRO_BITMAP;
struct ALLEGRO_DISPLAY;
struct ALLEGRO_FONT;

// Drawing, text, maths and file-name helpers shared by the whole game.
// Colour components are ints of which only the low 8 bits count.
namespace ZE_Util {

void clearColor(int r, int g, int b);
std::string cutExtension(std::string name);
void wait(float seconds);
void pixel(float x, float y, int r, int g, int b);
void loader(ALLEGRO_BITMAP* background, ALLEGRO_FONT* font, std::string text, int percent,
            int width, int height, int top, int r, int g, int b);
// Uniform-ish in 0..n inclusive; n must not be negative.
int random(int n);
float degrees(float radians);
float radians(float degrees);
// A fatal start-up error: one line on standard error, the error box, exit status 1.
// With a fatal handler set, the handler gets the message first; if it throws (the fuzz targets
// do, to go on with the next input), nothing is printed and the process lives on.
[[noreturn]] void fatalError(ALLEGRO_DISPLAY* display, const std::string& message);
// Ends with a fatal error unless `path` names a regular file: "<label> '<path>' not found!"
// when nothing is there, "... is not a regular file!" for anything else (a named pipe would
// block the loader for ever, a directory holds nothing to load).
void requireRegularFile(ALLEGRO_DISPLAY* display, const std::string& label,
                        const std::string& path);
using FatalHandler = void (*)(const std::string& message);
// One handler for the process, nullptr (the game's case) for none. Set it before any loading.
void setFatalHandler(FatalHandler handler);
void printText(ALLEGRO_FONT* font, const std::string& text, int x, int y, int r, int g, int b);
// The same for a text that is not a string yet: nothing is built for it.
void printText(ALLEGRO_FONT* font, const char* text, int x, int y, int r, int g, int b);
void rectangle(float x, float y, float w, float h, int r, int g, int b, bool filled);
void filledCircle(float x, float y, float radius, int r, int g, int b);

}  // namespace ZE_Util

#endif
