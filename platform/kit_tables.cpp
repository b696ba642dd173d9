// The kit operations whose behaviour does not depend on the backend.
#include "platform/kit_tables.h"
#include "platform/kit.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

// Holds the tables of loaded pictures, sounds and fonts, and turns the game's drawing and sound
// requests into a list of calls for the current frame. A load checks its file, fills the next free
// entry and returns that entry's index plus one as the handle; later operations look the handle up
// and do nothing when it is unknown. Drawing calls only add to Frame, while a sound also goes to
// the backend at once. Kit holds what must survive from frame to frame: voices, frame count and
// random generator. ClearFrameRecord empties the list for a new picture, and ClearKitTables makes
// every handle unknown again.
SheetEntry Sheets[MaxSheets];
int SheetCount;
ImageEntry Images[MaxImages];
int ImageCount;
SoundEntry Sounds[MaxSounds];
int SoundCount;
FontEntry Fonts[MaxFonts];
int FontCount;
KitState Kit;
FrameRecord Frame = {{}, 0, 0, 255, {}, 0};
LoadTally Loads;

static char DataFolder[MaxPath];

void KitSetDataFolder(const char* folder) { std::snprintf(DataFolder, sizeof DataFolder, "%s", folder); }

// The game's relative name joined to the data folder; false when too long.
static bool InDataFolder(const char* name, char (&path)[MaxPath])
{
    const int n = DataFolder[0] && name[0] != '/' ? std::snprintf(path, sizeof path, "%s/%s", DataFolder, name)
                                                  : std::snprintf(path, sizeof path, "%s", name);
    // snprintf returns the length the whole path needed, so a cut-off path is refused instead of
    // opening some other file.
    return n < (int)sizeof path;
}

// Handle 1 is Images[0]. Testing against the count rejects 0, -1 and entries not yet filled.
const ImageEntry* FindImage(int handle) { return handle >= 1 && handle <= ImageCount ? &Images[handle - 1] : nullptr; }

const SoundEntry* FindSound(int handle) { return handle >= 1 && handle <= SoundCount ? &Sounds[handle - 1] : nullptr; }

const FontEntry* FindFont(int handle) { return handle >= 1 && handle <= FontCount ? &Fonts[handle - 1] : nullptr; }

// A picture the game cannot have is named on stderr, once, as it is asked
// for; the game goes on without it.
static int RefusePicture(const char* path, const char* why)
{
    std::fprintf(stderr, "KOBLE PIPSA: cannot load %s: %s\n", path, why);
    return -1;
}

// Returns an index into Sheets, counted from 0, unlike the handles the game sees. SheetCount grows
// only after every check has passed, so a refused picture uses no entry.
int AddSheet(const char* name)
{
    int width = 0;
    int height = 0;
    char path[MaxPath];
    if (!InDataFolder(name, path)) return RefusePicture(name, "path too long");
    if (SheetCount == MaxSheets) return RefusePicture(path, "too many pictures");
    if (const char* fault = PictureFault(path, width, height)) return RefusePicture(path, fault);
    SheetEntry& s = Sheets[SheetCount];
    std::snprintf(s.path, sizeof s.path, "%s", path);
    s.width = width;
    s.height = height;
    return SheetCount++;
}

int KitLoadImage(const char* path)
{
    Loads.pictures++;
    const int sheet = ImageCount < MaxImages ? AddSheet(path) : -1;
    if (sheet < 0) {
        Loads.missingPictures++;
        return -1;
    }
    // The -1 marks a whole picture, where a tile has its number in the sheet.
    Images[ImageCount] = {sheet, -1, 0, 0, Sheets[sheet].width, Sheets[sheet].height};
    return ++ImageCount;
}

static int CutTileSheet(const char* path, int total, int across, int down, int tileWidth, int tileHeight, int* handles)
{
    // Done before any check, so every failure below leaves no stale handle in the caller's array.
    for (int i = 0; i < total; i++) handles[i] = -1;
    if (total <= 0 || across <= 0 || down <= 0 || total > across * down) return -1;
    // Room for all the tiles is checked first, so a sheet is never left half cut.
    if (ImageCount + total > MaxImages) return -1;
    const int sheet = AddSheet(path);
    if (sheet < 0) return -1;
    // A sheet smaller than its tiles claim cannot be cut as asked.
    if (Sheets[sheet].width < across * tileWidth || Sheets[sheet].height < down * tileHeight)
        return RefusePicture(Sheets[sheet].path, "smaller than its tiles");
    for (int i = 0; i < total; i++) {
        // With 4 tiles across of 32 by 32 pixels, tile 5 is in column 1 of row 1 and starts at
        // (32, 32).
        Images[ImageCount] = {sheet, i, (i % across) * tileWidth, (i / across) * tileHeight, tileWidth, tileHeight};
        handles[i] = ++ImageCount;
    }
    return 0;
}

// A sheet counts as one picture in the tally, however many tiles it is cut into.
int KitLoadTileSheet(const char* path, int total, int across, int down, int tileWidth, int tileHeight, int* handles)
{
    Loads.pictures++;
    const int result = CutTileSheet(path, total, across, down, tileWidth, tileHeight, handles);
    if (result != 0) Loads.missingPictures++;
    return result;
}

