// koble-pipsa: the game in its window. A build started in its own game
// folder (the one holding its program and image/) keeps everything there;
// otherwise, and always when installed, it finds its pictures and sounds
// beside its program and keeps the best score in the player's data folder.
#include "app/frame_loop.h"
#include "app/load_assets.h"
#include "app/player_settings.h"
#include "app/reached_stage.h"
#include "app/run_timer.h"
#include "app/top_score.h"
#include "menus/menus.h"
#include "platform/fault_box.h"
#include "platform/file_calls.h"
#include "platform/game_folders.h"
#include "platform/kit.h"
#include "platform/kit_tables.h"
#include "platform/log_file.h"
#include "platform/path_text.h"
#include "platform/picture_area.h"
#include "platform/sdl/sdl_settings.h"
#include "programs/desktop/options.h"
#include "programs/desktop/submit_run.h"
#include "recording/run_tape.h"
#include "stage/run_kind.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace {

// The run being played, kept whole for a personal best to keep with it.
RunTape* KeptTape;

// --check: the five loaders of the Load frame, every picture, sound and font
// decoded whole, with no window and no sound device; then what could not be
// had, each named on stderr as it was found.
int CheckAssets(const GameFolders& folders)
{
    CheckFilesWithoutDevices();
    LoadTitleAssets();
    LoadStageAssets();
    LoadHeroineAssets();
    LoadObjectAssets();
    LoadEnemyAssets();
    const LoadTally loads = Loads;
    std::printf("data folder: %s\n"
                "pictures: %d, missing %d\n"
                "sounds: %d, missing %d\n"
                "fonts: %d, missing %d\n",
                folders.data.empty() ? "." : folders.data.c_str(), loads.pictures, loads.missingPictures, loads.sounds,
                loads.missingSounds, loads.fonts, loads.missingFonts);
    const bool whole = loads.pictures > 0 && loads.sounds > 0 && loads.fonts > 0 &&
                       loads.missingPictures + loads.missingSounds + loads.missingFonts == 0;
    std::printf("%s\n", whole ? "every file is whole" : "some files are missing or broken");
    return whole ? 0 : 1;
}

// The game until its window is closed, recording and playing back as the
// options ask: 0, or 2 when a replay or recording file cannot be used,
// -1 (exit status 255) when the window cannot open.
int RunGame(const GameOptions& options)
{
    RunTape tape;
    uint32_t replaySeed = 0;
    std::string error;
    // Recording onto the replay would destroy the run being watched.
    if (!options.replay.empty() && !options.record.empty() &&
        SameFile(options.replay.c_str(), options.record.c_str())) {
        std::fprintf(stderr,
                     "koble-pipsa: %s: the replay being played cannot be recorded over; record to another file\n",
                     options.record.c_str());
        return 2;
    }
    if (!options.replay.empty() && !LoadReplay(tape, options.replay.c_str(), replaySeed, error)) {
        std::fprintf(stderr, "koble-pipsa: %s: %s\n", options.replay.c_str(), error.c_str());
        return 2;
    }
    // The display gone from under the game is a window closed: the best
    // score and the recording's end lines are kept.
    WhenTheDisplayIsLost([] {
        KeepTopScoreOnLeaving(Player);
        if (KeptTape) FinishRecording(*KeptTape);
    });
    if (StartGame() == -1) return -1;
    // A replay's run draws its chances as the recorded one did; without one
    // the seed is the one the kit drew from the clock.
    if (!options.replay.empty()) KitSeedRandom(replaySeed);
    // The player's assist is the run's, and its recording's header says so;
    // a replay's header says its own.
    if (options.replay.empty()) TakeAssistFromSettings();
    tape.seed = KitRandomSeed();
    KeptTape = &tape;
    RecordingOfRun = [] { return RunSoFar(*KeptTape); };
    if (!options.record.empty() && !StartRecording(tape, options.record.c_str(), KitRandomSeed(), error)) {
        std::fprintf(stderr, "koble-pipsa: cannot write %s: %s\n", options.record.c_str(), error.c_str());
        StopGame();
        return 2;
    }
    // Only a frame the game runs is recorded and takes the replay's controls:
    // none is run once the window has been closed, nor while it waits unseen,
    // nor while a menu is open. A replay being watched opens no menu.
    while (RunWindowFrame(tape) == 0) {}
    // A practice's points are no game's score.
    if (!RunIsPractice(CurrentRunKind)) KeepTopScoreOnLeaving(Player);
    RecordingOfRun = nullptr;
    FinishRecording(tape);
    StopGame();
    return 0;
}

