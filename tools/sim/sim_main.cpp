// koble-pipsa-sim: the game without a window, from program start, frame by
// frame, with controls from a replay, printing JSON lines of what it did.
#include "app/frame_loop.h"
#include "app/load_assets.h"
#include "app/player_settings.h"
#include "app/run_clock.h"
#include "app/run_timer.h"
#include "app/top_score.h"
#include "hud/hud.h"
#include "platform/file_calls.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "platform/sound_mix.h"
#include "recording/replay.h"
#include "recording/run_end.h"
#include "scenes/scene.h"
#include "scenes/scene_steps.h"
#include "stage/print_map.h"
#include "tools/sim/digest.h"
#include "tools/sim/mix_file.h"
#include "tools/sim/report.h"
#include "tools/sim/scratch_folder.h"
#include "tools/sim/video.h"
#include "tools/sim/whole_number.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What the command line asked for. ParseOptions fills it, and main completes it later: the
// replay's stage goes in when --stage was not given, and the video's last frame once the run's
// length is known. The paths in it are absolute, because main enters the game folder before most
// of them are opened.
struct Options {
    std::string input;
    bool hasSeed = false;
    uint32_t seed = 1;
    bool hasStage = false;
    int world = 0;
    int stage = 0;
    // -1 means not given, and main then takes the replay's length. 0 is a real request: the game
    // starts and stops without playing a frame.
    long frames = -1;
    bool dumpAll = false;
    bool dumpLast = false;
    std::set<long> dumpFrames;
    bool trace = false;
    std::set<long> traceFrames;
    bool digest = false;
    std::vector<std::pair<long, std::string>> screenshots;
    std::string save;
    bool bench = false;
    std::string gameDir;
    bool printMap = false;
    // -1 means not given; a value from the command line is 16 to 6384.
    long startX = -1;
    int mapWorld = 0;
    int mapStage = 0;
    bool expectEnd = false;
    bool endLines = false;
    bool scenes = false;
    bool splits = false;
    bool timer = false;
    std::string bests;
    std::string mix;
    std::vector<std::string> mixOnly;
    bool mixFigures = false;
    VideoRequest video;
};

constexpr const char* UsageText =
    "usage: koble-pipsa-sim [--input FILE] [--seed N] [--stage W-S] [--frames N]\n"
    "       [--dump all|last|F,F,...] [--trace] [--trace-frames F,F,...] [--digest]\n"
    "       [--screenshot F:PATH]... [--save PATH]\n"
    "       [--bench] [--game-dir DIR] [--print-map W-S] [--start-x X] [--expect-end]\n"
    "       [--end-lines] [--scenes] [--splits] [--timer] [--bests DIR] [--mix PATH] [--mix-only FILE,...] "
    "[--mix-figures]\n"
    "       [--video OUT [--video-scale N] [--video-from F] [--video-to F] [--video-overwrite]]\n"
    "       [--help]\n"
    "--expect-end: the run must end where the input's end lines say; exit status 3 and\n"
    "    the first difference when it does not. --end-lines: print the end lines of this run.\n"
    "--trace-frames: the kit calls of these frames only.\n"
    "--digest: every frame's state and kit calls hashed, a line for every 300 frames: FIRST-LAST,\n"
    "    a hash of their states and one of their calls, then three hex digits of each frame's\n"
    "    state hash and three of its calls' (tests/replays/NAME.digest).\n"
    "--scenes: a JSON line whenever the scene changes, with where she is and what she has.\n"
    "--splits: each stage's time and the whole game's, in frames and minutes:seconds.hundredths\n"
    "    at 60 frames a second: a stage from its first play frame to the goal or its boss's defeat,\n"
    "    the game from the start press on the title to the closing room, paused frames left out.\n"
    "--timer: draws what the window shows of the run's clock after each frame: the game time,\n"
    "    each stage's split and the ghost of its best, as with the options' timer and ghost on.\n"
    "    It changes the frames' kit calls (--trace, --digest), never the game.\n"
    "--bests: with --timer, keeps personal bests in DIR/bests/ as the game does, the input with\n"
    "    each, and splits and ghosts against the bests already there.\n"
    "--mix: the run's sound as a player hears it, every frame's share of the game's mix, as a\n"
    "    16-bit mono WAV at 22050 Hz. --mix-only: the mix hears only these sound files (quake.wav,...).\n"
    "    --mix-figures: a JSON line of the mix's length and how long the limiter pulled it down by\n"
    "    more than 1 dB, in samples.\n"
    "--video: the run's frames F to F (all of them unless told) as a video with the game's\n"
    "    sound, each pixel N by N (2 unless told); OUT ends in .mp4 (H.264 and AAC), .webm\n"
    "    (VP9 and Opus) or .mkv (lossless). Needs ffmpeg. Ctrl-C stops it and keeps what was\n"
    "    written; a second Ctrl-C or a SIGTERM ends ffmpeg at once. With --mix-only, the video's\n"
    "    sound is only those sounds. Not with --bench. A file already named OUT is kept unless\n"
    "    --video-overwrite says to replace it.\n";

