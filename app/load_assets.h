// The five loaders of the Load frame, called in this order. Every picture,
// sound and font is held for the whole run; the handles are declared with
// the steps that use them.
#pragma once

#include "app/title.h"
#include "enemies/enemy_assets.h"
#include "hero/hero_assets.h"
#include "hud/hud.h"
#include "objects/object_assets.h"
#include "stage/stage_assets.h"

void LoadTitleAssets();
void LoadStageAssets();
void LoadHeroineAssets();
void LoadObjectAssets();
void LoadEnemyAssets();
