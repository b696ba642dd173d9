// The built-in layouts, 26 rows each, row-major; written at build time from
// the text grids beside this header.
#pragma once

#include <cstdint>

extern const int32_t LayoutW0S0[26 * 200];
extern const int32_t LayoutW0S1[26 * 200];
extern const int32_t LayoutW0S2[26 * 200];
extern const int32_t LayoutW0S3[26 * 18];
extern const int32_t LayoutW1S0[26 * 200];
extern const int32_t LayoutW1S1[26 * 200];
extern const int32_t LayoutW1S2[26 * 200];
extern const int32_t LayoutW1S3[26 * 18];
extern const int32_t LayoutW2S0[26 * 200];
extern const int32_t LayoutW2S1[26 * 200];
extern const int32_t LayoutW2S2[26 * 200];
extern const int32_t LayoutW2S3[26 * 18];
extern const int32_t LayoutW3S0[26 * 18];
