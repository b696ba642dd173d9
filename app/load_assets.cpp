// The five loaders of the Load frame. No result is checked: a file that will
// not load leaves an invalid handle, and drawing or playing it does nothing.
#include "app/load_assets.h"

#include "platform/kit.h"
#include "stage/stage_map.h"

int32_t TitleImage;
int32_t TitleMusic;
int32_t StartSound;
int32_t TitleFont;

int32_t ChipTiles[128];
int32_t BackImage1;
int32_t BackImage2;
int32_t BackImage3;
int32_t BackImage5;
int32_t BlackImage;
int32_t StageMusicSounds[10];
int32_t QuakeSound;

int32_t HeroSmallTiles[4];
int32_t HeroBigTiles[12];
int32_t StoneImage;
int32_t HeroJumpSound;
int32_t PauseSound;
int32_t MissJingle;
int32_t GameOverJingle;
int32_t LifeUpSound;
int32_t HudFont;
int32_t MessageFont;

int32_t KusudamaTiles[3];
int32_t ItemSound;
int32_t BlockSound;
int32_t PowerUpSound;
int32_t CoinSound;
int32_t SwitchSound;
int32_t Switch2Sound;
int32_t WarpSound;
int32_t ClearSound;
int32_t ClearJingle;

int32_t BossBlastTiles[5];
int32_t PowerDownSound;
int32_t MissSound;
int32_t BossDamageSound;
int32_t BossHpSound;
int32_t BossClearJingle;
int32_t BossBlastSound;
int32_t SummonSound;
int32_t BossJumpSound;
int32_t LeafSound;
int32_t FreezeSound;

static const char* const FontFace = "メイリオ";

void LoadTitleAssets()
{
    TitleImage = KitLoadImage("image/title.png");
    TitleMusic = KitLoadSound("sound/ME045-151031-clear13-wav.wav", 3);
    StartSound = KitLoadSound("sound/start.wav", 3);
    TitleFont = KitMakeFont(FontFace, 11, 8, 0);
}

// The stage pieces in load order.
static const char* const StageMusicFiles[10] = {
    "sound/BGM159-131031-honjitsumouchoutennnari-wav.wav",
    "sound/BGM095-100811-minnnaatsumare-wav.wav",
    "sound/BGM131-110921-dennnouyakuba-wav.wav",
    "sound/BGM123-110921-wakuseinodekaimushi-wav-nointro.wav",
    "sound/BGM087-100610-mirebafushiginoishizaiku-wav.wav",
    "sound/BGM124-110921-tamashiinopistol-wav-nointro.wav",
    "sound/BGM146-130206-tekichihesennyuuseyo-wav.wav",
    "sound/ME033-110921-clear08-wav.wav",
    "sound/BGM040-070623-yamiwotobe-wav.wav",
    "sound/BGM148-130206-abarerukaizouikimono-wav.wav",
};
// The piece each stage plays, by its place in the table above; the two boss
// rooms of the first worlds share one.
static const int StageMusicPiece[StageCount] = {0, 0, 8, 9, 1, 5, 4, 9, 2, 2, 6, 3, 7};

void LoadStageAssets()
{
    KitLoadTileSheet("image/chip.png", 128, 8, 16, 16, 16, ChipTiles);
    BackImage1 = KitLoadImage("image/back1.png");
    BackImage2 = KitLoadImage("image/back2.png");
    BackImage3 = KitLoadImage("image/back3.png");
    BackImage5 = KitLoadImage("image/back5.png");
    BlackImage = KitLoadImage("image/black.png");
    for (int i = 0; i < 10; i++) StageMusicSounds[i] = KitLoadSound(StageMusicFiles[i], 3);
    const int32_t backgrounds[StageCount] = {BackImage1, BackImage2, BackImage3, BackImage1, BackImage1,
                                             BackImage2, BackImage5, BackImage5, BackImage1, BackImage2,
                                             BackImage3, BackImage3, BackImage1};
    for (int row = 0; row < StageCount; row++) {
        StageTable[row].music = StageMusicSounds[StageMusicPiece[row]];
        StageTable[row].background = backgrounds[row];
    }
    QuakeSound = KitLoadSound("sound/quake.wav", 3);
}

void LoadHeroineAssets()
{
    KitLoadTileSheet("image/player1.png", 4, 4, 1, 16, 16, HeroSmallTiles);
    KitLoadTileSheet("image/player2.png", 12, 6, 2, 48, 32, HeroBigTiles);
    StoneImage = KitLoadImage("image/stone.png");
    HeroJumpSound = KitLoadSound("Sound/jump.wav", 3);
    PauseSound = KitLoadSound("Sound/pause.wav", 3);
    MissJingle = KitLoadSound("Sound/missJingle.wav", 3);
    GameOverJingle = KitLoadSound("Sound/GameOverJingle.wav", 3);
    LifeUpSound = KitLoadSound("Sound/LIFEup.wav", 3);
    HudFont = KitMakeFont(FontFace, 11, 8, 0);
    MessageFont = KitMakeFont(FontFace, 14, 8, 0);
}

void LoadObjectAssets()
{
    KitLoadTileSheet("image/kusudama.png", 3, 3, 1, 80, 128, KusudamaTiles);
    ItemSound = KitLoadSound("sound/item.wav", 3);
    BlockSound = KitLoadSound("sound/Block.wav", 3);
    PowerUpSound = KitLoadSound("sound/powerup.wav", 3);
    CoinSound = KitLoadSound("sound/coin.wav", 3);
    SwitchSound = KitLoadSound("sound/switch.wav", 3);
    Switch2Sound = KitLoadSound("sound/switch2.wav", 3);
    WarpSound = KitLoadSound("sound/warp.wav", 3);
    ClearSound = KitLoadSound("sound/clear.wav", 3);
    ClearJingle = KitLoadSound("sound/clearJingle.wav", 3);
}

void LoadEnemyAssets()
{
    KitLoadTileSheet("image/bom.png", 5, 5, 1, 32, 32, BossBlastTiles);
    PowerDownSound = KitLoadSound("sound/powerdown.wav", 3);
    MissSound = KitLoadSound("sound/miss.wav", 3);
    BossDamageSound = KitLoadSound("sound/BossDamage.wav", 3);
    BossHpSound = KitLoadSound("sound/bossHP.wav", 3);
    BossClearJingle = KitLoadSound("sound/ME026-110124-clear06-wav.wav", 3);
    BossBlastSound = KitLoadSound("sound/bossBOM.wav", 3);
    SummonSound = KitLoadSound("sound/syoukan.wav", 3);
    BossJumpSound = KitLoadSound("sound/bossjump.wav", 3);
    LeafSound = KitLoadSound("sound/Happa.wav", 3);
    FreezeSound = KitLoadSound("sound/freeze.wav", 3);
}
