// The five loaders of the Load frame. No result is checked: a file that will
// not load leaves an invalid handle, and drawing or playing it does nothing.
#include "app/load_assets.h"

#include "platform/kit.h"
#include "stage/stage_map.h"

int32_t TitleImage;
int32_t TitleFont;

int32_t ChipTiles[128];
int32_t BackImage1;
int32_t BackImage2;
int32_t BackImage3;
int32_t BackImage5;
int32_t BlackImage;

int32_t HeroSmallTiles[4];
int32_t HeroBigTiles[12];
int32_t StoneImage;
int32_t HudFont;
int32_t MessageFont;

int32_t KusudamaTiles[3];

int32_t BossBlastTiles[5];

static const char* const FontFace = "メイリオ";

// Every sound is loaded with three voices.
static void LoadSounds(SoundGroup group)
{
    // Each call walks the whole table and stores handles through the rows' pointers, so the group
    // in a row alone decides which loader fills its handle.
    for (const SoundFile& f : SoundFiles)
        if (f.group == group) *f.handle = KitLoadSound(f.path, 3);
}

void LoadTitleAssets()
{
    TitleImage = KitLoadImage("image/title.png");
    LoadSounds(TitleSounds);
    TitleFont = KitMakeFont(FontFace, 11, 8, 0);
}

void LoadStageAssets()
{
    // In each sheet call the first number is the product of the next two and the length of the
    // array being filled: here 8 times 16 is 128. Change them together.
    KitLoadTileSheet("image/chip.png", 128, 8, 16, 16, 16, ChipTiles);
    BackImage1 = KitLoadImage("image/back1.png");
    BackImage2 = KitLoadImage("image/back2.png");
    BackImage3 = KitLoadImage("image/back3.png");
    BackImage5 = KitLoadImage("image/back5.png");
    BlackImage = KitLoadImage("image/black.png");
    LoadSounds(StageSounds);
    // One background for each row of StageTable, in row order, so row 6 gets BackImage5. The array
    // copies handle values, which is why it is built after the images are loaded.
    const int32_t backgrounds[StageCount] = {BackImage1, BackImage2, BackImage3, BackImage1, BackImage1,
                                             BackImage2, BackImage5, BackImage5, BackImage1, BackImage2,
                                             BackImage3, BackImage3, BackImage1};
    for (int row = 0; row < StageCount; row++) {
        // Two lookups: the row gives a piece number, and the piece gives the handle, so stages can
        // share one sound. StageSounds must be loaded by now, since the handle is copied into the
        // row.
        StageTable[row].music = StageMusicSounds[StageMusicPiece[row]];
        StageTable[row].background = backgrounds[row];
    }
}

void LoadHeroineAssets()
{
    KitLoadTileSheet("image/player1.png", 4, 4, 1, 16, 16, HeroSmallTiles);
    KitLoadTileSheet("image/player2.png", 12, 6, 2, 48, 32, HeroBigTiles);
    StoneImage = KitLoadImage("image/stone.png");
    LoadSounds(HeroineSounds);
    // Made with the same values as TitleFont but held in a handle of its own, so either can be
    // changed without the other.
    HudFont = KitMakeFont(FontFace, 11, 8, 0);
    MessageFont = KitMakeFont(FontFace, 14, 8, 0);
}

void LoadObjectAssets()
{
    KitLoadTileSheet("image/kusudama.png", 3, 3, 1, 80, 128, KusudamaTiles);
    LoadSounds(ObjectSounds);
}

void LoadEnemyAssets()
{
    KitLoadTileSheet("image/bom.png", 5, 5, 1, 32, 32, BossBlastTiles);
    LoadSounds(EnemySounds);
}