// Returns the exit status of a wrong command line, so that a caller can print the reason and leave
// in one statement.
int Usage(const char* why)
{
    std::fprintf(stderr, "koble-pipsa-sim: %s\n%s", why, UsageText);
    return 2;
}

// The lower bound of 0 keeps -1 free as the mark of an option not given. On failure value keeps
// what it held.
bool ParseLong(const char* text, long& value)
{
    unsigned long long number = 0;
    if (!ReadWholeNumber(text, 0, (unsigned long long)std::numeric_limits<long>::max(), number)) return false;
    value = (long)number;
    return true;
}

// Adds to the set, so a frame named twice counts once and a repeated option adds up: "3,1,3" gives
// 1 and 3. On a bad item the ones before it stay in the set, which does not matter as the callers
// then stop with the usage text.
bool ParseFrameList(const std::string& list, std::set<long>& frames)
{
    std::stringstream items(list);
    std::string item;
    while (std::getline(items, item, ',')) {
        long frame = 0;
        if (!ParseLong(item.c_str(), frame)) return false;
        frames.insert(frame);
    }
    // An empty text yields no item at all, so the loop alone would let it pass as a list.
    return !frames.empty();
}

// The single = is meant: it sets the flag and returns true. Nothing is cleared, so "--dump last
// --dump 5" dumps both frame 5 and the last one.
bool ParseDumpList(const std::string& list, Options& o)
{
    if (list == "all") return o.dumpAll = true;
    if (list == "last") return o.dumpLast = true;
    return ParseFrameList(list, o.dumpFrames);
}

// The folder of this executable: the game folder, where the pictures are.
std::string OwnFolder()
{
    // Where the link cannot be read, "." is returned, and main's chdir then leaves the sim in the
    // folder it was started from.
    std::error_code err;
    const fs::path self = fs::read_symlink("/proc/self/exe", err);
    return err ? std::string(".") : self.parent_path().string();
}

// Dumps, traces and maps go to standard output; a full disk or a closed pipe
// there is an error of the run, not a quiet success.
bool OutputWritten()
{
    // Both tests are needed: the flush brings out what is still buffered, while ferror remembers a
    // write that failed earlier in the run, even if this flush succeeds.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
    std::fprintf(stderr, "koble-pipsa-sim: cannot write the output: %s\n", std::strerror(errno));
    return false;
}

// The input's text: with --timer, the recording a new personal best keeps.
std::string InputText;

// The sound files --mix-only names; the mix hears a sound when its file's
// name is one of them.
std::vector<std::string> MixOnly;

// Handed to the mixer as a plain function, which can carry no data of its own; that is why the
// names sit in the global MixOnly. With an empty list it turns every sound away, so main passes no
// filter at all in that case.
bool MixHears(const char* path)
{
    // Only the last part of the path counts, so sounds in different folders with the same file
    // name are heard together.
    const std::string name = fs::path(path).filename().string();
    for (const std::string& only : MixOnly)
        if (name == only) return true;
    return false;
}

// One line a stage finished, then the whole game's when it reached the
// closing room: "stage 1-1 2718 frames 0:45.30", "game 38059 frames 10:34.31".
void WriteSplits(std::FILE* out, const RunClock& clock)
{
    // Both buffers are reused for each line, so a line must be printed before the next one is
    // formatted.
    char name[8];
    char time[24];
    for (int i = 0; i < clock.splitCount; i++) {
        const StageSplit& split = clock.splits[i];
        StageName(split.world, split.stage, name, sizeof name);
        FormatGameTime(split.frames, time, sizeof time);
        std::fprintf(out, "stage %s %ld frames %s\n", name, split.frames, time);
    }
    if (!clock.gameFinished) return;
    FormatGameTime(clock.gameFrames, time, sizeof time);
    std::fprintf(out, "game %ld frames %s\n", clock.gameFrames, time);
}

