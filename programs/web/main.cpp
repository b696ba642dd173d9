// koble-pipsa in a web page: the same frames as the window's game, stepped
// from the browser's display refresh. The page brings the pictures and the
// fonts, and the sounds its workers composed; the best score lives in the
// browser's own storage, mounted at /save, and so do the player's settings
// and controls.
//
// A run named in the page's address (index.html?run=PATH) is watched instead:
// the page lays its file at /watch/run.txt before the game starts, and the
// game plays it as recorded, then stops at its end and says whether it ended
// where its end lines say. A watched run keeps its best score in no file.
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
#include "recording/run_end.h"
#include "recording/run_tape.h"
#include "scenes/scene.h"
#include "scenes/scene_steps.h"
#include "stage/run_kind.h"
#include "stage/stage_globals.h"

#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

FramePace Pace;
int64_t FramesRun;

// The files the page keeps in the browser's storage.
constexpr const char* KeptFiles[] = {"/save/SaveData.dat", "/save/settings.ini", "/save/controls.ini", "/save/pad.ini"};
struct stat LastSave[4];

constexpr const char* WatchedRunFile = "/watch/run.txt";
bool Watching = false;
RunTape Tape;
Replay Watched; // the watched run's seed and end lines
long WatchedFrames = 0;
int WatchEnded = 0;      // 1 once the run has been played to its end
int WatchAsRecorded = 0; // and 1 when it ended where its end lines say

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

// A frame of a watched run, through the window's own tape. Its last frame
// is shown, and the page is told how the run ended.
void WatchFrame()
{
    if (RunWindowFrame(Tape) != 0) return;
    FramesRun++;
    if (TapeReplaying(Tape)) return;
    BeginFrame();
    const std::string difference = FirstDifference(Watched, CurrentRunEnd(Tape.frames));
    WatchEnded = 1;
    WatchAsRecorded = difference.empty() && !Watched.ends.empty();
    EM_ASM({ Module.watchEnded($0, $1, UTF8ToString($2)); }, (int)Tape.frames, (int)Watched.ends.size(),
           difference.c_str());
}

// A frame of the page: the menus', or the game's.
void RunPageFrame()
{
    if (Watching) return WatchFrame();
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
    for (int32_t i = 0; i < due && !WatchEnded; i++) RunPageFrame();
    if (WatchEnded) emscripten_cancel_main_loop();
    if (SaveFileChanged()) EM_ASM(Module.keepSave());
}

} // namespace

// Asked by the browser test: what the game shows, as JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* KobleGameState()
{
    static char text[384];
    std::snprintf(
        text, sizeof text,
        "{\"frames\":%lld,\"scene\":%d,\"x\":%.2f,\"screenX\":%d,\"screenY\":%d,\"lives\":%d,\"missState\":%d,"
        "\"score\":%d,\"topScore\":%d,\"watching\":%d,\"watchFrames\":%ld,\"watchEnded\":%d,"
        "\"watchAsRecorded\":%d}",
        (long long)FramesRun, (int)SceneId, Player.x, (int)Player.screenX, (int)Player.y - ScrollY, (int)Player.lives,
        (int)Player.missState, (int)Player.score, (int)Player.topScore, (int)Watching, WatchedFrames, WatchEnded,
        WatchAsRecorded);
    return text;
}

// Reads the run the page was asked to play; false, with the page told why,
// when its file is no run.
bool ReadWatchedRun()
{
    std::string error;
    if (ReadReplayFile(WatchedRunFile, Watched, error) && Watched.frames.empty()) error = "it holds no frame";
    if (!error.empty()) {
        EM_ASM({ Module.noRun(UTF8ToString($0)); }, error.c_str());
        return false;
    }
    WatchedFrames = (long)Watched.frames.size();
    TakeReplay(Tape, Watched);
    return true;
}

int main()
{
    Watching = access(WatchedRunFile, F_OK) == 0;
    if (Watching && !ReadWatchedRun()) return 1;
    TopScoreFile = Watching ? "" : KeptFiles[0];
    SettingsFile = KeptFiles[1];
    UseSettingsFolder("/save");
    ReadSettings();
    ApplySettings();
    if (FirstStart && !Watching) OfferHowToPlay();
    // The game reads "sound/" and "Sound/" alike.
    if (chdir("/game") != 0 || symlink("sound", "Sound") != 0) {
        std::fprintf(stderr, "KOBLE PIPSA: the page's files are not in place\n");
        return 1;
    }
    if (StartGame() == -1) return 1;
    // A watched run takes its kind from its own header, as the window's
    // does, and draws its chances as the recorded one did.
    if (Watching) KitSeedRandom(Watched.seed);
    else TakeAssistFromSettings();
    SaveFileChanged();
    emscripten_set_main_loop(Refresh, 0, 0);
    return 0;
}
