// koble-pipsa-sim as scripts and CI call it.
#include "tests/support/own_home.h"
#include "tests/support/run_sim.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace {

// Collects the number of every "scene" field in the order printed, one for each frame dumped.
// Output without such a field gives an empty list, which then fails the comparison in the caller.
std::vector<int> Scenes(const std::string& out)
{
    std::vector<int> scenes;
    // The iterator keeps a pointer to the regex, so it has to be a named object that outlives the
    // loop.
    const std::regex scene("\"scene\":(\\d+)");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), scene); it != std::sregex_iterator(); ++it)
        scenes.push_back(std::stoi((*it)[1]));
    return scenes;
}

// The path lies under the running test's own root. Callers put it into shell command lines without
// quotes, so it must hold no spaces.
std::string TempFile(const char* name) { return (ThisTest().root / name).string(); }

TEST(Sim, FirstFramesAreLoadEnterTitleTitle)
{
    const SimResult r = RunSim("--frames 3 --dump all");
    // ASSERT and not EXPECT: after a failed run there is no state worth reading, and the streamed
    // output tells why.
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(Scenes(r.out), (std::vector<int>{0, 1, 10}));
}

TEST(Sim, StageFlagStartsAtTheIntroCard)
{
    const SimResult r = RunSim("--stage 2-3 --frames 2 --dump 2");
    ASSERT_EQ(r.status, 0) << r.out;
    // Only frame 2 is dumped, so the list has one entry.
    EXPECT_EQ(Scenes(r.out), (std::vector<int>{98}));
    // The flag counts from one and the dump from zero.
    EXPECT_NE(r.out.find("\"world\":1,\"stage\":2"), std::string::npos) << r.out;
}

// --stage takes a stage as the status line names it, "1-1" to "3-4" and the
// closing room "4-1", and refuses any other name with status 2.
struct StageNameCase {
    const char* name;
    int world; // -1 for a name the sim refuses
    // Not looked at when world is -1.
    int stage;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StageNameCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const StageNameCase& c, std::ostream* out)
{
    *out << "--stage \"" << c.name << "\"";
    if (c.world < 0) *out << " refused";
    else *out << " (world " << c.world << ", stage " << c.stage << ")";
}

// Four names are taken, among them the first and last stage of the ordinary worlds. The others are
// a number just out of range, a separator missing, doubled or wrong, a letter for a digit, or
// something before or after a good name.
const StageNameCase StageNames[] = {
    {"1-1", 0, 0},  {"1-4", 0, 3},  {"3-4", 2, 3},  {"4-1", 3, 0},   {"4-2", -1, 0},  {"4-4", -1, 0},
    {"5-1", -1, 0}, {"0-1", -1, 0}, {"1-0", -1, 0}, {"1-5", -1, 0},  {"2-9", -1, 0},  {"1-1x", -1, 0},
    {"11", -1, 0},  {"1_1", -1, 0}, {"a-1", -1, 0}, {"1--1", -1, 0}, {"-1-1", -1, 0},
};

class StageNameTest : public testing::TestWithParam<StageNameCase> {};

TEST_P(StageNameTest, IsTakenAsTheStatusLineNamesItOrRefused)
{
    const StageNameCase& c = GetParam();
    const SimResult r = RunSim(std::string("--stage ") + c.name + " --frames 2 --dump 2");
    // A refused name ends here, because the run prints its error in place of a state with world
    // and stage.
    if (c.world < 0) {
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_NE(r.out.find("bad --stage"), std::string::npos) << r.out;
        return;
    }
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(DumpField(r.out, "world"), c.world) << r.out;
    EXPECT_EQ(DumpField(r.out, "stage"), c.stage) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Sim, StageNameTest, testing::ValuesIn(StageNames),
                         [](const testing::TestParamInfo<StageNameCase>& info) {
                             // GoogleTest wants unique test names without punctuation such as '-'.
                             // The signs are spelled out and not dropped, since 11, 1-1 and 1_1
                             // would otherwise come out alike: 1--1 becomes Refused_1DashDash1 and
                             // 1_1 becomes Refused_1Under1.
                             std::string name = info.param.world < 0 ? "Refused_" : "Taken_";
                             for (const char* c = info.param.name; *c; ++c) {
                                 if (*c == '-') name += "Dash";
                                 else if (*c == '_') name += "Under";
                                 else name += *c;
                             }
                             return name;
                         });