int AddSound(const char* name, int voices)
{
    char path[MaxPath];
    if (SoundCount == MaxSounds || !InDataFolder(name, path)) return -1;
    const int frames = ReadWavFrames(path);
    if (frames < 0) return -1;
    SoundEntry& s = Sounds[SoundCount];
    std::snprintf(s.path, sizeof s.path, "%s", path);
    s.lengthFrames = frames;
    // At least one voice, because KitPlaySound divides by this number, and at most MaxVoices, the
    // room in Kit.voice.
    s.voices = voices < 1 ? 1 : voices > MaxVoices ? MaxVoices : voices;
    s.music = 0;
    return SoundCount++;
}

// Under --check a sound's samples are decoded here, and a broken one named.
static int CheckOrLoadSound(int sound, const char* path)
{
    if (!CheckingFilesOnly) return BackendLoadSound(sound, path);
    const char* fault = SoundFault(path);
    if (fault) std::fprintf(stderr, "KOBLE PIPSA: cannot load %s: %s\n", path, fault);
    return fault ? -1 : 0;
}

int KitLoadSound(const char* path, int voices)
{
    Loads.sounds++;
    const int index = AddSound(path, voices);
    if (index < 0 && CheckingFilesOnly) std::fprintf(stderr, "KOBLE PIPSA: cannot load %s: not a PCM WAV\n", path);
    if (index < 0 || CheckOrLoadSound(index + 1, Sounds[index].path) != 0) {
        // The entry had to be in the table while the backend loaded it by handle; a failed load
        // gives it back.
        if (index >= 0) SoundCount--;
        Loads.missingSounds++;
        return -1;
    }
    Kit.nextVoice[index] = 0;
    for (VoiceState& v : Kit.voice[index]) v = {0, 0, 0};
    return index + 1;
}

// A font without a usable file is tallied as missing but still gets a handle, so its texts are
// recorded all the same. Only a full table or a size of 0 or less returns -1.
int KitMakeFont(const char* face, int size, int thickness, int type)
{
    (void)type; // every font of the game is plain and unsmoothed
    Loads.fonts++;
    if (FontCount == MaxFonts || size <= 0) {
        Loads.missingFonts++;
        return -1;
    }
    FontEntry& f = Fonts[FontCount];
    std::snprintf(f.face, sizeof f.face, "%s", face);
    f.size = size;
    f.thickness = thickness;
    // A face the game brings is named within its data folder.
    char found[MaxPath];
    FindFontFile(face, thickness, found, sizeof found);
    if (!found[0] || !InDataFolder(found, f.file)) f.file[0] = '\0';
    const char* fault = CheckingFilesOnly ? FontFault(f.file, size) : f.file[0] ? nullptr : "no font";
    if (fault && CheckingFilesOnly)
        std::fprintf(stderr, "KOBLE PIPSA: cannot load a font for the texts (%s): %s\n",
                     f.file[0] ? f.file : "none found", fault);
    if (fault) Loads.missingFonts++;
    return ++FontCount;
}

// Gives out the next entry of the frame's list, stamped with the opacity in force. When the list
// is full the call is counted as dropped and the caller fills a spare entry nobody draws, so
// callers need no check.
static KitCall& NewCall(KitOp op)
{
    static KitCall overflow;
    if (Frame.count == MaxCalls) {
        Frame.dropped++;
        return overflow = KitCall{}, overflow;
    }
    KitCall& c = Frame.calls[Frame.count++];
    c = KitCall{};
    c.op = op;
    c.opacity = Frame.blend;
    c.text = -1;
    return c;
}

// Returns the text's offset in the frame's arena, or -1 when it does not fit. With 10 bytes used,
// "abc" takes bytes 10 to 13 with its terminator and 10 is returned.
static int32_t StoreText(const char* text)
{
    const int len = (int)std::strlen(text) + 1;
    if (Frame.textUsed + len > TextArenaSize) return -1;
    std::memcpy(Frame.text + Frame.textUsed, text, len);
    Frame.textUsed += len;
    return Frame.textUsed - len;
}

const char* RecordedText(const KitCall& c) { return c.text >= 0 ? Frame.text + c.text : ""; }

void KitPlaySound(int sound, int playType)
{
    const SoundEntry* s = FindSound(sound);
    if (!s || (playType != KitPlayOnce && playType != KitPlayLoop)) return;
    const int index = sound - 1;
    const int v = Kit.nextVoice[index];
    // Voices take turns: a sound with 2 voices uses 0, 1, 0, cutting off voice 0 if it still
    // sounds.
    Kit.nextVoice[index] = (v + 1) % s->voices;
    Kit.voice[index][v] = {1, playType == KitPlayLoop, Kit.frame};
    BackendStartVoice(sound, v, playType == KitPlayLoop);
    KitCall& c = NewCall(OpSound);
    c.handle = sound;
    c.playType = playType;
}

void KitStopSound(int sound)
{
    if (!FindSound(sound)) return;
    for (int v = 0; v < MaxVoices; v++) {
        Kit.voice[sound - 1][v].on = 0;
        BackendStopVoice(sound, v);
    }
    NewCall(OpStop).handle = sound;
}

