/*
 * Reads a whole regular file into memory once, at construction, then hands out tokens from a
 * cursor over that string. word, integer and restOfLine all advance the same position, so the
 * order of calls decides what each one returns. A failed open or read leaves the reader closed
 * with no text, so every later read reports the end.
 */
#include "engine/ZE_TextReader.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ZE_TextReader::ZE_TextReader(const std::string& path)
{
    // Non-blocking, so that opening a named pipe returns at once; fstat then rejects it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info = {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        char buffer[65536];
        ssize_t got = 0;
        // Loops until read returns 0 at the end of the file or fails, and retries on EINTR. A 100
        // KB file takes one read of 65536 bytes, one of 34464, then one that returns 0.
        while ((got = ::read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
            if (got > 0)
                text.append(buffer, static_cast<size_t>(got));
        // Only a clean end of file counts as open; a read that fails part way discards what was
        // gathered.
        open = got == 0;
        if (!open)
            text.clear();
    }
    ::close(fd);
}

ZE_TextReader ZE_TextReader::fromText(std::string text)
{
    ZE_TextReader reader;
    reader.text = std::move(text);
    reader.open = true;
    return reader;
}

ZE_TextReader::Number ZE_TextReader::toInteger(const std::string& token, int& out)
{
    // strtol alone would accept "12abc" or leading blanks; demand digits to the end.
    std::string::size_type i = (!token.empty() && (token[0] == '-' || token[0] == '+')) ? 1 : 0;
    // An empty token, or a lone sign such as "-", has no digits and is not a number.
    if (i == token.size())
        return Number::NotANumber;
    for (; i < token.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(token[i])))
            return Number::NotANumber;
    errno = 0;
    const long value = std::strtol(token.c_str(), nullptr, 10);
    // A token of digits that is too long, such as "99999999999", is OutOfRange rather than
    // NotANumber; long may be wider than int, hence both checks.
    if (errno == ERANGE || value > INT_MAX || value < INT_MIN)
        return Number::OutOfRange;
    out = static_cast<int>(value);
    return Number::Valid;
}

void ZE_TextReader::skipBlanks()
{
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
        ++pos;
}

bool ZE_TextReader::word(std::string& out)
{
    skipBlanks();
    if (pos >= text.size())
        return false;
    const std::string::size_type start = pos;
    while (pos < text.size() && !std::isspace(static_cast<unsigned char>(text[pos])))
        ++pos;
    out.assign(text, start, pos - start);
    return true;
}

bool ZE_TextReader::integer(int& out)
{
    std::string token;
    return word(token) && toInteger(token, out) == Number::Valid;
}

std::string ZE_TextReader::restOfLine()
{
    std::string::size_type end = text.find('\n', pos);
    if (end == std::string::npos)
        end = text.size();
    std::string line(text, pos, end - pos);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // At the end of the text pos stays at the size, so a further call returns an empty line.
    pos = end < text.size() ? end + 1 : end;
    return line;
}