TEST(Sim, MalformedReplayIsRefusedWithItsLine)
{
    const std::string path = TempFile("sim_cli_bad.replay");
    // The fault is in the third line and behind a good key, so both the line count and the naming
    // of the single letter are tested.
    std::ofstream(path) << "seed 3\n10 R\n5 RZ\n";
    const SimResult r = RunSim("--input " + path);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("line 3: unknown key 'Z'"), std::string::npos) << r.out;
}

TEST(Sim, ReplayRunsUntilItsInputEnds)
{
    const std::string path = TempFile("sim_cli_short.replay");
    // Without --frames the length comes from the replay: 3 + 1 = 4, the comment line counting for
    // nothing. S is held on the fourth frame alone, so in the last dump its counter, the last of
    // twelve, stands at 1.
    std::ofstream(path) << "# four frames\n3 -\n1 S\n";
    const SimResult r = RunSim("--input " + path + " --dump last");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("{\"frame\":4,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"pad\":[0,0,0,0,0,0,0,0,0,0,0,1]"), std::string::npos) << r.out;
}

TEST(Sim, ScreenshotIsA512By448Png)
{
    const std::string path = TempFile("sim_cli_shot.png");
    const SimResult r = RunSim("--frames 5 --screenshot 4:" + path);
    ASSERT_EQ(r.status, 0) << r.out;
    std::ifstream png(path, std::ios::binary);
    // The PNG signature takes 8 bytes and the header chunk's length and type 8 more, so the width
    // is at byte 16, the height at 20, and 24 bytes are enough. They are unsigned because 448 is
    // 0x01C0, and a signed 0xC0 would turn negative and spoil the OR.
    unsigned char head[24] = {};
    png.read(reinterpret_cast<char*>(head), sizeof head);
    // Reading fewer than 24 bytes sets the stream's fail state, so this catches a missing file and
    // a cut one alike.
    ASSERT_TRUE(png) << "no PNG written";
    EXPECT_EQ(head[1], 'P');
    // PNG numbers have the high byte first: 0, 0, 2, 0 is 2 * 256 = 512.
    EXPECT_EQ((head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19]), 512);
    EXPECT_EQ((head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23]), 448);
}

// Reads a WAV file with a 44-byte header as 16-bit samples, low byte first. A missing file or one
// shorter than the header gives an empty list, and an odd last byte is left out.
std::vector<int16_t> WavSamples(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size is compared before the subtraction, since size_t would wrap round to a huge count
    // for a file under 44 bytes.
    std::vector<int16_t> samples(bytes.size() < 44 ? 0 : (bytes.size() - 44) / 2);
    // The bytes are made unsigned before they are joined, or a low byte of 0x80 or more would fill
    // the high byte with ones. 0x34 then 0x12 gives 0x1234.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(static_cast<unsigned char>(bytes[44 + 2 * i]) |
                                          static_cast<unsigned char>(bytes[45 + 2 * i]) << 8);
    return samples;
}

