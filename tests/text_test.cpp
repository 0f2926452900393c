// ZE_Text builds the panel's and the shop's texts in place of a string stream: every part must
// come out as the stream wrote it, or the screens would change.
#include "engine/ZE_Text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

template <typename... Parts>
std::string streamed(const Parts&... parts)
{
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

TEST(Text, ComposesEveryPartAsADefaultStreamWould)
{
    ZE_Text text;
    const std::string name = "FLAME  CANNON";
    EXPECT_EQ(text.compose("SCORE ", 0), streamed("SCORE ", 0));
    EXPECT_EQ(text.compose("COINS ", -12345), streamed("COINS ", -12345));
    EXPECT_EQ(text.compose(2147483647), streamed(2147483647));
    EXPECT_EQ(text.compose(4000000000u), streamed(4000000000u));
    EXPECT_EQ(text.compose(1, ". ", name), streamed(1, ". ", name));
    EXPECT_EQ(text.compose('*', 'x'), streamed('*', 'x'));
    // Floats as the panel shows them: rotation, range scale, reload and radar figures.
    const float floats[] = {0.4f * 100 + 12, 0.48f * 100 + 12, 1.5f, 14 - 1200 / 100.0f,
                            1.1f, 0.1f, 123456.7f, 1234567.0f, 1e-5f, -0.0f, 9.0f};
    for (float f : floats)
        EXPECT_EQ(text.compose("*", f), streamed("*", f)) << f;
    EXPECT_EQ(text.compose("FPS: ", 59.999999), streamed("FPS: ", 59.999999));
}

TEST(Text, EachComposeStartsAfreshInTheSameBuffer)
{
    ZE_Text text(8);
    const std::string& first = text.compose("A LONG LINE THAT OUTGROWS THE FIRST ROOM ", 1);
    EXPECT_EQ(first, "A LONG LINE THAT OUTGROWS THE FIRST ROOM 1");
    const std::string& second = text.compose("SHORT");
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second, "SHORT");
}

}  // namespace
