#ifndef ENGINE_ZE_TEXTREADER_H
#define ENGINE_ZE_TEXTREADER_H

#include <string>

// Whitespace-separated tokens of a small text file (".dat", ".map", "data.dat", the
// configuration), read whole at loading. Every read says whether it succeeded, so a loader can
// reject a malformed file instead of going on with garbage.
class ZE_TextReader {
public:
    // Opens only a regular file: a named pipe would block the start and a device may never
    // end, so either counts as a file that cannot be opened.
    explicit ZE_TextReader(const std::string& path);
    // The same reading over text already in memory (the fuzz targets and tests).
    static ZE_TextReader fromText(std::string text);

    enum class Number { Valid, OutOfRange, NotANumber };
    // A decimal integer with an optional sign and nothing else in it; OutOfRange when it is one
    // but does not fit an int (out is then untouched).
    static Number toInteger(const std::string& token, int& out);

    bool isOpen() const { return open; }
    // The next token; false at the end of the text.
    bool word(std::string& out);
    // The next token, which must be a Valid number.
    bool integer(int& out);
    // The rest of the current line verbatim (a trailing carriage return dropped), then moves
    // past its line break.
    std::string restOfLine();

private:
    ZE_TextReader() = default;
    void skipBlanks();

    bool open = false;
    std::string text;
    std::string::size_type pos = 0;
};

#endif