// The first sound starts on frame 2: the mix is silent through frame 1's
// share and sounding at once in frame 2's; hearing the run changes nothing
// the kit records.
TEST(Sim, MixIsTheRunsSoundFrameByFrame)
{
    const std::string path = TempFile("sim_cli_mix.wav");
    const SimResult heard = RunSim("--frames 240 --trace --mix " + path);
    // The same run without the mix, to compare the printed records as a whole.
    const SimResult plain = RunSim("--frames 240 --trace");
    ASSERT_EQ(heard.status, 0) << heard.out;
    EXPECT_EQ(heard.out, plain.out);
    ASSERT_NE(plain.out.find("{\"frame\":2,\"op\":\"sound\""), std::string::npos);
    ASSERT_EQ(plain.out.find("{\"frame\":1,\"op\":\"sound\""), std::string::npos);

    std::ifstream in(path, std::ios::binary);
    char head[44] = {};
    in.read(head, sizeof head);
    EXPECT_EQ(std::string(head, 4), "RIFF");
    EXPECT_EQ(std::string(head + 36, 4), "data");
    const std::vector<int16_t> samples = WavSamples(path);
    // 240 frames at 60 a second are 4 seconds, and at 22050 samples a second on one channel that
    // is 88200.
    ASSERT_EQ(samples.size(), 4u * 22050u);
    // Whole-number division: 367.5 becomes 367, so the first frame's share is samples 0 to 366 and
    // the search for sound begins at 367.
    const int frameOne = 22050 / 60;
    // The highest absolute value from "from" up to but not including "to". Samples are widened to
    // int first, so -32768 has a positive counterpart.
    auto loudest = [&](int from, int to) {
        int peak = 0;
        for (int i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        return peak;
    };
    EXPECT_EQ(loudest(0, frameOne), 0);
    // 200 samples are about 9 milliseconds, less than one frame, so a sound that came a frame late
    // would fail.
    EXPECT_GT(loudest(frameOne, frameOne + 200), 1000);

    // A part of the mix: the title's piece alone is the whole of it; the coin alone is silence.
    const std::string title = "ME045-151031-clear13-wav.wav";
    // This run writes over the first mix, which is why its samples are already held in memory for
    // the comparison.
    const SimResult piece = RunSim("--frames 240 --mix " + path + " --mix-only coin.wav," + title + " --mix-figures");
    ASSERT_EQ(piece.status, 0) << piece.out;
    EXPECT_EQ(WavSamples(path), samples);
    EXPECT_NE(piece.out.find("{\"mix\":{\"samples\":88200,"), std::string::npos) << piece.out;
    ASSERT_EQ(RunSim("--frames 240 --mix " + path + " --mix-only coin.wav").status, 0);
    const std::vector<int16_t> coin = WavSamples(path);
    // The length is checked as well, because all_of is true of an empty list and would take a mix
    // with no samples for silence.
    EXPECT_EQ(coin.size(), samples.size());
    EXPECT_TRUE(std::all_of(coin.begin(), coin.end(), [](int16_t v) { return v == 0; }));
    std::filesystem::remove(path);
}

TEST(Sim, BadFlagsAreRefused)
{
    // One fault to each: a stage out of range, a negative count, a word where a frame is wanted, a
    // screenshot without its file, and a flag that does not exist.
    for (const char* args : {"--stage 5-1", "--frames -3", "--dump x", "--screenshot 12", "--wat"}) {
        const SimResult r = RunSim(args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.out;
    }
}

// Every refusal is one line on stderr beginning with the program's name, and
// a non-zero status; nothing is run for ever and no error goes unreported.
TEST(Sim, BadArgumentsAndWriteErrorsAreOneLineErrors)
{
    namespace fs = std::filesystem;
    // A folder serves twice: as an input that cannot be read as a file, and as the place for
    // outputs that should be refused.
    const std::string folder = TempFile("sim_cli_a_folder");
    fs::create_directories(folder);
    // Status 2 is for a request that is refused, 1 for a write that fails. /dev/zero never ends,
    // so only the size limit stops that read. 5184000 frames, a day at 60 a second, is the most
    // allowed, and 5184001 is one over. The shell takes redirections from left to right, so 2>&1
    // stands first to keep the errors away from /dev/full.
    const struct {
        std::string args;
        int status;
        const char* says;
    } cases[] = {
        {"--input ''", 2, "empty --input"},
        {"--save ''", 2, "empty --save"},
        {"--game-dir ''", 2, "empty --game-dir"},
        {"--input " + folder, 2, "Is a directory"},
        {"--input /dev/zero", 2, "larger than 64 MiB"},
        {"--input /no/such/replay", 2, "No such file or directory"},
        {"--frames 9223372036854775807", 2, "bad --frames"},
        {"--frames 5184001", 2, "bad --frames"},
        {"--frames 3 --screenshot 0:" + folder + "/a.png", 2, "bad --screenshot"},
        {"--frames 3 --screenshot 4:" + folder + "/a.png", 2, "the run ends at frame 3"},
        // Standard output on a full disk (the errors still come through).
        {"--frames 3 --dump all 2>&1 >/dev/full", 1, "cannot write the output: No space left on device"},
        {"--print-map 1-1 2>&1 >/dev/full", 1, "cannot write the output: No space left on device"},
        {"--frames 3 --screenshot 2:/dev/full", 1, "cannot write /dev/full"},
        {"--mix ''", 2, "empty --mix"},
        {"--mix-only quake.wav", 2, "want --mix"},
        // A name that is none of the game's sounds would leave the mix silent.
        {"--frames 3 --mix " + folder + "/m.wav --mix-only quake.wav,nosuchsound.wav", 2,
         "no sound of the game's is named nosuchsound.wav"},
        {"--frames 3 --mix " + folder + "/no/such/mix.wav", 1, "No such file or directory"},
        {"--frames 3 --mix /dev/full", 1, "cannot write /dev/full: No space left on device"},
    };
    for (const auto& c : cases) {
        const SimResult r = RunSim(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
        // rfind with position 0 looks at the very start only, so this means "begins with".
        EXPECT_EQ(r.out.rfind("koble-pipsa-sim: ", 0), 0u) << c.args << "\n" << r.out;
        // Without a newline, find gives npos and the whole output is taken as the first line.
        const std::string firstLine = r.out.substr(0, r.out.find('\n'));
        EXPECT_NE(firstLine.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
}

// A mix the disk has no more room for says why, and its header tells the
// samples it holds, so what was written plays; a file size limit stands in
// for the full disk.
TEST(Sim, AMixCutShortByTheDiskSaysWhyAndHoldsATrueHeader)
{
    const std::string path = TempFile("sim_cli_cut.wav");
    // A write over the size limit raises XFSZ, which would end the program; with the signal
    // ignored the write fails with an error instead. The ignored signal and the limit both pass
    // through exec, and exec also makes the status that of the sim itself. 600 frames are 220500
    // samples or 441000 bytes, well over the limit of 100 blocks.
    const SimResult r = RunCommand("sh -c \"trap '' XFSZ; ulimit -f 100; exec " + std::string(GAME_DIR) +
                                   "/koble-pipsa-sim --frames 600 --mix " + path + "\"");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(r.out.rfind("koble-pipsa-sim: cannot write " + path + ": File too large; it holds the first ", 0), 0u)
        << r.out;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file must go past its header, or the sizes subtracted below would mean nothing and the
    // fields could lie beyond its end.
    ASSERT_GT(bytes.size(), 44u);
    // Reads four bytes as a number with the low byte first, going from the highest down: 24 08 00
    // 00 in hex is 0x824, or 2084.
    auto field = [&](size_t at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; i--) v = v << 8 | (unsigned char)bytes[at + i];
        return v;
    };
    // The RIFF size leaves out its own tag and size field, 8 bytes; the data size leaves out the
    // whole 44-byte header.
    EXPECT_EQ(field(4), bytes.size() - 8) << "the RIFF chunk's size";
    EXPECT_EQ(field(40), bytes.size() - 44) << "the data chunk's size";
    // Two bytes make a sample, so the count in the message must agree with the length of the file.
    EXPECT_NE(r.out.find("the first " + std::to_string((bytes.size() - 44) / 2) + " samples"), std::string::npos)
        << r.out;
}

// No output writes over the replay being played or over another output's
// file, whatever the names (a link, a hard link): the run is refused before
// any file is touched.
TEST(Sim, AnOutputNeverWritesOverTheInputOrAnotherOutput)
{
    namespace fs = std::filesystem;
    const std::string run = TempFile("sim_cli_run.txt"), link = TempFile("sim_cli_link.txt"),
                      hard = TempFile("sim_cli_hard.txt"), video = TempFile("sim_cli_run.mp4"),
                      shot = TempFile("sim_cli_run.png");
    // 24 frames, so a screenshot at frame 5 is within the run and can be refused only for the file
    // it names.
    const std::string replay = "3 -\n1 S\n20 -\n";
    std::ofstream(run) << replay;
    // A symbolic link has another path and a hard link another name for the same file, so
    // comparing names would find neither.
    fs::create_symlink(run, link);
    fs::create_hard_link(run, hard);
    const std::string input = "--input " + run;
    // The replay exists beforehand, while the video and the shot do not, so two outputs must be
    // found to clash even before there is a file to compare.
    const struct {
        const char* name;
        std::string args;
        std::string says;
    } cases[] = {
        {"the mix is the replay", input + " --mix " + run, "--mix " + run + " would write over the --input file"},
        {"a screenshot is the replay", input + " --screenshot 5:" + run, "would write over the --input file"},
        {"the best score is the replay", input + " --save " + run, "would write over the --input file"},
        {"the mix is a link to the replay", input + " --mix " + link, "would write over the --input file"},
        {"the mix is a hard link to the replay", input + " --mix " + hard, "would write over the --input file"},
        {"the video's sound is the video", "--frames 9 --video " + video + " --mix " + video,
         "--mix and --video both name " + video},
        {"a screenshot is the video", "--frames 9 --video " + video + " --screenshot 5:" + video,
         "--video and --screenshot both name"},
        {"two screenshots in one file", "--frames 9 --screenshot 2:" + shot + " --screenshot 3:" + shot,
         "--screenshot and --screenshot both name"},
    };
    for (const auto& c : cases) {
        const SimResult r = RunSim(c.args);
        EXPECT_EQ(r.status, 2) << c.name << "\n" << r.out;
        EXPECT_EQ(r.out.rfind("koble-pipsa-sim: ", 0), 0u) << c.name << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.name << "\n" << r.out;
        // The replay is read again after each case, so damage is reported under the case that did
        // it. The comparison is inside EXPECT_TRUE, which keeps the contents out of the failure
        // text.
        std::ifstream in(run);
        EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == replay) << c.name << ": the replay changed";
        EXPECT_FALSE(fs::exists(video) || fs::exists(shot)) << c.name;
    }
}

// The sim, the route finder and the soak keep a scratch best-score file in a
// folder of their own in the temporary folder TMPDIR names: whatever ends
// them (a wrong number, a missing game folder, a working folder deleted under
// them, Ctrl-C), the folder goes with them.
TEST(Tools, BadNumbersAndEveryExitAreOneLineAndLeaveNoScratchFolder)
{
    namespace fs = std::filesystem;
    const fs::path scratch = TempFile("tools_scratch");
    // Whatever an earlier run left here would make the checks for an empty folder fail.
    fs::remove_all(scratch);
    // The first command in the table removes "gone" itself. That case has to stay first, since
    // every case ends by checking that scratch is empty.
    fs::create_directories(scratch / "gone");
    const std::string sim = "env TMPDIR=" + scratch.string() + " " + GAME_DIR + "/koble-pipsa-sim ";
    // The route's output file also lies in scratch, so the check for emptiness shows as well that
    // a refused search wrote none.
    const std::string route = "env TMPDIR=" + scratch.string() + " " + GAME_DIR + "/koble-pipsa-route 1-1 " +
                              (scratch / "out.txt").string() + " ";
    // A temporary folder TMPDIR names that is not there is said, never
    // swapped for /tmp; a relative one is the folder it names from where the
    // tool was started, though the tool plays in the game folder.
    const std::string missing = "env TMPDIR=" + (scratch / "missing").string() + " " + GAME_DIR;
    // rmdir removes only an empty folder and && passes on the first failure, so status 0 shows
    // that the sim ran well and left nothing in the relative folder.
    const std::string relative = "cd " + scratch.string() + " && mkdir relative && env TMPDIR=relative " + GAME_DIR +
                                 "/koble-pipsa-sim --input " + ReplayPath("game-over.txt") +
                                 " 2>&1 >/dev/null && rmdir relative";
    // The large beams are chosen for 32-bit wrapping: 4294967296 would become 0 and 2147483648 a
    // negative number, so the range must be checked before the value is narrowed. The seed may use
    // all 32 bits, and 4294967296 is the first value above them.
    const struct {
        std::string command;
        int status;
        std::string says;
    } cases[] = {
        {"cd " + (scratch / "gone").string() + " && rmdir " + (scratch / "gone").string() + " && exec " + sim +
             "--input run.txt",
         2, "koble-pipsa-sim: cannot tell the working folder: No such file or directory\n"},
        {sim + "--frames 3 --game-dir /nonexistent", 2,
         "koble-pipsa-sim: cannot enter the game folder /nonexistent: No such file or directory\n"},
        {sim + "--frames 3 --screenshot 4:" + (scratch / "a.png").string(), 2,
         "koble-pipsa-sim: --screenshot at frame 4, but the run ends at frame 3\n"},
        {sim + "--frames 12abc", 2, "koble-pipsa-sim: bad --frames"},
        {route + "--beam 4294967296", 2, "koble-pipsa-route: bad --beam, want 1 to 1024\n"},
        {route + "--beam 2147483648", 2, "koble-pipsa-route: bad --beam, want 1 to 1024\n"},
        {route + "--beam 12abc", 2, "koble-pipsa-route: bad --beam, want 1 to 1024\n"},
        {route + "--beam 0", 2, "koble-pipsa-route: bad --beam, want 1 to 1024\n"},
        {route + "--budget 0", 2, "koble-pipsa-route: bad --budget, want 1 to 86400\n"},
        {route + "--seed -1", 2, "koble-pipsa-route: bad --seed, want 0 to 4294967295\n"},
        {route + "--seed 4294967296", 2, "koble-pipsa-route: bad --seed, want 0 to 4294967295\n"},
        {missing + "/koble-pipsa-sim --frames 3", 1,
         "koble-pipsa-sim: cannot make a scratch folder in " + (scratch / "missing").string() +
             ": No such file or directory\n"},
        {missing + "/koble-pipsa-soak --frames 1", 1,
         "soak: cannot make a scratch folder in " + (scratch / "missing").string() + ": No such file or directory\n"},
        {relative, 0, ""},
    };
    for (const auto& c : cases) {
        const SimResult r = RunCommand(c.command);
        EXPECT_EQ(r.status, c.status) << c.command << "\n" << r.out;
        // The first line is taken with its newline, and most expected texts end in one, so nothing
        // may follow the reason on that line. If there is no newline at all, npos + 1 is 0 and the
        // line is empty.
        EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1).find(c.says), 0u) << c.command << "\n" << r.out;
        // This word appears when the library's own exception text reaches the user in place of the
        // tool's message.
        EXPECT_EQ(r.out.find("filesystem_error"), std::string::npos) << c.command << "\n" << r.out;
        EXPECT_TRUE(fs::is_empty(scratch)) << c.command << ": a scratch folder left behind";
    }
    // Stopped by Ctrl-C or a kill in the middle of a long run or search.
    for (const std::string& tool : {std::string("koble-pipsa-sim"), std::string("koble-pipsa-route")}) {
        for (int signal : {SIGINT, SIGTERM}) {
            // The tool is started by fork and exec without a shell, so the child's number is the
            // tool's own and the signal goes straight to it.
            const pid_t child = fork();
            if (child == 0) {
                // Set in the child only, which leaves the test's own environment as it was.
                setenv("TMPDIR", scratch.c_str(), 1);
                const std::string program = std::string(GAME_DIR) + "/" + tool;
                const std::string out = (scratch / "out.txt").string();
                // The longest run the flag allows, so that it is still going when the signal
                // comes.
                if (tool == "koble-pipsa-sim") execl(program.c_str(), program.c_str(), "--frames", "5184000", nullptr);
                else execl(program.c_str(), program.c_str(), "1-1", out.c_str(), nullptr);
                // Reached only if exec failed. _exit leaves without running the exit handlers
                // copied from the test program.
                _exit(127);
            }
            // Waits until the scratch folder appears, looking every 50 ms up to 100 times, or 5
            // seconds at most.
            for (int wait = 0; wait < 100 && fs::is_empty(scratch); wait++) usleep(50000);
            EXPECT_FALSE(fs::is_empty(scratch)) << tool << ": no scratch folder while running";
            // A little longer, so that the signal arrives during the work and not just as the
            // folder is made.
            usleep(300000);
            kill(child, signal);
            int status = 0;
            // Waiting for the end comes before the look at the folder, since the tool may still be
            // clearing up until then.
            waitpid(child, &status, 0);
            // The tool must die of the signal itself and not exit with a number of its own, so
            // that its caller can tell it was interrupted.
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << tool << " " << signal;
            EXPECT_TRUE(fs::is_empty(scratch)) << tool << " " << signal << ": a scratch folder left behind";
            // Anything left over would end the next round's wait at once, before its tool had made
            // a folder.
            fs::remove_all(scratch);
            fs::create_directories(scratch);
        }
    }
    fs::remove_all(scratch);
}

} // namespace

