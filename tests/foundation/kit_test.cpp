// The kit as the game relies on it: handles, voices, text, blending, chance.
#include "platform/kit.h"
#include "platform/kit_tables.h"
#include "tests/support/own_home.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Drives the kit directly, with no game running, and reads the results back from its tables and
// from the recorded Frame. Pictures and sounds are written as small files under the test's own
// folder, then loaded through the kit's usual calls. Each test starts the kit anew and shuts it
// down, so handles and recorded calls do not carry over. Time passes for the voices only when a
// test calls AdvanceKitFrame.
std::string TempPath(const char* name) { return (ThisTest().root / name).string(); }

// A blank picture of the given size; the kit loads only whole pictures.
void WritePng(const std::string& path, int w, int h)
{
    SDL_Surface* blank = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(blank, nullptr);
    ASSERT_EQ(IMG_SavePNG(blank, path.c_str()), 0);
    SDL_FreeSurface(blank);
}

// A silent 16-bit mono WAV of the given number of samples at 22050 Hz.
void WriteWav(const std::string& path, uint32_t samples)
{
    // Writes the low byte first, as WAV wants on any machine: 22050 (0x5622) becomes 22 56 00 00.
    auto u32 = [](unsigned char* p, uint32_t v) {
        for (int i = 0; i < 4; i++) p[i] = (unsigned char)(v >> (8 * i));
    };
    // PCM, one channel, 2 bytes a sample, 16 bits; the zeros at offsets 4, 24, 28 and 40 are
    // filled in below.
    unsigned char h[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16,  0,   0,   0,
                           1,   0,   1,   0,   0, 0, 0, 0, 0,   0,   0,   0,   2,   0,   16,  0,   'd', 'a', 't', 'a'};
    // The RIFF size leaves out its own first 8 bytes, so 36 of the 44 header bytes count: 22050
    // samples give 36 + 44100 = 44136.
    u32(h + 4, 36 + samples * 2);
    u32(h + 24, 22050);
    u32(h + 28, 44100);
    u32(h + 40, samples * 2);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(h, 1, sizeof h, f);
    for (uint32_t i = 0; i < samples; i++) std::fputc(0, f), std::fputc(0, f);
    std::fclose(f);
}

class KitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KitStart();
        KitClearBackBuffer();
    }
    void TearDown() override { KitShutdown(); }
};

TEST_F(KitTest, RandomIsMersenneTwisterScaledByNPlusOne)
{
    // The generator's reference outputs for the default seed 5489.
    KitSeedRandom(5489);
    EXPECT_EQ(Kit.random(), 3499211612u);
    EXPECT_EQ(Kit.random(), 581869302u);
    // Two outputs are already drawn, so skipping 9997 leaves the 10000th next.
    Kit.random.discard(9997);
    EXPECT_EQ(Kit.random(), 4123659995u); // the 10000th
    // The same outputs through the scaling: high 32 bits of out * (n + 1).
    KitSeedRandom(5489);
    EXPECT_EQ(KitRandom(99), 81); // 3499211612 * 100 >> 32
    EXPECT_EQ(KitRandom(1), 0);   // 581869302 * 2 >> 32
    EXPECT_EQ(KitRandom(4), 4);   // 3890346734 * 5 >> 32
    EXPECT_EQ(KitRandom(0), 0);
    // The top value is included: KitRandom(3) must give both 0 and 3, and nothing outside them.
    bool seenLow = false, seenHigh = false;
    for (int i = 0; i < 2000; i++) {
        const int r = KitRandom(3);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 3);
        seenLow |= r == 0;
        seenHigh |= r == 3;
    }
    EXPECT_TRUE(seenLow && seenHigh);
}

TEST_F(KitTest, InvalidHandlesDoNothing)
{
    EXPECT_EQ(KitLoadImage("no/such.png"), -1);
    EXPECT_EQ(KitLoadSound("no/such.wav", 3), -1);
    // Left unset on purpose: the failed load itself must fill every entry with -1.
    int tiles[4];
    EXPECT_EQ(KitLoadTileSheet("no/such.png", 4, 4, 1, 16, 16, tiles), -1);
    for (int t : tiles) EXPECT_EQ(t, -1);
    // Handles count from 1, so 1 is the first a load would give; here both loads failed and it
    // belongs to nothing.
    for (int handle : {-1, 0, 1, 999}) {
        KitDrawImageCentred(10, 10, 2, 0, handle, 1, 0);
        KitDrawFormattedText(0, 0, 2, 2, KitColourValue(255, 255, 255), handle, "x");
        KitPlaySound(handle, KitPlayOnce);
        KitStopSound(handle);
        EXPECT_EQ(KitSoundPlaying(handle), 0);
    }
    EXPECT_EQ(Frame.count, 0);
}