// The first --mix-only name that is none of the game's sound files, which
// would leave the mix silent; empty when each is one of them.
std::string UnknownSound(const std::vector<std::string>& names)
{
    // Compares names just as MixHears does, by the last part of the path and to the letter, so a
    // name that passes here is one the filter can match.
    for (const std::string& name : names) {
        bool known = false;
        for (const SoundFile& sound : SoundFiles) known |= fs::path(sound.path).filename().string() == name;
        if (!known) return name;
    }
    return "";
}

// 0 to run, -1 once the help has been printed, 2 for a wrong command line.
int ParseOptions(int argc, char** argv, Options& o)
{
    // Options without a value are tested first, then one check that a next argument exists, then
    // the options that read it. A new option must go on the right side of that check.
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // Moves i on to the argument it returns, so it may run once per option and only where
        // hasValue holds.
        auto value = [&]() { return std::string(argv[++i]); };
        // An empty path names nothing (and a relative path's folder is
        // taken now, before the sim moves into the game folder).
        std::error_code noFolder;
        // A failure is kept in noFolder rather than returned, and the test at the end of the
        // loop's body turns it into a usage error.
        auto absolute = [&](const std::string& given) { return fs::absolute(given, noFolder).string(); };
        auto path = [&](std::string& out) {
            const std::string given = value();
            if (!given.empty()) out = absolute(given);
            return !given.empty();
        };
        if (arg == "--help") {
            std::printf("%s", UsageText);
            return -1;
        } else if (arg == "--trace") {
            o.trace = true;
        } else if (arg == "--digest") {
            o.digest = true;
        } else if (arg == "--bench") {
            o.bench = true;
        } else if (arg == "--expect-end") {
            o.expectEnd = true;
        } else if (arg == "--mix-figures") {
            o.mixFigures = true;
        } else if (arg == "--end-lines") {
            o.endLines = true;
        } else if (arg == "--scenes") {
            o.scenes = true;
        } else if (arg == "--splits") {
            o.splits = true;
        } else if (arg == "--timer") {
            o.timer = true;
        } else if (arg == "--video-overwrite") {
            o.video.overwrite = true;
        } else if (!hasValue) {
            // Every branch below may read argv[i + 1] because of this test. A last argument that
            // gets this far is either an option short of its value or an unknown word; the two are
            // not told apart, so the message names both.
            return Usage(("missing value or unknown option " + arg).c_str());
        } else if (arg == "--input") {
            if (!path(o.input)) return Usage("empty --input");
        } else if (arg == "--seed") {
            unsigned long long seed = 0;
            // The bound is the largest 32-bit value, so the cast below loses nothing.
            if (!ReadWholeNumber(argv[++i], 0, 0xFFFFFFFFull, seed)) return Usage("bad --seed");
            o.hasSeed = true;
            o.seed = (uint32_t)seed;
        } else if (arg == "--stage") {
            if (!ParseStageName(value(), o.world, o.stage)) return Usage("bad --stage, want W-S such as 1-1");
            o.hasStage = true;
        } else if (arg == "--frames") {
            // The 5184000 in the message is 24 x 3600 x 60, a day at 60 frames a second. A bound
            // of that size also keeps the casts of the frame number to int in main's loop from
            // overflowing.
            if (!ParseLong(argv[++i], o.frames) || o.frames > (long)MaxReplayFrames)
                return Usage("bad --frames, want 0 to 5184000 (a day of play)");
        } else if (arg == "--dump") {
            if (!ParseDumpList(value(), o)) return Usage("bad --dump, want all, last or F,F,...");
        } else if (arg == "--trace-frames") {
            if (!ParseFrameList(value(), o.traceFrames)) return Usage("bad --trace-frames, want F,F,...");
        } else if (arg == "--screenshot") {
            const std::string shot = value();
            // Split at the first colon, so the path may hold more of them: "12:a:b.png" is frame
            // 12 and the file a:b.png. Frame 0 is refused because main counts frames from 1 and
            // would never reach it.
            const size_t colon = shot.find(':');
            long frame = 0;
            if (colon == std::string::npos || !ParseLong(shot.substr(0, colon).c_str(), frame) || frame == 0 ||
                colon + 1 == shot.size())
                return Usage("bad --screenshot, want F:PATH with F from 1");
            o.screenshots.push_back({frame, absolute(shot.substr(colon + 1))});
        } else if (arg == "--mix") {
            if (!path(o.mix)) return Usage("empty --mix");
        } else if (arg == "--mix-only") {
            std::stringstream names(value());
            std::string name;
            // Empty names are dropped, so "a.wav,,b.wav" gives two names; a value of commas alone
            // gives none and is refused below.
            while (std::getline(names, name, ','))
                if (!name.empty()) o.mixOnly.push_back(name);
            if (o.mixOnly.empty()) return Usage("empty --mix-only");
            const std::string unknown = UnknownSound(o.mixOnly);
            if (!unknown.empty())
                return Usage(("no sound of the game's is named " + unknown + " (--mix-only)").c_str());
        } else if (arg == "--bests") {
            if (!path(o.bests)) return Usage("empty --bests");
        } else if (arg == "--save") {
            if (!path(o.save)) return Usage("empty --save");
        } else if (arg == "--start-x") {
            if (!ParseLong(argv[++i], o.startX) || o.startX < 16 || o.startX > 6384) return Usage("bad --start-x");
        } else if (arg == "--print-map") {
            if (!ParseStageName(value(), o.mapWorld, o.mapStage)) return Usage("bad --print-map, want W-S such as 1-1");
            o.printMap = true;
        } else if (arg == "--video") {
            if (!path(o.video.path)) return Usage("empty --video");
            // The format is settled here from the name's ending, so a wrong one stops the sim
            // before anything is loaded or opened.
            if (!VideoFormatOf(o.video.path, o.video.format))
                return Usage("bad --video, want a name ending in .mp4, .webm or .mkv");
        } else if (arg == "--video-scale") {
            long scale = 0;
            if (!ParseLong(argv[++i], scale) || scale < 1 || scale > MaxPictureScale)
                return Usage("bad --video-scale, want 1 to 8");
            o.video.scale = (int)scale;
        } else if (arg == "--video-from") {
            // Only the lower bound can be tested here. Whether the frame lies within the run is
            // tested in main, once the replay has been read and the length is known.
            if (!ParseLong(argv[++i], o.video.from) || o.video.from == 0)
                return Usage("bad --video-from, want F from 1");
        } else if (arg == "--video-to") {
            if (!ParseLong(argv[++i], o.video.to) || o.video.to == 0) return Usage("bad --video-to, want F from 1");
        } else if (arg == "--game-dir") {
            if (!path(o.gameDir)) return Usage("empty --game-dir");
        } else {
            return Usage(("unknown option " + arg).c_str());
        }
        // A working folder deleted under the sim leaves relative paths nowhere.
        if (noFolder) return Usage(("cannot tell the working folder: " + noFolder.message()).c_str());
    }
    return 0;
}

