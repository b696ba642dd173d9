// What both backends share behind the kit: the tables of loaded pictures,
// sounds and fonts, the voices, the random generator, and the record of the
// calls the current frame made. A backend draws that record (the window at
// present, the sim when it takes a screenshot) and starts and stops the real
// voices; everything the game can observe lives here, so the game behaves
// the same in the window and in the sim.
#pragma once

#include "platform/kit.h"

#include <cstdint>
#include <random>

constexpr int MaxSheets = 32;
constexpr int MaxImages = 512;
constexpr int MaxSounds = 64;
constexpr int MaxVoices = 3;
constexpr int MaxFonts = 8;
constexpr int MaxCalls = 8192;
constexpr int TextArenaSize = 1 << 16;

// Paths as opened: the game's name for the file inside the data folder.
constexpr int MaxPath = 1024;

struct SheetEntry {
    char path[MaxPath];
    int width;
    int height;
};

// One drawable picture: a whole image or one tile of a sheet.
struct ImageEntry {
    int sheet;
    int tile; // -1 for a whole image
    int sx, sy, w, h;
};

struct SoundEntry {
    char path[MaxPath];
    int lengthFrames;
    int voices;
    int music; // 1: at the music volume (KitMarkMusic)
};

struct FontEntry {
    char face[64];
    int size;
    int thickness;
    char file[MaxPath]; // the face found on this machine, "" when none
};

struct VoiceState {
    int32_t on;
    int32_t loop;
    int32_t startFrame;
};

// The kit's share of the game's mutable state: what a savestate must hold.
struct KitState {
    std::mt19937 random;
    int32_t frame; // frames presented since start-up
    int32_t nextVoice[MaxSounds];
    VoiceState voice[MaxSounds][MaxVoices];
};

enum KitOp : uint8_t { OpDraw, OpText, OpBlend, OpBlendOff, OpSound, OpStop, OpDebug };

struct KitCall {
    KitOp op;
    int32_t handle; // image, sound or font
    double x, y, scale, scaleY, angle;
    int32_t transparent, mirror;
    int32_t opacity; // OpBlend, and the blend in force for OpDraw / OpText
    uint32_t colour;
    int32_t playType;
    int32_t text; // offset into the text arena
};

struct FrameRecord {
    KitCall calls[MaxCalls];
    int32_t count;
    int32_t dropped;
    int32_t blend; // 255 when blending is off
    char text[TextArenaSize];
    int32_t textUsed;
};

extern SheetEntry Sheets[MaxSheets];
extern int SheetCount;
extern ImageEntry Images[MaxImages];
extern int ImageCount;
extern SoundEntry Sounds[MaxSounds];
extern int SoundCount;
extern FontEntry Fonts[MaxFonts];
extern int FontCount;
extern KitState Kit;
extern FrameRecord Frame;

// How many pictures (whole or cut into tiles), sounds and fonts the game
// asked for since start-up, and how many of them could not be had.
struct LoadTally {
    int pictures, sounds, fonts;
    int missingPictures, missingSounds, missingFonts;
};
extern LoadTally Loads;

// Handle checks: the entry of a handle, or nullptr for anything invalid.
const ImageEntry* FindImage(int handle);
const SoundEntry* FindSound(int handle);
const FontEntry* FindFont(int handle);

// Adds a sheet after reading its PNG header; -1 when it cannot be read.
int AddSheet(const char* path);
// Adds a sound after reading its WAV header; -1 when it cannot be read.
int AddSound(const char* path, int voices);

// Called by the backends' present: one more frame has passed.
void AdvanceKitFrame();
// Called by the backends' clear: the record starts empty.
void ClearFrameRecord();
const char* RecordedText(const KitCall& c);

// Pixel width and height of a PNG, read from its header; false if not a PNG.
bool ReadPngSize(const char* path, int& width, int& height);
// Nothing when the PNG decodes whole (its size then in width and height),
// else why it will not load.
const char* PictureFault(const char* path, int& width, int& height);
// Called by --check before the loaders: sounds and fonts are decoded and
// their faults named instead of being handed to a sound device or a display.
void CheckFilesWithoutDevices();
extern bool CheckingFilesOnly;
// Nothing when the WAV decodes whole, else why not.
const char* SoundFault(const char* path);
// Nothing when the font file opens and draws the game's texts, else why not.
const char* FontFault(const char* file, int size);
// Length of a WAV in frames of 1/60 s, rounded up; -1 if not a PCM WAV.
int ReadWavFrames(const char* path);
// The font file on this machine nearest to the game's face; "" when none.
void FindFontFile(const char* face, int thickness, char* file, int fileSize);
// Lets go of the font list FindFontFile opened.
void ReleaseFontList();

// Called by the backends' shut-down: every handle given out is forgotten.
void ClearKitTables();

void KitSaveState(KitState& out);
void KitRestoreState(const KitState& in);

// ---- What each backend provides -------------------------------------------

// A voice of a sound starts from the beginning, once or looped.
void BackendStartVoice(int sound, int voice, int loop);
void BackendStopVoice(int sound, int voice);
// Called by KitLoadSound after the tables accepted the file: 0 if the
// backend can play it, -1 if not (no audio device, unreadable samples).
int BackendLoadSound(int sound, const char* path);
