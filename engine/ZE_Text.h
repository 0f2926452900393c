#ifndef ENGINE_ZE_TEXT_H
#define ENGINE_ZE_TEXT_H

#include <cstddef>
#include <string>

// A text with numbers, built in one reused buffer: composing a line in a frame allocates
// nothing once the buffer has held the longest line. Numbers come out as a default-formatted
// stream writes them (integers in full, floating point as "%g"). The returned text is valid
// until the next compose.
class ZE_Text {
public:
    explicit ZE_Text(std::size_t capacity = 160);

    template <typename... Parts>
    const std::string& compose(const Parts&... parts)
    {
        text.clear();
        (add(parts), ...);
        return text;
    }

private:
    void add(const char* part);
    void add(const std::string& part);
    void add(char part);
    void add(int part);
    void add(unsigned part);
    void add(long part);
    void add(double part);

    std::string text;
};

#endif
