/*
 * Tests ZE_TextReader's integer parsing, its token reading from a file and from memory, and its
 * refusal to open anything but a regular file. FatalHandlerTest puts in a handler that throws, so
 * that malformed sprite, map and wave texts can be caught and their messages compared. The death
 * test checks the exit status and message when no such handler is in place.
 */
#include "engine/ZE_Map.h"
#include "engine/ZE_Sprite.h"
#include "engine/ZE_TextReader.h"
#include "engine/ZE_Util.h"
#include "game/Stage.h"

#include "world_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using Number = ZE_TextReader::Number;

TEST(TextReader, NumbersAreWholeDecimalTokensWithinAnInt)
{
    struct Case {
        const char* token;
        Number kind;
        int value;  // when Valid
    };
    // Only an optional sign followed by decimal digits, within int range, is Valid. Every other
    // token leaves out untouched at 42. The minimum is written as -2147483647 - 1 because
    // 2147483648 alone does not fit in an int literal.
    const Case cases[] = {
        {"0", Number::Valid, 0},
        {"+17", Number::Valid, 17},
        {"-2147483648", Number::Valid, -2147483647 - 1},
        {"2147483647", Number::Valid, 2147483647},
        {"2147483648", Number::OutOfRange, 0},
        {"-2147483649", Number::OutOfRange, 0},
        {"99999999999999999999999", Number::OutOfRange, 0},
        {"", Number::NotANumber, 0},
        {"-", Number::NotANumber, 0},
        {"12abc", Number::NotANumber, 0},
        {"1.5", Number::NotANumber, 0},
        {"0x10", Number::NotANumber, 0},
        {"--1", Number::NotANumber, 0},
    };
    for (const Case& c : cases) {
        int out = 42;
        EXPECT_EQ(ZE_TextReader::toInteger(c.token, out), c.kind) << "'" << c.token << "'";
        EXPECT_EQ(out, c.kind == Number::Valid ? c.value : 42) << "'" << c.token << "'";
    }
}

TEST(TextReader, ReadsTheSameFromMemoryAsFromAFile)
{
    // Both readers treat \r\n like any other whitespace between tokens. restOfLine returns what
    // follows the last token up to the line end, keeping the leading tab but not the \r.
    const std::string text = "12 rows\r\n  -3\tname with blanks\r\nlast";
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("t.dat"), text);
    ZE_TextReader fromFile(dir.file("t.dat"));
    ZE_TextReader fromText = ZE_TextReader::fromText(text);
    for (ZE_TextReader* reader : {&fromFile, &fromText}) {
        ASSERT_TRUE(reader->isOpen());
        int n = 0;
        std::string word;
        EXPECT_TRUE(reader->integer(n));
        EXPECT_EQ(n, 12);
        EXPECT_TRUE(reader->word(word));
        EXPECT_EQ(word, "rows");
        EXPECT_TRUE(reader->integer(n));
        EXPECT_EQ(n, -3);
        EXPECT_EQ(reader->restOfLine(), "\tname with blanks");
        // The failed integer still uses up 'last', so the next word finds the end of the text.
        EXPECT_FALSE(reader->integer(n)) << "'last' is no number";
        EXPECT_FALSE(reader->word(word)) << "the end";
    }
}

TEST(TextReader, OpensOnlyRegularFiles)
{
    testsupport::TempDir dir;
    // A pipe, a directory, a missing path and a device file all fail to open. The pipe case also
    // checks that opening does not block.
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0644), 0);
    ASSERT_EQ(mkdir(dir.file("folder").c_str(), 0755), 0);
    // Returns at once for the pipe (a blocking open would hang the test here).
    for (const std::string& path : {dir.file("pipe"), dir.file("folder"), dir.file("absent"),
                                    std::string("/dev/zero")})
        EXPECT_FALSE(ZE_TextReader(path).isOpen()) << path;
}

namespace {

struct Caught {
    std::string message;
};

void throwCaught(const std::string& message)
{
    throw Caught{message};
}

// Every reader's fatal error, as the fuzz targets see it: a handler that throws.
class FatalHandlerTest : public ::testing::Test {
protected:
    // A throwing handler lets a fatal error come back to the test as an exception. TearDown
    // restores testsupport::endWithoutErrorBox so later tests do not throw.
    void SetUp() override { ZE_Util::setFatalHandler(throwCaught); }
    void TearDown() override { ZE_Util::setFatalHandler(testsupport::endWithoutErrorBox); }

    template <typename Read>
    std::string messageOf(const std::string& text, Read read)
    {
        ZE_TextReader reader = ZE_TextReader::fromText(text);
        try {
            read(reader);
        } catch (const Caught& caught) {
            return caught.message;
        }
        return "";
    }
};

}  // namespace

TEST_F(FatalHandlerTest, MalformedTextsReachTheHandlerWithTheirMessage)
{
    // Each of the three readers rejects its text, and the message names the path it was given
    // rather than anything in the text.
    EXPECT_EQ(messageOf("2 rows 0 columns 8 w 8 h",
                        [](ZE_TextReader& r) { ZE_Sprite::readLayout(r, "a.dat", nullptr); }),
              "File 'a.dat' is malformed!");
    EXPECT_EQ(messageOf("1 r 1 c 8 w 8 h 1 r 1 c 1 t grid 1",
                        [](ZE_TextReader& r) { ZE_Map::readGrid(r, "b.map", nullptr); }),
              "File 'b.map' is malformed!");
    EXPECT_EQ(messageOf("4 10 3 Name",
                        [](ZE_TextReader& r) { Stage::readWaveTable(r, "data.dat", nullptr); }),
              "File 'data.dat' is malformed!");
}

TEST_F(FatalHandlerTest, WellFormedTextsAreReadWithoutAnyPicture)
{
    // The throwing handler is still installed here, so reaching the checks proves no fatal error
    // was raised. The word after each number is skipped, and grid cells are read row by row into
    // one flat vector.
    ZE_TextReader sheet = ZE_TextReader::fromText("2 rows\n8 columns\n40 width\n30 height\n");
    const ZE_Sprite::Layout l = ZE_Sprite::readLayout(sheet, "s.dat", nullptr);
    EXPECT_EQ(l.rows, 2);
    EXPECT_EQ(l.columns, 8);
    EXPECT_EQ(l.width, 40);
    EXPECT_EQ(l.height, 30);

    ZE_TextReader map = ZE_TextReader::fromText("2 r 2 c 16 w 8 h 1 r 3 c 3 t grid\n0 1\n2 0\n");
    const ZE_Map::Grid g = ZE_Map::readGrid(map, "m.map", nullptr);
    EXPECT_EQ(g.cells, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(g.tileWidth, 16);
    EXPECT_EQ(g.tileHeight, 8);
    EXPECT_EQ(g.totalTiles, 3);
}

TEST(FatalHandlerDeath, WithoutAHandlerTheGameEndsWithOneLineAndStatusOne)
{
    // The threadsafe style re-runs the test binary for the child process. With no throwing handler
    // installed, the malformed layout has to exit with status 1 and print the message.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            world::childDirectory();  // Allegro up, no X: the error box returns at once
            ZE_TextReader reader = ZE_TextReader::fromText("x");
            ZE_Sprite::readLayout(reader, "c.dat", nullptr);
        },
        ::testing::ExitedWithCode(1), "File 'c.dat' is malformed!");
}