namespace {

TEST(Sim, PrintMapWritesTwentySixRowsOfCodes)
{
    const SimResult r = RunSim("--print-map 1-4");
    ASSERT_EQ(r.status, 0) << r.out;
    int lines = 0;
    // The comparison is 1 for a newline and 0 otherwise, so the sum is the number of finished
    // lines.
    for (char c : r.out) lines += c == '\n';
    EXPECT_EQ(lines, 26);
    // With a newline at both ends the text must be a complete row, not a part of a longer one.
    EXPECT_NE(r.out.find("\n1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n"), std::string::npos) << r.out;
    // The map flag keeps to the same stage names as --stage, so 4-2 is refused here too.
    EXPECT_EQ(RunSim("--print-map 4-2").status, 2);
}

} // namespace

namespace {

TEST(Sim, StartXPlacesHerAsACheckpointWould)
{
    // 124 frames get beyond the intro card, which is scene 98 on frame 2 of a stage run, to scene
    // 100.
    const SimResult r = RunSim("--stage 1-1 --start-x 3200 --frames 124 --dump last");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(Scenes(r.out), (std::vector<int>{100}));
    EXPECT_NE(r.out.find("\"startX\":3200"), std::string::npos) << r.out;
    EXPECT_EQ(RunSim("--start-x 9").status, 2);
}

} // namespace