// The log's first line of this run: the version, when, and how it was
// started.
std::string RunLine(int argc, char** argv)
{
    char when[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
    std::string line = std::string("koble-pipsa ") + GAME_VERSION + ", " + when;
    for (int i = 1; i < argc; i++) line += std::string(" ") + argv[i];
    return line;
}

// A fault that stopped the game before its window opened, shown to a player
// who has no terminal; status is passed on.
int StoppedBeforeTheWindow(int status, const GameFolders& folders)
{
    std::string text = "KOBLE PIPSA cannot start:\n\n" + LinesSaidSoFar();
    if (!folders.log.empty()) text += "\nWhat the game said is also kept in " + folders.log + ".";
    ShowFaultBox(text.c_str());
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    GameOptions options;
    std::string error;
    const GameFolders folders = FindGameFolders(ThisProcessEnvironment());
    const std::string usage =
        UsageText(AbsolutePath(folders.saveFile), SettingsFolderFile(folders, "controls.ini"), ISSUE_TRACKER);
    if (ReadOptions(argc, argv, options, error) != 0) {
        std::fprintf(stderr, "koble-pipsa: %s\n\n%s", error.c_str(), usage.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(usage.c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("koble-pipsa %s\n", GAME_VERSION);
        return 0;
    }
    // A run goes to a board only when the player sends it, and nothing else
    // happens then: no window, no log.
    if (!options.submit.empty()) return SubmitRun(options.submit, options.board, options.name, folders.settings);
    if (!options.board.empty() || !options.name.empty()) {
        std::fprintf(stderr, "koble-pipsa: --board and --name go with --submit FILE\n\n%s", usage.c_str());
        return 2;
    }
    StartLogFile(folders.log, RunLine(argc, argv));
    if (!folders.found) {
        std::fprintf(stderr,
                     "koble-pipsa: cannot find the game's pictures and sounds (a folder holding image/);\n"
                     "looked in:\n%s",
                     folders.looked.c_str());
        return StoppedBeforeTheWindow(1, folders);
    }
    KitSetDataFolder(folders.data.c_str());
    TopScoreFile = folders.saveFile.c_str();
    if (options.check) return CheckAssets(folders);
    if (!MakeSaveFolder(folders, error))
        std::fprintf(stderr, "koble-pipsa: the best score cannot be kept (%s)\n", error.c_str());
    UseSettingsFolder(folders.settings.c_str());
    const std::string settingsFile = SettingsFolderFile(folders, "settings.ini");
    SettingsFile = settingsFile.c_str();
    ReadSettings();
    // A scale asked for on the command line is the player's from now on.
    if (!options.scale.empty()) {
        Settings.scale = ScaleChoiceNamed(options.scale);
        Settings.scaleNamed = true;
        WriteSettings();
    }
    // Older games kept only whether the picture filled, in window.ini.
    StartScaling(Settings.scaleNamed ? PictureScalingOf(Settings.scale) : AsRemembered);
    ApplySettings();
    if (FirstStart) OfferHowToPlay();
    const std::string saveFolder = Utf8Of(PathOf(folders.saveFile).parent_path());
    KeepLockIn(folders.saveFile.empty() ? "" : saveFolder.empty() ? "." : saveFolder.c_str());
    // The personal bests go beside the best score, in folders of their own.
    BestsPlace = folders.saveFile.empty() ? "" : saveFolder.empty() ? "." : saveFolder;
    // And the furthest stage reached, which the practice list offers.
    ReachedStageFile = folders.saveFile.empty() ? "" : (saveFolder.empty() ? "." : saveFolder) + "/reached.txt";
    ReadReachedStage();
    StartFullScreen(options.fullscreen);
    UseRenderer(options.renderer == "gpu" ? RendererGpu : options.renderer == "cpu" ? RendererCpu : RendererAuto);
    const int status = RunGame(options);
    return status == 0 ? 0 : StoppedBeforeTheWindow(status, folders);
}
