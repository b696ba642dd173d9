// The five loaders of the Load frame, called in this order. Every picture,
// sound and font is held for the whole run; the handles are declared with
// the steps that use them.
#pragma once

#include "enemies/enemy_assets.h"
#include "hero/hero_assets.h"
#include "hud/hud.h"
#include "objects/object_assets.h"
#include "scenes/scene_steps.h"
#include "stage/stage_assets.h"
#include "stage/stage_map.h"

#include <cstdint>

// Which loader loads a sound.
enum SoundGroup : int32_t { TitleSounds, StageSounds, HeroineSounds, ObjectSounds, EnemySounds };

struct SoundFile {
    SoundGroup group;
    int32_t* handle;
    const char* path; // in the sound folder, spelled as the loader asks for it
};

constexpr int SoundFileCount = 37;
extern const SoundFile SoundFiles[SoundFileCount];
// The piece each stage plays, by its place among StageMusicSounds.
extern const int StageMusicPiece[StageCount];

void LoadTitleAssets();
void LoadStageAssets();
void LoadHeroineAssets();
void LoadObjectAssets();
void LoadEnemyAssets();
// After the loaders: the title and stage music and the jingles told to the
// kit as music, which the player's music volume sets apart from the sounds.
void MarkMusic();