// A file the run reads or writes, and the option that names it.
struct NamedFile {
    std::string option;
    std::string path;
};

// Two names for one file: the same path once the links in it are followed,
// or the same device and file number (a hard link).
bool OneFile(const std::string& one, const std::string& other)
{
    // The weak form accepts a path whose last parts do not exist yet, as is usual for an output.
    // Comparing the given text covers paths that cannot be resolved, and SameFile finds hard
    // links, whose resolved paths differ.
    std::error_code noPath;
    const fs::path a = fs::weakly_canonical(one, noPath), b = fs::weakly_canonical(other, noPath);
    return (!noPath && a == b) || one == other || SameFile(one.c_str(), other.c_str());
}

// An output that would write over the replay being played, or over another
// output's file, said in one line; empty when every output is a file of its
// own.
std::string ClashingFiles(const Options& o)
{
    // Only options that were given are listed, since an empty path would be compared as if it
    // named a file. Each screenshot is an entry of its own, so two frames cannot share one picture
    // file.
    std::vector<NamedFile> outputs;
    if (!o.mix.empty()) outputs.push_back({"--mix", o.mix});
    if (!o.video.path.empty()) outputs.push_back({"--video", o.video.path});
    if (!o.save.empty()) outputs.push_back({"--save", o.save});
    for (const auto& [frame, path] : o.screenshots) outputs.push_back({"--screenshot", path});
    for (size_t i = 0; i < outputs.size(); i++) {
        // The replay must outlive the opening of the outputs: with --timer, main reads the input a
        // second time after the --mix file has been opened.
        if (!o.input.empty() && OneFile(outputs[i].path, o.input))
            return outputs[i].option + " " + outputs[i].path + " would write over the --input file";
        // Looking only at earlier entries compares each pair once and no output with itself. With
        // three outputs the pairs are 1-0, 2-0 and 2-1.
        for (size_t j = 0; j < i; j++)
            if (OneFile(outputs[i].path, outputs[j].path))
                return outputs[j].option + " and " + outputs[i].option + " both name " + outputs[i].path;
    }
    return "";
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    // ParseOptions gives -1 once the help is printed, which is a success and so exits with 0; a
    // wrong command line passes its 2 on.
    if (const int stop = ParseOptions(argc, argv, o)) return stop < 0 ? 0 : stop;

    // --mix-figures prints the sample count of the WAV file, so it needs --mix itself. --mix-only
    // filters the mixer, which a video uses too, so either option will do for it.
    if (o.mix.empty() && (o.mixFigures || (!o.mixOnly.empty() && o.video.path.empty())))
        return Usage("--mix-only and --mix-figures want --mix (or, for --mix-only, --video)");
    const std::string clash = ClashingFiles(o);
    if (!clash.empty()) {
        std::fprintf(stderr, "koble-pipsa-sim: %s\n", clash.c_str());
        return 2;
    }
    if (!o.bests.empty() && !o.timer) return Usage("--bests goes with --timer");
    // A bench run paints no frame, so it has none to put in a video.
    if (o.bench && !o.video.path.empty()) return Usage("--bench makes no video: leave out one of them");

    // Needs neither the replay nor a started game, so it leaves before any scratch folder is made
    // or output opened.
    if (o.printMap) {
        const int printed = PrintStageMap(stdout, o.mapWorld, o.mapStage);
        return printed != 0 ? 1 : OutputWritten() ? 0 : 1;
    }

    Replay replay;
    std::string error;
    if (!o.input.empty()) {
        if (!ReadReplayFile(o.input, replay, error)) {
            std::fprintf(stderr, "koble-pipsa-sim: %s: %s\n", o.input.c_str(), error.c_str());
            return 2;
        }
    }
    // With no end lines there is nothing to differ from, and the check would pass without having
    // tested anything.
    if (o.expectEnd && replay.ends.empty()) {
        std::fprintf(stderr, "koble-pipsa-sim: --expect-end wants an --input with end lines\n");
        return 2;
    }
    // The two sources rank differently: a seed in the replay wins over --seed, while --stage wins
    // over the replay's stage. A replay with seed 7 and stage 2-1, run with --seed 3 --stage 1-3,
    // plays stage 1-3 with seed 7.
    const uint32_t seed = replay.hasSeed ? replay.seed : o.seed;
    if (replay.hasStage && !o.hasStage) {
        o.hasStage = true;
        o.world = replay.world;
        o.stage = replay.stage;
    }

    // A player's best-score file is never touched: without --save the sim
    // keeps its own in a scratch folder.
    if (o.save.empty() && !UseScratchFolder("sim", error)) {
        std::fprintf(stderr, "koble-pipsa-sim: %s\n", error.c_str());
        return 1;
    }
    if (!o.save.empty()) TopScoreFile = o.save.c_str();

    const std::string gameDir = o.gameDir.empty() ? OwnFolder() : o.gameDir;
    // From here on a relative path means one in the game folder, which is why ParseOptions made
    // the user's paths absolute.
    if (chdir(gameDir.c_str()) != 0) {
        std::fprintf(stderr, "koble-pipsa-sim: cannot enter the game folder %s: %s\n", gameDir.c_str(),
                     std::strerror(errno));
        return 2;
    }

    // The mixer is attached before the game loads its sounds, so it hears
    // the first frame's calls.
    std::unique_ptr<SoundMix> mix;
    // Zeroed, so that without --mix the sample count is 0 and no file is held.
    MixFile mixFile{};
    if (!o.mix.empty() && !OpenMixFile(mixFile, o.mix.c_str())) {
        std::fprintf(stderr, "koble-pipsa-sim: cannot write %s: %s\n", o.mix.c_str(), std::strerror(errno));
        return 1;
    }
    if (!o.mix.empty() || !o.video.path.empty()) {
        // One mixer serves both the WAV and the video, so --mix-only changes the sound of both.
        mix = std::make_unique<SoundMix>();
        MixOnly = o.mixOnly;
        HeadlessMixInto(mix.get(), MixOnly.empty() ? nullptr : MixHears);
    }

    if (StartGame() != 0) return 1;
    // Seeded after StartGame, so that numbers drawn while starting, if there are any, do not shift
    // those of the run.
    KitSeedRandom(seed);
    if (o.timer) {
        Settings.showTimer = Settings.showGhost = true;
        BestsPlace = o.bests;
        // Read as raw bytes, so the recording kept with a best is the input's exact text. Without
        // --input nothing opens and the text stays empty.
        std::ifstream input(o.input, std::ios::binary);
        std::stringstream text;
        text << input.rdbuf();
        InputText = text.str();
        // The text is held in a global because this function takes no captures.
        RecordingOfRun = [] { return InputText; };
    }

    long last = o.frames;
    // With neither --frames nor a replay the run is 600 frames, ten seconds at 60 a second.
    // --frames may exceed the replay: 1000 over a replay of 900 plays the last 100 with no button
    // held.
    if (last < 0) last = replay.frames.empty() ? 600 : (long)replay.frames.size();
    for (const auto& [shotFrame, path] : o.screenshots) {
        // A frame past the end would never come up in the loop, and its picture would be missing
        // without a word, so the run is refused before it starts.
        if (shotFrame > last) {
            std::fprintf(stderr, "koble-pipsa-sim: --screenshot at frame %ld, but the run ends at frame %ld\n",
                         shotFrame, last);
            return 2;
        }
    }
    VideoWriter video;
    if (!o.video.path.empty()) {
        if (o.video.from > last) {
            std::fprintf(stderr, "koble-pipsa-sim: --video-from %ld, but the run ends at frame %ld\n", o.video.from,
                         last);
            return 2;
        }
        // Filled in before the tests below, so they always see a real frame. Both ends are
        // included: in a run of 900 frames, --video-from 600 alone gives frames 600 to 900, which
        // is 301.
        if (o.video.to < 0) o.video.to = last;
        if (o.video.to > last) {
            std::fprintf(stderr, "koble-pipsa-sim: --video-to %ld, but the run ends at frame %ld\n", o.video.to, last);
            return 2;
        }
        if (o.video.from > o.video.to) return Usage("--video-from comes after --video-to");
        std::string error;
        // What StartVideo returns is itself the exit status, 0 meaning that the encoder runs.
        if (const int failed = StartVideo(o.video, video, error)) {
            std::fprintf(stderr, "koble-pipsa-sim: %s\n", error.c_str());
            return failed;
        }
    }
    // Taken after the game has loaded, so --bench measures frames and not loading.
    const auto started = std::chrono::steady_clock::now();
    // A later failure replaces an earlier one: a desync sets 3, but a WAV that then cannot be
    // written leaves 1.
    int status = 0;
    RunClock clock = NewRunClock();
    RunDigest digest;
    // A run its video cut short (a signal, or ffmpeg failing) has no end to
    // show or to hold against the replay.
    bool cutShort = false;
    for (long frame = 1; frame <= last; frame++) {
        // Looked at between frames, so a stop never leaves a frame half played or half written.
        if (VideoStopRequested) {
            cutShort = true;
            break;
        }
        // Frames count from 1 and the replay's entries from 0. Past the replay's end no button is
        // down.
        HeadlessPadBits = frame <= (long)replay.frames.size() ? replay.frames[frame - 1] : 0;
        // A menu's choice is carried out before the frame, which shows its scene.
        const int scene = SceneId;
        CarryOutRunChoice(Player, MenuChoiceBefore(replay.menus, (uint64_t)frame));
        CarryOutKindLines(replay.kindLines, (uint64_t)frame);
        // This clock feeds --splits and runs in every case, apart from the timer calls that
        // --timer switches on, so splits can be had without changing what is drawn.
        ClockFrameBegins(clock);
        if (o.timer) TimeFrameBegins();
        RunFrame();
        if (frame == 1) StartReplayRun(replay.kind);
        if (frame == 1 && o.hasStage) {
            // Frame 1 runs as the program's own start; only after it is the game sent to the stage
            // asked for. The start position is set after GoToWorldIntro, so nothing that call sets
            // can replace it.
            Player.world = o.world;
            Player.stage = o.stage;
            GoToWorldIntro();
        }
        // As if a checkpoint had been taken: the stage starts with her at x.
        if (frame == 1 && o.startX >= 0) Player.startX = (double)o.startX;
        ClockFrameEnds(clock);
        if (o.timer) {
            TimeFrameEnds(CurrentRunKind);
            // Drawn before the traces, screenshots and video frames are taken, so that they show
            // the timer too.
            DrawRunTimer();
        }
        int16_t heard[MaxFrameSamples];
        // At 22050 Hz a sixtieth of a second is 367.5 samples, so one fixed count could not keep
        // time; the count is asked for by frame number. Without a mixer it is 0 and the buffer is
        // never read.
        const int heardCount = mix ? MixFrameSamples(frame) : 0;
        if (mix) MixRender(*mix, heard, heardCount);
        if (!o.mix.empty()) AppendMix(mixFile, heard, heardCount);
        // Everything below is skipped by --bench, but the sound above is not: with --mix the WAV
        // is still written, and its work counts in the measured rate.
        if (o.bench) continue;
        if (o.scenes && SceneId != scene)
            std::printf("{\"frame\":%ld,\"scene\":%d,\"world\":%d,\"stage\":%d,\"lives\":%d,\"score\":%d,"
                        "\"coins\":%d,\"form\":%d}\n",
                        frame, SceneId, Player.world, Player.stage, Player.lives, Player.score, Player.coins,
                        Player.form);
        if (o.dumpAll || o.dumpFrames.count(frame) || (o.dumpLast && frame == last))
            WriteDump(stdout, (int)frame, scene);
        if (o.trace || o.traceFrames.count(frame)) WriteTrace(stdout, (int)frame);
        if (o.digest) DigestFrame(digest, frame, DumpText((int)frame, scene), TraceText((int)frame), stdout);
        for (const auto& [shotFrame, path] : o.screenshots) {
            // A picture that cannot be written does not end the run; the other outputs go on and
            // the exit status becomes 1.
            if (shotFrame == frame && HeadlessScreenshot(path.c_str()) != 0) {
                std::fprintf(stderr, "koble-pipsa-sim: cannot write %s\n", path.c_str());
                status = 1;
            }
        }
        // The encoder is negative when no video was started. Sound is rendered for every frame but
        // handed over only within the range, so picture and sound cover the same frames.
        if (video.encoder >= 0 && frame >= o.video.from && frame <= o.video.to &&
            !AddVideoFrame(video, heard, heardCount)) {
            cutShort = true;
            break;
        }
    }
    if (o.digest && !cutShort) EndDigest(digest, stdout);
    // After a stop by signal the status is 128 plus its number, as shells report it: SIGINT, which
    // is 2, gives 130.
    if (video.encoder >= 0 && !EndVideo(video)) status = VideoStopRequested ? 128 + VideoStopRequested : 1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Read while the game still stands, before StopGame. It is given the planned length, which is
    // wrong for a run cut short; that is why the uses below all test cutShort.
    const RunEnd end = CurrentRunEnd(last);
    if (o.endLines && !cutShort) WriteEndLines(stdout, end);
    if (o.splits && !cutShort) WriteSplits(stdout, clock);
    if (o.expectEnd && !cutShort) {
        const std::string difference = FirstDifference(replay, end);
        if (!difference.empty()) {
            std::fprintf(stderr, "koble-pipsa-sim: %s: desync: %s\n", o.input.c_str(), difference.c_str());
            status = 3;
        }
    }
    if (mix) {
        // Detached first, so that no sound call made by StopGame reaches the mixer, which is freed
        // when main returns.
        HeadlessMixInto(nullptr);
        if (o.mixFigures)
            std::printf("{\"mix\":{\"samples\":%u,\"limiter_pulled_over_1db\":%lld}}\n", mixFile.samples,
                        static_cast<long long>(mix->limiter.pulledSamples));
        // Done for a run cut short as well: the header's sizes are written only on closing, and
        // the file then holds the sound up to the stop.
        if (!o.mix.empty() && !CloseMixFile(mixFile)) {
            std::fprintf(stderr, "koble-pipsa-sim: cannot write %s: %s; it holds the first %u samples\n", o.mix.c_str(),
                         std::strerror(mixFile.error), mixFile.samples);
            status = 1;
        }
    }
    StopGame();
    // 600 frames in half a second print 1200. The test keeps a zero time from being divided by.
    if (o.bench) std::printf("frames_per_second %.0f\n", seconds > 0 ? (double)last / seconds : 0.0);
    // Comes last, as buffered output may fail only when flushed. Such a failure outranks the
    // status, even a desync's 3.
    return OutputWritten() ? status : 1;
}
