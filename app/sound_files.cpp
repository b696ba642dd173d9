// Every sound of the game: its handle, its file and the loader that loads it.
// Kept apart from the loaders so that the sound folder's tests read the
// very list the game loads.
#include "app/load_assets.h"

#include "platform/kit.h"

#include <initializer_list>

int32_t TitleMusic;
int32_t StartSound;
int32_t StageMusicSounds[10];
int32_t QuakeSound;
int32_t HeroJumpSound;
int32_t PauseSound;
int32_t MissJingle;
int32_t GameOverJingle;
int32_t LifeUpSound;
int32_t ItemSound;
int32_t BlockSound;
int32_t PowerUpSound;
int32_t CoinSound;
int32_t SwitchSound;
int32_t Switch2Sound;
int32_t WarpSound;
int32_t ClearSound;
int32_t ClearJingle;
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

// Every sound file, each loader's in the order it loads them: the one list
// of the sound folder's names as the game spells them.
const SoundFile SoundFiles[SoundFileCount] = {
    {TitleSounds, &TitleMusic, "sound/ME045-151031-clear13-wav.wav"},
    {TitleSounds, &StartSound, "sound/start.wav"},
    {StageSounds, &StageMusicSounds[0], "sound/BGM159-131031-honjitsumouchoutennnari-wav.wav"},
    {StageSounds, &StageMusicSounds[1], "sound/BGM095-100811-minnnaatsumare-wav.wav"},
    {StageSounds, &StageMusicSounds[2], "sound/BGM131-110921-dennnouyakuba-wav.wav"},
    {StageSounds, &StageMusicSounds[3], "sound/BGM123-110921-wakuseinodekaimushi-wav-nointro.wav"},
    {StageSounds, &StageMusicSounds[4], "sound/BGM087-100610-mirebafushiginoishizaiku-wav.wav"},
    {StageSounds, &StageMusicSounds[5], "sound/BGM124-110921-tamashiinopistol-wav-nointro.wav"},
    {StageSounds, &StageMusicSounds[6], "sound/BGM146-130206-tekichihesennyuuseyo-wav.wav"},
    {StageSounds, &StageMusicSounds[7], "sound/ME033-110921-clear08-wav.wav"},
    {StageSounds, &StageMusicSounds[8], "sound/BGM040-070623-yamiwotobe-wav.wav"},
    {StageSounds, &StageMusicSounds[9], "sound/BGM148-130206-abarerukaizouikimono-wav.wav"},
    {StageSounds, &QuakeSound, "sound/quake.wav"},
    {HeroineSounds, &HeroJumpSound, "Sound/jump.wav"},
    {HeroineSounds, &PauseSound, "Sound/pause.wav"},
    {HeroineSounds, &MissJingle, "Sound/missJingle.wav"},
    {HeroineSounds, &GameOverJingle, "Sound/GameOverJingle.wav"},
    {HeroineSounds, &LifeUpSound, "Sound/LIFEup.wav"},
    {ObjectSounds, &ItemSound, "sound/item.wav"},
    {ObjectSounds, &BlockSound, "sound/Block.wav"},
    {ObjectSounds, &PowerUpSound, "sound/powerup.wav"},
    {ObjectSounds, &CoinSound, "sound/coin.wav"},
    {ObjectSounds, &SwitchSound, "sound/switch.wav"},
    {ObjectSounds, &Switch2Sound, "sound/switch2.wav"},
    {ObjectSounds, &WarpSound, "sound/warp.wav"},
    {ObjectSounds, &ClearSound, "sound/clear.wav"},
    {ObjectSounds, &ClearJingle, "sound/clearJingle.wav"},
    {EnemySounds, &PowerDownSound, "sound/powerdown.wav"},
    {EnemySounds, &MissSound, "sound/miss.wav"},
    {EnemySounds, &BossDamageSound, "sound/BossDamage.wav"},
    {EnemySounds, &BossHpSound, "sound/bossHP.wav"},
    {EnemySounds, &BossClearJingle, "sound/ME026-110124-clear06-wav.wav"},
    {EnemySounds, &BossBlastSound, "sound/bossBOM.wav"},
    {EnemySounds, &SummonSound, "sound/syoukan.wav"},
    {EnemySounds, &BossJumpSound, "sound/bossjump.wav"},
    {EnemySounds, &LeafSound, "sound/Happa.wav"},
    {EnemySounds, &FreezeSound, "sound/freeze.wav"},
};

// The piece each stage plays, by its place among StageMusicSounds; the two
// boss rooms of the first worlds share one.
const int StageMusicPiece[StageCount] = {0, 0, 8, 9, 1, 5, 4, 9, 2, 2, 6, 3, 7};

void MarkMusic()
{
    for (const int32_t* music : {&TitleMusic, &MissJingle, &GameOverJingle, &ClearJingle, &BossClearJingle})
        KitMarkMusic(*music);
    for (int32_t piece : StageMusicSounds) KitMarkMusic(piece);
}
