// On a Linux desktop the faces come from the system, found by fontconfig.
#include "platform/kit_tables.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// FcInit builds fontconfig's caches once; they are let go at shut-down, or
// at exit by a program that never shut the kit down (a test), so a leak
// checker sees a clean exit.
static bool FontListOpen;
static bool ReleasedAtExit;

void ReleaseFontList()
{
    if (FontListOpen) FcFini();
    FontListOpen = false;
}

// The game asks for its Windows face by its Japanese name; ask fontconfig for
// the nearest face to it that can draw the multiplication sign.
void FindFontFile(const char* face, int thickness, char* file, int fileSize)
{
    file[0] = '\0';
    const char* family = std::strcmp(face, "メイリオ") == 0 ? "Meiryo" : face;
    if (!FcInit()) return;
    FontListOpen = true;
    if (!ReleasedAtExit) ReleasedAtExit = std::atexit(ReleaseFontList) == 0;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, (const FcChar8*)family);
    FcPatternAddString(pattern, FC_FAMILY, (const FcChar8*)"DejaVu Sans");
    FcPatternAddInteger(pattern, FC_WEIGHT, thickness >= 6 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcCharSet* needed = FcCharSetCreate();
    FcCharSetAddChar(needed, 0x00D7);
    FcPatternAddCharSet(pattern, FC_CHARSET, needed);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        std::snprintf(file, fileSize, "%s", (const char*)path);
    if (match) FcPatternDestroy(match);
    FcCharSetDestroy(needed);
    FcPatternDestroy(pattern);
}
