// koble-pipsa in a web page: the same frames as the window's game, stepped
// from the browser's display refresh. The page brings the pictures and the
// fonts, and the sounds its workers composed; the best score lives in the
// browser's own storage, mounted at /save.
#include "app/frame_loop.h"
#include "app/top_score.h"
#include "platform/frame_pace.h"
#include "scenes/scene.h"
#include "stage/stage_globals.h"

#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {

FramePace Pace;
struct stat LastSave;
int64_t FramesRun;

// The game replaces the file whole when it writes it, so a new write shows
// as a new file.
bool SaveFileChanged()
{
    struct stat now {};
    if (stat(TopScoreFile, &now) != 0) return false;
    const bool changed = now.st_ino != LastSave.st_ino || now.st_mtime != LastSave.st_mtime;
    LastSave = now;
    return changed;
}

// Called by the browser once per display refresh. A written best score goes
// to the browser's storage at once, so closing the tab cannot lose it.
void Refresh()
{
    const int32_t due = FramesDue(Pace, emscripten_get_now());
    for (int32_t i = 0; i < due; i++) {
        RunFrame();
        FramesRun++;
    }
    if (SaveFileChanged()) EM_ASM(Module.keepSave());
}

} // namespace

// Asked by the browser test: what the game shows, as JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* KobleGameState()
{
    static char text[256];
    std::snprintf(
        text, sizeof text,
        "{\"frames\":%lld,\"scene\":%d,\"x\":%.2f,\"screenX\":%d,\"screenY\":%d,\"lives\":%d,\"missState\":%d,"
        "\"score\":%d,\"topScore\":%d}",
        (long long)FramesRun, (int)SceneId, Player.x, (int)Player.screenX, (int)Player.y - ScrollY, (int)Player.lives,
        (int)Player.missState, (int)Player.score, (int)Player.topScore);
    return text;
}

int main()
{
    TopScoreFile = "/save/SaveData.dat";
    // The game reads "sound/" and "Sound/" alike.
    if (chdir("/game") != 0 || symlink("sound", "Sound") != 0) {
        std::fprintf(stderr, "KOBLE PIPSA: the page's files are not in place\n");
        return 1;
    }
    if (StartGame() == -1) return 1;
    SaveFileChanged();
    emscripten_set_main_loop(Refresh, 0, 0);
    return 0;
}
