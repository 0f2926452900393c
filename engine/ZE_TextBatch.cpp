/*
 * Keeps a fixed pool of entries whose strings are reserved up front. add reuses the next entry's
 * string, clear only rewinds the count, and draw replays the entries font by font inside one
 * ZE_Hold.
 */
#include "engine/ZE_TextBatch.h"

#include "engine/ZE_Font.h"
#include "engine/ZE_Hold.h"
#include "engine/ZE_Util.h"

ZE_TextBatch::ZE_TextBatch(int capacity, std::size_t room) : entries(capacity)
{
    for (Entry& entry : entries)
        entry.text.reserve(room);
}

void ZE_TextBatch::add(ZE_Font* font, const std::string& text, int x, int y)
{
    add(font, text.c_str(), x, y);
}

void ZE_TextBatch::add(ZE_Font* font, const char* text, int x, int y)
{
    if (count >= static_cast<int>(entries.size()))
        return;
    Entry& entry = entries[count++];
    entry.font = font;
    entry.text.assign(text);
    entry.x = x;
    entry.y = y;
}

void ZE_TextBatch::draw() const
{
    ZE_Hold hold;
    for (int i = 0; i < count; ++i) {
        // Each font once, at its first text: that text and every later one in it.
        bool drawn = false;
        // Looks for the same font in an earlier entry. With fonts A, B, A, i = 2 finds A at k = 0
        // and is skipped, because i = 0 already drew both A texts.
        for (int k = 0; k < i && !drawn; ++k)
            drawn = entries[k].font == entries[i].font;
        if (drawn)
            continue;
        for (int j = i; j < count; ++j)
            if (entries[j].font == entries[i].font)
                ZE_Util::printText(entries[j].font->getFont(), entries[j].text, entries[j].x,
                                   entries[j].y, 255, 255, 255);
    }
}
