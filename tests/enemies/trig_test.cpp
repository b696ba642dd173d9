// The flyers' sine and cosine: correctly rounded, so every machine's build
// moves them alike.
#include "stage/trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

int64_t UnitsApart(double a, double b)
{
    int64_t x = 0;
    int64_t y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    if ((x < 0) != (y < 0)) return a == b ? 0 : INT64_MAX;
    return x > y ? x - y : y - x;
}

} // namespace

// Arguments where a C library's result is a unit off the correctly rounded
// one, which is worked out here to 80 digits.
TEST(Trig, HardCasesAreRoundedCorrectly)
{
    struct Case {
        double x;
        double sine;
        double cosine;
    };
    const Case cases[] = {
        {200.0, -0x1.bf20d2c67047fp-1, 0x1.f2e1536cad6e9p-2},
        {653.0, -0x1.be93c06942ae9p-2, 0x1.ccbeca8a684e0p-1},
        {-1999695.0, -0x1.a965b9480db29p-1, -0x1.1cec4673dc325p-1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sine(c.x), c.sine) << c.x;
        EXPECT_EQ(Cosine(c.x), c.cosine) << c.x;
    }
}

// Over every whole angle the game turns through and a sweep of fractions,
// never more than a unit from the C library's, and odd and even as they
// should be.
TEST(Trig, AgreesWithTheCLibraryWithinAUnit)
{
    for (int n = -100000; n <= 100000; n++) {
        const double x = n;
        ASSERT_LE(UnitsApart(Sine(x), std::sin(x)), 1) << n;
        ASSERT_LE(UnitsApart(Cosine(x), std::cos(x)), 1) << n;
        ASSERT_EQ(Sine(-x), -Sine(x)) << n;
        ASSERT_EQ(Cosine(-x), Cosine(x)) << n;
    }
    for (double x = -7.0; x <= 7.0; x += 0.001) {
        ASSERT_LE(UnitsApart(Sine(x), std::sin(x)), 1) << x;
        ASSERT_LE(UnitsApart(Cosine(x), std::cos(x)), 1) << x;
    }
    EXPECT_EQ(Sine(0.0), 0.0);
    EXPECT_EQ(Cosine(0.0), 1.0);
}