namespace {

TEST(Sim, AMissingPictureLeavesItOutAndTheGameRunsOn)
{
    namespace fs = std::filesystem;
    const fs::path game = ThisTest().root / "sim_cli_no_title";
    fs::create_directories(game);
    // The pictures are copied because one is deleted next; through a link that would remove it
    // from the real game folder. The sounds are left alone, so links will do.
    fs::copy(fs::path(GAME_DIR) / "image", game / "image");
    fs::remove(game / "image" / "title.png");
    fs::create_directory_symlink(fs::path(GAME_DIR) / "sound", game / "sound");
    // The folder is given under both spellings, which are two different names where the file
    // system minds case.
    fs::create_directory_symlink(fs::path(GAME_DIR) / "sound", game / "Sound");
    // Four frames are enough to reach the title, which a plain run enters on frame 3.
    const SimResult r = RunSim("--frames 4 --trace --game-dir " + game.string());
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("\"image\":\"image/title.png\""), std::string::npos) << "drawn though missing";
    // Named once, when it was asked for.
    const std::string said = "KOBLE PIPSA: cannot load image/title.png: No such file or directory\n";
    const size_t first = r.out.find(said);
    EXPECT_NE(first, std::string::npos) << r.out;
    // The search begins behind the first message, so a second complaint or any later mention of
    // the picture is found.
    EXPECT_EQ(r.out.find("image/title.png", first + said.size()), std::string::npos) << r.out;
    // The title's words are still drawn, so only the picture is left out and not the whole scene.
    EXPECT_NE(r.out.find("\"text\":\"PUSH START BUTTON\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"text\":\"PIPSA\""), std::string::npos);
}

} // namespace
