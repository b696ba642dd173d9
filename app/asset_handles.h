// Every picture, sound and font of the game, loaded once in the Load frame
// and held for the whole run.
#pragma once

#include <cstdint>

struct PlayerState;

// Title
extern int32_t TitleImage;
extern int32_t TitleMusic;
extern int32_t StartSound;
extern int32_t TitleFont;

// Stage
extern int32_t ChipTiles[128];
extern int32_t BackImage1;
extern int32_t BackImage2;
extern int32_t BackImage3;
extern int32_t BackImage5;
extern int32_t BlackImage;
extern int32_t StageMusicSounds[10];
extern int32_t QuakeSound;

// Heroine
extern int32_t HeroSmallTiles[4];
extern int32_t HeroBigTiles[12];
extern int32_t StoneImage;
extern int32_t HeroJumpSound;
extern int32_t PauseSound;
extern int32_t MissJingle;
extern int32_t GameOverJingle;
extern int32_t LifeUpSound;
extern int32_t HudFont;
extern int32_t MessageFont;

// Objects
extern int32_t KusudamaTiles[3];
extern int32_t ItemSound;
extern int32_t BlockSound;
extern int32_t PowerUpSound;
extern int32_t CoinSound;
extern int32_t SwitchSound;
extern int32_t Switch2Sound;
extern int32_t WarpSound;
extern int32_t ClearSound;
extern int32_t ClearJingle;

// Enemies
extern int32_t BossBlastTiles[5];
extern int32_t PowerDownSound;
extern int32_t MissSound;
extern int32_t BossDamageSound;
extern int32_t BossHpSound;
extern int32_t BossClearJingle;
extern int32_t BossBlastSound;
extern int32_t SummonSound;
extern int32_t BossJumpSound;
extern int32_t LeafSound;
extern int32_t FreezeSound;

// The five loaders, called in this order in the one Load frame.
void LoadTitleAssets();
void LoadStageAssets();
void LoadHeroineAssets(PlayerState& p);
void LoadObjectAssets();
void LoadEnemyAssets();
