// The enemies on screen: each record's picture, mirrored by its facing, and
// the boss gauge along the bottom of the screen.
#include "enemies/enemies.h"
#include "enemies/enemy_pool.h"

#include "platform/kit.h"
#include "stage/stage_assets.h"
#include "stage/stage_globals.h"

namespace {

// Fixed to the screen: neither scrolled nor moved by a quake.
void DrawBossGauge(const EnemyRecord& boss)
{
    KitDrawImageCentred(64, 424, 2.0, 0, ChipTiles[ChipGaugeFrame], 1, 0);
    for (int i = 0; i < boss.hpShown; i++)
        KitDrawImageCentred(96 + 8 * i, 424, 2.0, 0, ChipTiles[ChipGaugeSegment], 1, 0);
}

} // namespace

// Later records are drawn over earlier ones, gauge and all.
void DrawEnemies(const PlayerState&)
{
    for (const EnemyRecord& e : EnemyPool) {
        if (e.active == EnemyFree) continue;
        const int sx = ScreenX((int)e.x);
        const int sy = ScreenY((int)e.y);
        const int mirror = e.dir == 1 ? 1 : 0;
        if (!IsBoss(e.kind)) {
            KitDrawImageCentred(sx, sy, 2.0, 0, e.image, 1, mirror);
        } else if (e.kind == FloatBoss) {
            // It fades with the lights of its dark room; its gauge does not.
            KitSetAlphaBlend(255 - DarkOpacity);
            KitDrawImageCentred(sx, sy, 8.0, 0, e.image, 1, mirror);
            KitBlendOff();
            DrawBossGauge(e);
        } else {
            KitDrawImageCentred(sx, sy, 8.0, 0, e.image, 1, mirror);
            DrawBossGauge(e);
        }
    }
}
