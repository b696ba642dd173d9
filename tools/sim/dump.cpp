/*
 * Builds one line of JSON that describes the game after a frame: the player, the named globals,
 * the held pad counts, and the records in use in the object, enemy and stone pools. DumpText reads
 * the live globals and changes none of them, appending piece by piece to one string. The player's
 * fields come from a table of names, types and offsets, while each pool has its own function with
 * a fixed format. WriteDump prints that same text, so what is hashed and what is printed can't
 * differ.
 */
#include "tools/sim/report.h"

#include "app/frame_loop.h"
#include "app/game_globals.h"
#include "enemies/enemy_pool.h"
#include "hero/stones.h"
#include "objects/object_pool.h"

#include "tools/sim/append_text.h"

#include <cstddef>

namespace {

// Tells DumpText how to read the bytes at a field's offset: Int as int32_t, Double as double.
enum FieldType { Int, Double };

struct PlayerField {
    const char* name;
    FieldType type;
    size_t offset;
};

// The member's name serves both as the JSON key and in offsetof, so the two can't drift apart;
// renaming a member renames its key. The type is given by hand and must match the member's
// declaration, since the compiler doesn't compare them.
#define FIELD(type, name)                                                                                              \
    {                                                                                                                  \
#name, type, offsetof(PlayerState, name)                                                                       \
    }
// The order here is the order in the output. Adding, moving or dropping an entry changes the text
// of every dump, and with it any hash taken of that text.
const PlayerField PlayerFields[] = {
    FIELD(Int, active),          FIELD(Double, x),      FIELD(Double, y),      FIELD(Double, screenX),
    FIELD(Double, startX),       FIELD(Int, sprite),    FIELD(Int, facing),    FIELD(Int, form),
    FIELD(Int, lives),           FIELD(Int, airState),  FIELD(Double, vy),     FIELD(Double, gravity),
    FIELD(Double, maxFall),      FIELD(Int, walking),   FIELD(Int, walkClock), FIELD(Double, vx),
    FIELD(Double, maxSpeed),     FIELD(Double, accel),  FIELD(Int, missState), FIELD(Int, missClock),
    FIELD(Int, growing),         FIELD(Int, growClock), FIELD(Int, hurt),      FIELD(Int, hurtClock),
    FIELD(Int, score),           FIELD(Int, topScore),  FIELD(Int, coins),     FIELD(Int, invincible),
    FIELD(Int, invincibleClock), FIELD(Int, world),     FIELD(Int, stage),     FIELD(Int, stageClear),
    FIELD(Int, paused),
};
#undef FIELD

// Every stone in use, with its index in the pool.
void AppendStones(std::string& out)
{
    // The comma hangs on the first record written, not on index 0, because free records are
    // skipped. With only stones 2 and 5 in use, 2 gets no comma and 5 gets one before it.
    bool first = true;
    for (int i = 0; i < StoneCount; i++) {
        const StoneRecord& s = StonePool[i];
        if (s.active == 0) continue;
        // Seventeen significant digits are enough to tell any two different doubles apart, so even
        // a difference in the last bit shows in the text.
        AppendText(out,
                   "%s{\"i\":%d,\"active\":%d,\"age\":%d,\"state\":%d,\"landedClock\":%d,\"x\":%.17g,"
                   "\"y\":%.17g,\"bobbing\":%d,\"bobOffset\":%d,\"bobSpeed\":%.17g,\"thrown\":%d,"
                   "\"throwSpeed\":%.17g}",
                   first ? "" : ",", i, s.active, s.age, s.state, s.landedClock, s.x, s.y, s.bobbing, s.bobOffset,
                   s.bobSpeed, s.thrown, s.throwSpeed);
        first = false;
    }
}

// Every enemy record in use, alive or defeated, with its index in the pool.
void AppendEnemies(std::string& out)
{
    bool first = true;
    for (int i = 0; i < EnemyPoolSize; i++) {
        const EnemyRecord& e = EnemyPool[i];
        if (e.active == 0) continue;
        AppendText(out,
                   "%s{\"i\":%d,\"active\":%d,\"image\":%d,\"timer\":%d,\"x\":%.17g,\"y\":%.17g,\"screenX\":%.17g,"
                   "\"kind\":%d,\"dir\":%d,\"airborne\":%d,\"vy\":%.17g,\"gravity\":%.17g,\"hitCooldown\":%d,"
                   "\"hp\":%d,\"hpShown\":%d,\"nextPattern\":%d}",
                   first ? "" : ",", i, e.active, e.image, e.timer, e.x, e.y, e.screenX, e.kind, e.dir, e.airborne,
                   e.vy, e.gravity, e.hitCooldown, e.hp, e.hpShown, e.nextPattern);
        first = false;
    }
}

// Every object in use, with its index in the pool.
void AppendObjects(std::string& out)
{
    bool first = true;
    for (int i = 0; i < ObjectPoolSize; i++) {
        const ObjectRecord& o = ObjectPool[i];
        if (o.active == 0) continue;
        // Positions are whole numbers here, unlike those of enemies and stones, so x, y and
        // screenX take %d; only bobSpeed, vy and gravity are printed as doubles.
        AppendText(out,
                   "%s{\"i\":%d,\"active\":%d,\"image\":%d,\"timer\":%d,\"x\":%d,\"y\":%d,\"screenX\":%d,"
                   "\"bobbing\":%d,\"bobOffset\":%d,\"bobSpeed\":%.17g,\"kind\":%d,\"dir\":%d,\"vy\":%.17g,"
                   "\"gravity\":%.17g}",
                   first ? "" : ",", i, o.active, o.image, o.timer, o.x, o.y, o.screenX, o.bobbing, o.bobOffset,
                   o.bobSpeed, o.kind, o.dir, o.vy, o.gravity);
        first = false;
    }
}

} // namespace

std::string DumpText(int frame, int scene)
{
    std::string out;
    AppendText(out, "{\"frame\":%d,\"scene\":%d,\"player\":{", frame, scene);
    const char* base = reinterpret_cast<const char*>(&Player);
    bool first = true;
    for (const PlayerField& f : PlayerFields) {
        AppendText(out, "%s\"%s\":", first ? "" : ",", f.name);
        // The offset is in bytes, which is why base is a char pointer; the cast then has to agree
        // with the type in the table.
        if (f.type == Int) AppendText(out, "%d", *reinterpret_cast<const int32_t*>(base + f.offset));
        else AppendText(out, "%.17g", *reinterpret_cast<const double*>(base + f.offset));
        first = false;
    }
    AppendText(out, "},\"globals\":{");
    // No global is skipped, so the index itself can decide the comma.
    for (int i = 0; i < GameGlobalCount; i++)
        AppendText(out, "%s\"%s\":%d", i ? "," : "", GameGlobals[i].name, *GameGlobals[i].value);
    AppendText(out, "},\"pad\":[");
    for (int i = 0; i < PadSlotCount; i++) AppendText(out, "%s%d", i ? "," : "", PadHold.hold[i]);
    AppendText(out, "],\"objects\":[");
    AppendObjects(out);
    AppendText(out, "],\"enemies\":[");
    AppendEnemies(out);
    AppendText(out, "],\"stones\":[");
    AppendStones(out);
    out += "]}\n";
    return out;
}

void WriteDump(std::FILE* out, int frame, int scene) { std::fputs(DumpText(frame, scene).c_str(), out); }
