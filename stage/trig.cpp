// The angle is brought into [-pi/4, pi/4] by subtracting the nearest
// multiple k of pi/2, then the Taylor series of that remainder is summed.
// Every step keeps a value as an unevaluated sum hi + lo of two doubles,
// about 106 bits, through error-free sums and products (Dekker's split, not
// a fused multiply-add, which not every machine has).
#include "stage/trig.h"

#include <cmath>

namespace {

struct Wide {
    double hi;
    double lo;
};

Wide Sum(double a, double b)
{
    const double s = a + b;
    const double bPart = s - a;
    return {s, (a - (s - bPart)) + (b - bPart)};
}

Wide Renormal(double hi, double lo)
{
    const double s = hi + lo;
    return {s, lo - (s - hi)};
}

Wide Add(Wide a, Wide b)
{
    const Wide s = Sum(a.hi, b.hi);
    return Renormal(s.hi, s.lo + a.lo + b.lo);
}

// Splits a into two halves of 26 bits each, whose products are exact.
Wide Split(double a)
{
    constexpr double Splitter = 134217729.0; // 2^27 + 1
    const double c = Splitter * a;
    const double hi = c - (c - a);
    return {hi, a - hi};
}

Wide Product(double a, double b)
{
    const double p = a * b;
    const Wide x = Split(a);
    const Wide y = Split(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

Wide Multiply(Wide a, Wide b)
{
    const Wide p = Product(a.hi, b.hi);
    return Renormal(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// pi/2 in pieces of 27 significant bits: k times a piece is exact for every
// k below 2^26, which covers every angle the game turns through.
constexpr double HalfPi[] = {0x1.921fb54p+0, 0x1.10b461p-30, 0x1.a62633p-58,
                             0x1.45c06ep-86, 0x1.cd129p-115, 0x1.2704450p-142};
constexpr double TwoOverPi = 0x1.45f306dc9c883p-1;

// 1/n! for n = 0 .. 29, as hi and lo.
constexpr Wide InverseFactorial[] = {
    {1.0, 0.0},
    {1.0, 0.0},
    {0x1.0p-1, 0.0},
    {0x1.5555555555555p-3, 0x1.5555555555555p-57},
    {0x1.5555555555555p-5, 0x1.5555555555555p-59},
    {0x1.1111111111111p-7, 0x1.1111111111111p-63},
    {0x1.6c16c16c16c17p-10, -0x1.f49f49f49f49fp-65},
    {0x1.a01a01a01a01ap-13, 0x1.a01a01a01a01ap-73},
    {0x1.a01a01a01a01ap-16, 0x1.a01a01a01a01ap-76},
    {0x1.71de3a556c734p-19, -0x1.c154f8ddc6c00p-73},
    {0x1.27e4fb7789f5cp-22, 0x1.cbbc05b4fa99ap-76},
    {0x1.ae64567f544e4p-26, -0x1.c062e06d1f209p-80},
    {0x1.1eed8eff8d898p-29, -0x1.2aec959e14c06p-83},
    {0x1.6124613a86d09p-33, 0x1.f28e0cc748ebep-87},
    {0x1.93974a8c07c9dp-37, 0x1.05d6f8a2efd1fp-92},
    {0x1.ae7f3e733b81fp-41, 0x1.1d8656b0ee8cbp-97},
    {0x1.ae7f3e733b81fp-45, 0x1.1d8656b0ee8cbp-101},
    {0x1.952c77030ad4ap-49, 0x1.ac981465ddc6cp-103},
    {0x1.6827863b97d97p-53, 0x1.eec01221a8b0bp-107},
    {0x1.2f49b46814157p-57, 0x1.2650f61dbdcb4p-112},
    {0x1.e542ba4020225p-62, 0x1.ea72b4afe3c2fp-120},
    {0x1.71b8ef6dcf572p-66, -0x1.d043ae40c4647p-120},
    {0x1.0ce396db7f853p-70, -0x1.aebcdbd20331cp-124},
    {0x1.761b41316381ap-75, -0x1.3423c7d91404fp-130},
    {0x1.f2cf01972f578p-80, -0x1.9ada5fcc1ab14p-135},
    {0x1.3f3ccdd165fa9p-84, -0x1.58ddadf344487p-139},
    {0x1.88e85fc6a4e5ap-89, -0x1.71c37ebd16540p-143},
    {0x1.d1ab1c2dccea3p-94, 0x1.054d0c78aea14p-149},
    {0x1.0a18a2635085dp-98, 0x1.b9e2e28e1aa54p-153},
    {0x1.259f98b4358adp-103, 0x1.eaf8c39dd9bc5p-157},
};
// Past these terms the series adds less than 2^-110 of the result.
constexpr int LastSineTerm = 29;
constexpr int LastCosineTerm = 28;

Wide Negative(Wide a) { return {-a.hi, -a.lo}; }

// sum over the terms first, first + 2, .. last of (-1)^i r^n / n!, by
// Horner's rule in r squared, then times r^first.
Wide Series(Wide r, int first, int last)
{
    const Wide square = Multiply(r, r);
    Wide sum = InverseFactorial[last];
    for (int n = last - 2; n >= first; n -= 2) sum = Add(InverseFactorial[n], Negative(Multiply(square, sum)));
    return first == 1 ? Multiply(r, sum) : sum;
}

// x = k pi/2 + r with |r| <= pi/4; gives r and k mod 4.
Wide Reduce(double x, int& quarter)
{
    const double k = std::floor(x * TwoOverPi + 0.5);
    Wide r = {x, 0.0};
    for (double piece : HalfPi) r = Add(r, {-k * piece, 0.0});
    const double turns = k - 4.0 * std::floor(k / 4.0);
    quarter = (int)turns;
    return r;
}

// sin(x + quarter pi/2).
double Turned(double x, int shift)
{
    if (!std::isfinite(x)) return x - x;
    int quarter = 0;
    const Wide r = Reduce(x, quarter);
    quarter = (quarter + shift) % 4;
    const Wide value = quarter % 2 == 0 ? Series(r, 1, LastSineTerm) : Series(r, 0, LastCosineTerm);
    const double rounded = value.hi + value.lo;
    return quarter >= 2 ? -rounded : rounded;
}

} // namespace

double Sine(double x) { return Turned(x, 0); }
double Cosine(double x) { return Turned(x, 1); }
