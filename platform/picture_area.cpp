#include "platform/picture_area.h"

#include "platform/kit_tables.h"

#include <algorithm>
#include <cmath>

PictureArea PictureAreaIn(int width, int height, PictureScaling scaling)
{
    const int whole = std::min(width / ScreenWidth, height / ScreenHeight);
    int w = ScreenWidth * whole;
    int h = ScreenHeight * whole;
    // Fill grows to the nearer side; so does a window smaller than the picture.
    if (scaling == ScaleFill || whole == 0 || (scaling == ScaleAuto && whole < 2)) {
        const double fit = std::min((double)width / ScreenWidth, (double)height / ScreenHeight);
        w = std::min(width, (int)std::lround(ScreenWidth * fit));
        h = std::min(height, (int)std::lround(ScreenHeight * fit));
    }
    return {(width - w) / 2, (height - h) / 2, w, h, whole};
}
