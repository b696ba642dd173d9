// The game's icon: PIPSA standing, from her own picture, at the sizes a
// desktop asks for.
#pragma once

// The icon sizes in pixels; each is a whole multiple of her 16-pixel tile.
inline constexpr int IconSizes[] = {32, 48, 64, 128, 256};

// Writes iconDir/<N>x<N>/apps/koble-pipsa.png for every size, each pixel of
// the tile grown to a square, as the game grows it. 0 on success.
int WriteIcons(const char* iconDir);

// Writes the same pictures into one Windows icon file. 0 on success.
int WriteWindowsIcon(const char* file);
