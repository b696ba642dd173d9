// A web page and a Windows game folder bring their own two faces, in fonts/
// of the game's data, so the text looks the same wherever it is played.
#include "platform/kit_tables.h"

#include <cstdio>

void ReleaseFontList() {}

void FindFontFile(const char*, int thickness, char* file, int fileSize)
{
    std::snprintf(file, fileSize, "%s", thickness >= 6 ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf");
}
