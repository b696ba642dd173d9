#include "tools/sim/video_picture.h"

#include "platform/kit_tables.h"

#include <cstring>

// The words' bytes go to the encoder as they lie in memory: B, G, R, then the
// unused alpha.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the Bgr0 layout is the painter's words on a little-endian machine");

namespace {

// BT.709 in studio range (Y 16..235, Cb and Cr 16..240), in 65536ths. Each
// row of Cb and Cr sums to zero, so grey stays grey exactly.
constexpr int YFromR = 11966, YFromG = 40254, YFromB = 4064;
constexpr int CbFromR = -6596, CbFromG = -22188, CbFromB = 28784;
constexpr int CrFromR = 28784, CrFromG = -26145, CrFromB = -2639;
constexpr int Half = 1 << 15;

int Red(uint32_t pixel) { return (int)(pixel >> 16 & 0xFF); }
int Green(uint32_t pixel) { return (int)(pixel >> 8 & 0xFF); }
int Blue(uint32_t pixel) { return (int)(pixel & 0xFF); }

uint8_t Channel(int base, int fromR, int fromG, int fromB, uint32_t pixel)
{
    // 128 is added before the shift and taken off after, so what is shifted is
    // never negative.
    const int scaled = fromR * Red(pixel) + fromG * Green(pixel) + fromB * Blue(pixel) + (128 << 16) + Half;
    return (uint8_t)(base + (scaled >> 16) - 128);
}

// Each item of a row repeated scale times: width items in, width * scale out.
// The default scale and its half are the ones worth making quick.
template <typename T>
void EnlargeRow(const T* in, int width, int scale, T* out)
{
    if (scale == 1) {
        std::memcpy(out, in, sizeof(T) * width);
    } else if (scale == 2) {
        for (int x = 0; x < width; x++) out[2 * x] = out[2 * x + 1] = in[x];
    } else {
        for (int x = 0; x < width; x++)
            for (int i = 0; i < scale; i++) *out++ = in[x];
    }
}

// The first enlarged row copied to the scale - 1 rows below it.
void RepeatRow(uint8_t* row, size_t bytes, int scale)
{
    for (int i = 1; i < scale; i++) std::memcpy(row + bytes * i, row, bytes);
}

void EnlargeBgr0(const uint32_t* painted, int scale, uint8_t* out)
{
    const size_t rowBytes = (size_t)EnlargedWidth(scale) * 4;
    for (int y = 0; y < ScreenHeight; y++, out += rowBytes * scale) {
        EnlargeRow(painted + (size_t)y * ScreenWidth, ScreenWidth, scale, (uint32_t*)out);
        RepeatRow(out, rowBytes, scale);
    }
}

// The painted picture as Y, Cb and Cr, one byte of each per pixel.
uint8_t PlaneY[ScreenWidth * ScreenHeight];
uint8_t PlaneCb[ScreenWidth * ScreenHeight];
uint8_t PlaneCr[ScreenWidth * ScreenHeight];

// A picture has few colours, in long runs: a pixel like the one before it
// takes that one's values.
void SplitPlanes(const uint32_t* painted)
{
    uint32_t last = ~painted[0];
    uint8_t y = 0, cb = 0, cr = 0;
    for (int i = 0; i < ScreenWidth * ScreenHeight; i++) {
        if (painted[i] != last) {
            last = painted[i];
            y = Channel(16, YFromR, YFromG, YFromB, last);
            cb = Channel(128, CbFromR, CbFromG, CbFromB, last);
            cr = Channel(128, CrFromR, CrFromG, CrFromB, last);
        }
        PlaneY[i] = y;
        PlaneCb[i] = cb;
        PlaneCr[i] = cr;
    }
}

// A plane of the painted size, each value becoming a square of scale by scale.
uint8_t* EnlargePlane(const uint8_t* plane, int scale, uint8_t* out)
{
    const size_t rowBytes = (size_t)ScreenWidth * scale;
    for (int y = 0; y < ScreenHeight; y++, out += rowBytes * scale) {
        EnlargeRow(plane + (size_t)y * ScreenWidth, ScreenWidth, scale, out);
        RepeatRow(out, rowBytes, scale);
    }
    return out;
}

// At an odd scale a colour sample, two by two enlarged pixels, can straddle
// painted pixels: it takes the average of the four it covers.
uint8_t* AveragePlane(const uint8_t* plane, int scale, uint8_t* out)
{
    const int width = EnlargedWidth(scale) / 2, height = EnlargedHeight(scale) / 2;
    for (int cy = 0; cy < height; cy++) {
        const uint8_t* upper = plane + (size_t)(2 * cy / scale) * ScreenWidth;
        const uint8_t* lower = plane + (size_t)((2 * cy + 1) / scale) * ScreenWidth;
        for (int cx = 0; cx < width; cx++) {
            const int left = 2 * cx / scale, right = (2 * cx + 1) / scale;
            *out++ = (uint8_t)((upper[left] + upper[right] + lower[left] + lower[right] + 2) >> 2);
        }
    }
    return out;
}

// Y at full size, then Cb and Cr at half size both ways. At an even scale each
// colour sample lies on one painted pixel, and is that pixel's colour exactly.
void EnlargeYuv420(const uint32_t* painted, int scale, uint8_t* out)
{
    SplitPlanes(painted);
    out = EnlargePlane(PlaneY, scale, out);
    for (const uint8_t* plane : {PlaneCb, PlaneCr})
        out = scale % 2 == 0 ? EnlargePlane(plane, scale / 2, out) : AveragePlane(plane, scale, out);
}

} // namespace

int EnlargedWidth(int scale) { return ScreenWidth * scale; }
int EnlargedHeight(int scale) { return ScreenHeight * scale; }

size_t PictureBytes(PictureLayout layout, int scale)
{
    const size_t pixels = (size_t)EnlargedWidth(scale) * EnlargedHeight(scale);
    return layout == PictureLayout::Bgr0 ? pixels * 4 : pixels * 3 / 2;
}

void EnlargePicture(const uint32_t* painted, PictureLayout layout, int scale, uint8_t* out)
{
    if (layout == PictureLayout::Bgr0) EnlargeBgr0(painted, scale, out);
    else EnlargeYuv420(painted, scale, out);
}