TEST_F(KitTest, TileSheetsAreNumberedAcrossThenDown)
{
    const std::string path = TempPath("sheet.png");
    // Exactly 8 by 16 tiles of 16 pixels. Tile 9 is then column 1 of row 1, at (16, 16), and tile
    // 127 is in row 15, at y 240.
    WritePng(path, 128, 256);
    int tiles[128];
    ASSERT_EQ(KitLoadTileSheet(path.c_str(), 128, 8, 16, 16, 16, tiles), 0);
    const ImageEntry* nine = FindImage(tiles[9]);
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->tile, 9);
    EXPECT_EQ(nine->sx, 16);
    EXPECT_EQ(nine->sy, 16);
    EXPECT_EQ(FindImage(tiles[127])->sy, 240);
    // A sheet too small for what the tiles claim cannot be cut.
    int big[12];
    // Six tiles of 48 pixels need a width of 288, and the sheet has 128.
    EXPECT_EQ(KitLoadTileSheet(path.c_str(), 12, 6, 2, 48, 32, big), -1);
}

TEST_F(KitTest, EachPlayTakesTheNextVoiceAndSoundsForItsLength)
{
    const std::string path = TempPath("one_second.wav");
    WriteWav(path, 22050); // one second: 60 frames
    const int sound = KitLoadSound(path.c_str(), 3);
    ASSERT_GT(sound, 0);
    EXPECT_EQ(FindSound(sound)->lengthFrames, 60);
    for (int play = 0; play < 4; play++) {
        // Read before the play, this is the voice about to be taken: 0, 1, 2, then 0 again.
        EXPECT_EQ(Kit.nextVoice[sound - 1], play % 3);
        KitPlaySound(sound, KitPlayOnce);
    }
    EXPECT_EQ(KitSoundPlaying(sound), 1);
    // All four plays fell on the same frame, so the sound lasts through 59 advances and ends on
    // the 60th.
    for (int f = 0; f < 59; f++) AdvanceKitFrame();
    EXPECT_EQ(KitSoundPlaying(sound), 1);
    AdvanceKitFrame();
    EXPECT_EQ(KitSoundPlaying(sound), 0);
    KitPlaySound(sound, KitPlayLoop);
    // Ten times the sound's length, so only looping can keep it playing.
    for (int f = 0; f < 600; f++) AdvanceKitFrame();
    EXPECT_EQ(KitSoundPlaying(sound), 1);
    KitStopSound(sound);
    EXPECT_EQ(KitSoundPlaying(sound), 0);
}

TEST_F(KitTest, TextIsCutAtTheBufferAndBlendIsClamped)
{
    const int font = KitMakeFont("メイリオ", 11, 8, 0);
    ASSERT_GT(font, 0);
    // Far longer than the text buffer, which keeps 1023 characters and the closing zero.
    std::string longText(3000, 'A');
    KitDrawFormattedText(1, 2, 2, 2, KitColourValue(231, 0, 90), font, "%s", longText.c_str());
    ASSERT_EQ(Frame.count, 1);
    EXPECT_EQ(std::strlen(RecordedText(Frame.calls[0])), 1023u);
    // Red is the high byte: 231, 0, 90 are E7, 00, 5A.
    EXPECT_EQ(Frame.calls[0].colour, 0xE7005Au);
    // Setting the blend is recorded as a call of its own, so the two settings land at entries 1
    // and 2, after the text.
    KitSetAlphaBlend(300);
    EXPECT_EQ(Frame.calls[1].opacity, 255);
    KitSetAlphaBlend(-40);
    EXPECT_EQ(Frame.calls[2].opacity, 0);
    // The last setting left the blend at 0, so 255 here shows that turning it off restores full
    // opacity.
    KitBlendOff();
    EXPECT_EQ(Frame.blend, 255);
}

TEST_F(KitTest, TheGameFaceIsFoundOnThisMachine)
{
    char file[256];
    // An empty name means no file was found, so that is checked before asking whether the file
    // exists.
    FindFontFile("メイリオ", 8, file, sizeof file);
    ASSERT_NE(file[0], '\0');
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
}

} // namespace