// A voice sounds until its length has passed, counted in presented frames,
// so the window and the sim agree on it to the frame.
int KitSoundPlaying(int sound)
{
    const SoundEntry* s = FindSound(sound);
    if (!s) return 0;
    // A voice of 3 frames started at frame 10 sounds in frames 10 to 12. Its on flag stays set
    // afterwards; the frame count alone ends it.
    for (const VoiceState& v : Kit.voice[sound - 1])
        if (v.on && (v.loop || Kit.frame - v.startFrame < s->lengthFrames)) return 1;
    return 0;
}

void KitDrawImageCentred(double x, double y, double scale, double angle, int image, int transparent, int mirror)
{
    if (!FindImage(image)) return;
    KitCall& c = NewCall(OpDraw);
    c.handle = image;
    c.x = x;
    c.y = y;
    c.scale = scale;
    c.scaleY = scale;
    c.angle = angle;
    c.transparent = transparent != 0;
    c.mirror = mirror != 0;
}

// Packs the colour as 0xRRGGBB after clamping each part: (300, -5, 16) gives 0xFF0010.
uint32_t KitColourValue(int red, int green, int blue)
{
    auto clamp = [](int v) { return (uint32_t)(v < 0 ? 0 : v > 255 ? 255 : v); };
    return clamp(red) << 16 | clamp(green) << 8 | clamp(blue);
}

void KitDrawFormattedText(int x, int y, double scaleX, double scaleY, uint32_t colour, int font, const char* format,
                          ...)
{
    if (!FindFont(font)) return;
    char text[1024];
    va_list args;
    va_start(args, format);
    // Text beyond 1023 characters is cut off here.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    KitCall& c = NewCall(OpText);
    c.handle = font;
    c.x = x;
    c.y = y;
    c.scale = scaleX;
    c.scaleY = scaleY;
    c.colour = colour;
    c.text = StoreText(text);
}

void KitSetAlphaBlend(int opacity)
{
    // Set before NewCall, which copies it into this call and those that follow.
    Frame.blend = opacity < 0 ? 0 : opacity > 255 ? 255 : opacity;
    NewCall(OpBlend).opacity = Frame.blend;
}

void KitBlendOff()
{
    Frame.blend = 255;
    NewCall(OpBlendOff);
}

int KitRandom(int n)
{
    if (n <= 0) return 0;
    // Scales a 32-bit draw to 0..n without a division: for n = 9, a draw of 0x80000000 gives 5 and
    // the largest gives 9. An n of 0 or less returned above without using up a draw.
    return (int)(((uint64_t)Kit.random() * (uint64_t)(n + 1)) >> 32);
}

// Kept beside the generator's state, which cannot tell it, so that a run
// recorded in the window can name its seed.
static uint32_t LastSeed = std::mt19937::default_seed;

void KitSeedRandom(uint32_t seed)
{
    LastSeed = seed;
    Kit.random.seed(seed);
}

uint32_t KitRandomSeed() { return LastSeed; }

void KitDebugPrint(const char* text)
{
    std::fprintf(stderr, "%s\n", text);
    NewCall(OpDebug).text = StoreText(text);
}

void AdvanceKitFrame() { Kit.frame++; }

namespace {

// The picture under the menus: big, so kept out of the game's state.
FrameRecord Kept;

// Only the calls and texts a frame used are copied: a frame's worth, not the
// record's whole room.
void CopyRecord(FrameRecord& to, const FrameRecord& from)
{
    std::copy_n(from.calls, from.count, to.calls);
    std::copy_n(from.text, from.textUsed, to.text);
    to.count = from.count;
    to.dropped = from.dropped;
    to.blend = from.blend;
    to.textUsed = from.textUsed;
}
} // namespace

void KitKeepPicture() { CopyRecord(Kept, Frame); }
// Replaces whatever the frame has recorded so far, so anything to appear over the kept picture
// must be drawn after it.
void KitDrawKeptPicture() { CopyRecord(Frame, Kept); }

void KitMarkMusic(int sound)
{
    // AddSound clears this mark, so a sound is marked after it is loaded.
    if (sound >= 1 && sound <= SoundCount) Sounds[sound - 1].music = 1;
}

// Old entries can stay, since NewCall wipes each one as it hands it out. The blend opacity is left
// alone and carries into the next frame.
void ClearFrameRecord()
{
    Frame.count = 0;
    Frame.dropped = 0;
    Frame.textUsed = 0;
}

void ClearKitTables()
{
    ReleaseFontList();
    SheetCount = 0;
    ImageCount = 0;
    SoundCount = 0;
    FontCount = 0;
    Kit = KitState{};
    Loads = LoadTally{};
    ClearFrameRecord();
    Frame.blend = 255;
}

// Copies voices, frame count and generator, but not the tables or the frame's calls, so a saved
// state fits only the same loaded sounds. Restoring starts or stops nothing in the backend.
void KitSaveState(KitState& out) { out = Kit; }
void KitRestoreState(const KitState& in) { Kit = in; }
