// The enemies' and bosses' pictures and sounds, loaded once in the Load frame.
#pragma once

#include <cstdint>

extern int32_t BossBlastTiles[5];
extern int32_t BossDamageSound;
extern int32_t BossHpSound;
extern int32_t BossClearJingle;
extern int32_t BossBlastSound;
extern int32_t SummonSound;
extern int32_t BossJumpSound;
extern int32_t LeafSound;
extern int32_t FreezeSound;
