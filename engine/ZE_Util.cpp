/*
 * Thin wrappers over Allegro drawing, text and timing that take integer colour components and map
 * them to an opaque colour, plus the fatal-error path. A fatal error goes first to the optional
 * process-wide handler, then to standard error, the platform's error box and the exit.
 */
#include "engine/ZE_Util.h"

#include "engine/ZE_Platform.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {
constexpr double kPi = 3.141592653589793;

ZE_Util::FatalHandler fatalHandler = nullptr;

// The casts keep only the low 8 bits, so 256 draws as 0 and 300 as 44.
ALLEGRO_COLOR opaque(int r, int g, int b)
{
    return al_map_rgb(static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                      static_cast<unsigned char>(b));
}
}  // namespace

namespace ZE_Util {

void clearColor(int r, int g, int b)
{
    al_clear_to_color(opaque(r, g, b));
}

std::string cutExtension(std::string name)
{
    // rfind finds the last dot only: "maps/a.b.dat" gives "maps/a.b".
    const std::string::size_type dot = name.rfind('.');
    if (dot == std::string::npos)
        return name;
    return name.substr(0, dot);
}

void wait(float seconds)
{
    al_rest(seconds);
}

void pixel(float x, float y, int r, int g, int b)
{
    al_draw_pixel(x, y, opaque(r, g, b));
}

void loader(ALLEGRO_BITMAP* background, ALLEGRO_FONT* font, std::string text, int percent,
            int width, int height, int top, int r, int g, int b)
{
    // The bar's width as a share of the given width, truncated by integer division: 50 percent of
    // 640 gives 320.
    const int filled = (percent * width) / 100;
    if (background)
        al_draw_bitmap(background, 0, 0, 0);
    else
        clearColor(0, 0, 0);
    rectangle(1, top + 1, width - 1, height - top - 1, r, g, b, false);
    rectangle(2, top + 2, filled - 4, height - 5, r, g, b, true);
    printText(font, text, 0, height + 5, 255, 255, 255);
    // Flips the display here, so each call shows a finished frame.
    al_flip_display();
}

int random(int n)
{
    // random(3) yields one of 0, 1, 2 or 3.
    return std::rand() % (n + 1);
}

float degrees(float radians)
{
    return static_cast<float>(radians * 180.0 / kPi);
}

float radians(float degrees)
{
    return static_cast<float>(degrees * kPi / 180.0);
}

void setFatalHandler(FatalHandler handler)
{
    fatalHandler = handler;
}

void fatalError(ALLEGRO_DISPLAY* display, const std::string& message)
{
    if (fatalHandler)
        fatalHandler(message);
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    ZE_Platform::showError(display, message);
    ZE_Platform::end(1);
}

void requireRegularFile(ALLEGRO_DISPLAY* display, const std::string& label,
                        const std::string& path)
{
    // The error_code form never throws. A path that cannot be examined yields a status that does
    // not count as existing, so it is reported as not found.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        fatalError(display, label + " '" + path + "' not found!");
    if (!std::filesystem::is_regular_file(status))
        fatalError(display, label + " '" + path + "' is not a regular file!");
}

void printText(ALLEGRO_FONT* font, const std::string& text, int x, int y, int r, int g, int b)
{
    printText(font, text.c_str(), x, y, r, g, b);
}

void printText(ALLEGRO_FONT* font, const char* text, int x, int y, int r, int g, int b)
{
    // Left-aligned, with (x, y) at the top left of the text.
    al_draw_text(font, opaque(r, g, b), static_cast<float>(x), static_cast<float>(y),
                 ALLEGRO_ALIGN_LEFT, text);
}

void rectangle(float x, float y, float w, float h, int r, int g, int b, bool filled)
{
    // The corners are (x, y) and (x + w, y + h); the outline is one pixel thick.
    if (filled)
        al_draw_filled_rectangle(x, y, x + w, y + h, opaque(r, g, b));
    else
        al_draw_rectangle(x, y, x + w, y + h, opaque(r, g, b), 1.0f);
}

void filledCircle(float x, float y, float radius, int r, int g, int b)
{
    al_draw_filled_circle(x, y, radius, opaque(r, g, b));
}

}  // namespace ZE_Util
