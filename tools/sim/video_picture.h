// The painter's picture made into what the video encoder takes: enlarged by a
// whole scale, each pixel becoming a square of scale by scale, either kept as
// it is or turned into the Y, Cb and Cr planes that H.264 and VP9 players
// expect.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum class PictureLayout {
    Bgr0,   // 32-bit pixels as the painter writes them, kept exactly
    Yuv420, // BT.709 studio range, colour at half size both ways
};

// 4096 by 3584 pixels, as large as common players show.
constexpr int MaxPictureScale = 8;

// The enlarged picture's size in pixels.
int EnlargedWidth(int scale);
int EnlargedHeight(int scale);
// The bytes of one enlarged picture.
size_t PictureBytes(PictureLayout layout, int scale);

// painted: the 512 by 448 picture in the painter's ARGB8888 layout. out holds
// PictureBytes(layout, scale) bytes.
void EnlargePicture(const uint32_t* painted, PictureLayout layout, int scale, uint8_t* out);
