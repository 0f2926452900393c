#ifndef ENGINE_ZE_TEXTBATCH_H
#define ENGINE_ZE_TEXTBATCH_H

#include <cstddef>
#include <string>
#include <vector>

class ZE_Font;

// The white texts of a screen, gathered while it is laid out and drawn together: font by font,
// each font's texts in one held run, so a screen of a hundred texts is a few batches rather
// than a hundred. Room for every text is made up front; a frame allocates nothing.
// Texts never overlap one another on the screens that use it, so the order between fonts
// does not show.
class ZE_TextBatch {
public:
    ZE_TextBatch(int capacity, std::size_t room);

    void clear() { count = 0; }
    // Beyond the capacity a text is dropped.
    void add(ZE_Font* font, const std::string& text, int x, int y);
    void add(ZE_Font* font, const char* text, int x, int y);
    void draw() const;

private:
    struct Entry {
        ZE_Font* font;
        std::string text;
        int x, y;
    };
    std::vector<Entry> entries;
    int count = 0;
};

#endif
