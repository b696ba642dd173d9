// The page's sound workers: each composes the sound files the page hands it,
// on a thread of its own, while the game itself downloads and starts.
#include "assets/sound/write_sounds.h"

#include <emscripten.h>

extern "C" {

EMSCRIPTEN_KEEPALIVE int SoundFiles() { return SoundFileCount(); }

EMSCRIPTEN_KEEPALIVE const char* SoundName(int index) { return SoundFileName(index); }

// Writes sound file index into /sound; 0 when made.
EMSCRIPTEN_KEEPALIVE int ComposeSound(int index)
{
    if (index < 0 || index >= SoundFileCount()) return 1;
    return WriteSound("/sound", index);
}

} // extern "C"
