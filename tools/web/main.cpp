// koble-pipsa in a web page: the same frames as the window's game, stepped
// from the browser's display refresh. The page brings the pictures and the
// fonts, and the sounds its workers composed; the best score lives in the
// browser's own storage, mounted at /save, and so do the player's settings
// and controls.
#include "app/assist_mark.h"
#include "app/frame_loop.h"
#include "app/player_settings.h"
#include "app/reached_stage.h"
#include "app/run_timer.h"
#include "app/top_score.h"
#include "menus/menus.h"
#include "platform/frame_pace.h"
#include "platform/kit.h"
#include "platform/sdl/sdl_settings.h"
#include "scenes/scene.h"
#include "scenes/scene_steps.h"
#include "stage/run_kind.h"
#include "stage/stage_globals.h"

#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {

FramePace Pace;
int64_t FramesRun;

// The files the page keeps in the browser's storage.
constexpr const char* KeptFiles[] = {"/save/SaveData.dat", "/save/settings.ini", "/save/controls.ini", "/save/pad.ini"};
struct stat LastSave[4];

// The game replaces a file whole when it writes it, so a new write shows as
// a new file.
bool SaveFileChanged()
{
    bool changed = false;
    for (int i = 0; i < 4; i++) {
        struct stat now {};
        if (stat(KeptFiles[i], &now) != 0) continue;
        changed = changed || now.st_ino != LastSave[i].st_ino || now.st_mtime != LastSave[i].st_mtime;
        LastSave[i] = now;
    }
    return changed;
}

// A frame of the page: the menus', or the game's.
void RunPageFrame()
{
    if (BeginFrame() != 0) return;
    const uint32_t held = KitReadPadState();
    if (RunMenus(Player, PadHold, held)) return;
    CarryOutRunChoice(Player, TakeMenuChoice());
    if (const int32_t practice = TakePracticeChoice(); practice >= 0) StartPractice(Player, practice);
    TimeFrameBegins();
    StepGame(ControlsForGame(PadHold, held));
    TimeFrameEnds(CurrentRunKind);
    DrawRunTimer();
    DrawAssistMark();
    PaceSpeedPercent = CurrentRunKind.assistSpeedPercent;
    NoteReachedStage(Player);
    AfterGameFrame(Player);
    FramesRun++;
}

// Called by the browser once per display refresh. A written best score goes
// to the browser's storage at once, so closing the tab cannot lose it.
void Refresh()
{
    const int32_t due = FramesDue(Pace, emscripten_get_now());
    for (int32_t i = 0; i < due; i++) RunPageFrame();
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
    TopScoreFile = KeptFiles[0];
    SettingsFile = KeptFiles[1];
    UseSettingsFolder("/save");
    ReadSettings();
    ApplySettings();
    if (FirstStart) OfferHowToPlay();
    // The game reads "sound/" and "Sound/" alike.
    if (chdir("/game") != 0 || symlink("sound", "Sound") != 0) {
        std::fprintf(stderr, "KOBLE PIPSA: the page's files are not in place\n");
        return 1;
    }
    if (StartGame() == -1) return 1;
    TakeAssistFromSettings();
    SaveFileChanged();
    emscripten_set_main_loop(Refresh, 0, 0);
    return 0;
}
