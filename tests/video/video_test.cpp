// koble-pipsa-sim --video: a part of a recorded run made into a file, which
// ffmpeg then reads back frame by frame to hold it against the sim's own
// screenshots of the same frames.
#include "platform/mix_limiter.h"
#include "tests/support/case_name.h"
#include "tests/support/run_sim.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// 300 frames of 1-1 with her running, jumping and the camera moving.
constexpr long From = 200;
constexpr long To = 499;
const std::string Part = " --video-from 200 --video-to 499";

std::string Sim() { return std::string(GAME_DIR) + "/koble-pipsa-sim"; }
std::string Stage11() { return "--input " + ReplayPath("stage-1-1.txt"); }

struct Folder {
    fs::path path;
    Folder()
    {
        std::string pattern = (fs::temp_directory_path() / "video_test_XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~Folder() { fs::remove_all(path); }
    std::string operator/(const char* name) const { return (path / name).string(); }
};

std::string Output(const std::string& command)
{
    std::string out;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}

// What ffprobe says of the file's first video stream, by field name.
std::map<std::string, std::string> Probe(const std::string& path)
{
    const std::string text = Output("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                                    "stream=codec_name,width,height,r_frame_rate,nb_read_frames -of default=nw=1 " +
                                    path);
    std::map<std::string, std::string> fields;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        const size_t equals = line.find('=');
        if (equals != std::string::npos) fields[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return fields;
}

// A picture as 8-bit red, green and blue, row by row.
struct Rgb {
    int width, height;
    std::string bytes;
    int At(int x, int y, int channel) const { return (unsigned char)bytes[((size_t)y * width + x) * 3 + channel]; }
};

// The frames of a video at these indices (from 0), or a picture file whole,
// one after the other.
std::string DecodeFrames(const std::string& path, const std::vector<long>& indices = {})
{
    std::string select;
    for (long i : indices) select += (select.empty() ? "" : "+") + std::string("eq(n\\,") + std::to_string(i) + ")";
    const std::string filter = indices.empty() ? "" : " -vf 'select=" + select + "' -vsync passthrough";
    return Output("ffmpeg -v error -i " + path + filter + " -f rawvideo -pix_fmt rgb24 -");
}

std::string ShotPath(const Folder& folder, long frame)
{
    return (folder.path / (std::to_string(frame) + ".png")).string();
}

// How far the video's frame is from the screenshot it should show enlarged:
// the mean of every channel's difference, in levels of 255.
double MeanDifference(const Rgb& video, const Rgb& shot, int scale)
{
    double sum = 0;
    for (int y = 0; y < video.height; y++)
        for (int x = 0; x < video.width; x++)
            for (int c = 0; c < 3; c++) sum += std::abs(video.At(x, y, c) - shot.At(x / scale, y / scale, c));
    return sum / ((double)video.width * video.height * 3);
}

// The sound of a video or a WAV file as the mix's samples: 16-bit mono at
// 22050 a second.
std::vector<int16_t> DecodeSound(const std::string& path)
{
    const std::string raw = Output("ffmpeg -v error -i " + path + " -map 0:a -f s16le -ac 1 -ar 22050 -");
    std::vector<int16_t> samples(raw.size() / 2);
    std::memcpy(samples.data(), raw.data(), samples.size() * 2);
    return samples;
}

constexpr int SampleRate = 22050;

// Where frame N's sound begins in a mix that starts with frame 1: its time,
// (N - 1) / 60 s, in whole samples.
size_t MixSampleAt(long frame) { return (size_t)((frame - 1) * SampleRate / 60); }

// How many samples later than in `mix` the same sound comes in `heard`: the
// shift, within limit either way, at which the two agree best.
long BestShift(const std::vector<int16_t>& mix, const std::vector<int16_t>& heard, long limit)
{
    long best = 0;
    double bestSum = -1e300;
    for (long shift = -limit; shift <= limit; shift++) {
        double sum = 0;
        for (size_t i = 0; i < mix.size(); i++) {
            const long j = (long)i + shift;
            if (j >= 0 && j < (long)heard.size()) sum += (double)mix[i] * heard[j];
        }
        if (sum > bestSum) {
            bestSum = sum;
            best = shift;
        }
    }
    return best;
}

// Each pixel a square of scale by scale, and the colours: exact in the
// lossless file, within the stated mean difference in the usual ones. A
// picture converted with the wrong colour matrix comes out near 4.5 levels
// off at scale 2. The sound is the sim's mix of the same frames: sample for
// sample in the lossless file, and within 1 ms of it in the usual ones.
struct PictureCase {
    const char* name;
    const char* file;
    int scale;
    double tolerance;
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

class VideoPictures : public testing::TestWithParam<PictureCase> {};

TEST_P(VideoPictures, HoldEveryFrameAskedForAndItsSoundAsTheSimMadeThem)
{
    const PictureCase& c = GetParam();
    Folder folder;
    const std::string video = folder / c.file;
    const SimResult made = RunSim(Stage11() + Part + " --video " + video + " --video-scale " + std::to_string(c.scale));
    ASSERT_EQ(made.status, 0) << made.out;
    EXPECT_EQ(made.out, "") << "nothing to say when stderr is not a terminal";

    const auto stream = Probe(video);
    EXPECT_EQ(stream.at("nb_read_frames"), std::to_string(To - From + 1));
    EXPECT_EQ(stream.at("r_frame_rate"), "60/1");
    EXPECT_EQ(stream.at("width"), std::to_string(512 * c.scale));
    EXPECT_EQ(stream.at("height"), std::to_string(448 * c.scale));

    const std::vector<long> frames = {From, 350, To};
    std::string shots;
    for (long f : frames) shots += " --screenshot " + std::to_string(f) + ":" + ShotPath(folder, f);
    const std::string mixFile = folder / "mix.wav";
    ASSERT_EQ(RunSim(Stage11() + " --frames 499 --mix " + mixFile + shots).status, 0);
    std::vector<long> indices;
    for (long f : frames) indices.push_back(f - From);
    const std::string pictures = DecodeFrames(video, indices);
    const size_t pictureBytes = (size_t)512 * c.scale * 448 * c.scale * 3;
    ASSERT_EQ(pictures.size(), pictureBytes * frames.size());
    for (size_t i = 0; i < frames.size(); i++) {
        const Rgb picture = {512 * c.scale, 448 * c.scale, pictures.substr(pictureBytes * i, pictureBytes)};
        const Rgb shot = {512, 448, DecodeFrames(ShotPath(folder, frames[i]))};
        ASSERT_EQ(shot.bytes.size(), (size_t)512 * 448 * 3);
        EXPECT_LE(MeanDifference(picture, shot, c.scale), c.tolerance) << "frame " << frames[i];
    }

    const std::vector<int16_t> mix = DecodeSound(mixFile);
    ASSERT_GE(mix.size(), MixSampleAt(To + 1));
    const std::vector<int16_t> part(mix.begin() + MixSampleAt(From), mix.begin() + MixSampleAt(To + 1));
    const std::vector<int16_t> heard = DecodeSound(video);
    // A lossy encoder may pad the end to a whole block of its own.
    ASSERT_GE(heard.size(), part.size());
    EXPECT_LT(heard.size(), part.size() + 2048);
    if (c.tolerance == 0) EXPECT_TRUE(std::equal(part.begin(), part.end(), heard.begin()));
    else EXPECT_LE(std::abs(BestShift(part, heard, 100)), SampleRate / 1000) << "samples late";
}

INSTANTIATE_TEST_SUITE_P(Formats, VideoPictures,
                         testing::Values(PictureCase{"lossless", "part.mkv", 2, 0.0},
                                         PictureCase{"H264", "part.mp4", 2, 3.0},
                                         // Colour samples straddle pixels at an odd scale.
                                         PictureCase{"H264 at scale 3", "part3.mp4", 3, 5.0}),
                         CaseName());

// A sound the game starts on frame F starts F - From frames into the file
// (and the limiter's short delay after):
// the coin's sound alone, where the trace says the first coin is taken.
TEST(Video, SoundStartsWhereTheTraceSays)
{
    Folder folder;
    const std::string video = folder / "coins.mkv";
    ASSERT_EQ(RunSim(Stage11() + Part + " --mix-only coin.wav --video " + video).status, 0);
    const SimResult trace = RunSim(Stage11() + " --frames 499 --trace");
    const std::regex coin("\\{\"frame\":(\\d+),\"op\":\"sound\",\"sound\":\"sound/coin.wav\"");
    std::smatch first;
    ASSERT_TRUE(std::regex_search(trace.out, first, coin)) << "no coin in the part";
    const long frame = std::stol(first[1]);
    ASSERT_GT(frame, From) << "a coin before the part would ring on into it";

    const std::vector<int16_t> heard = DecodeSound(video);
    const auto sounding = std::find_if(heard.begin(), heard.end(), [](int16_t s) { return s != 0; });
    ASSERT_NE(sounding, heard.end());
    const double startsAt = (double)(sounding - heard.begin()) / SampleRate;
    // The mix's limiter reads a little ahead: every sound comes its delay late.
    EXPECT_NEAR(startsAt, (double)(frame - From) / 60 + (double)LimiterDelay / SampleRate, 0.001) << "frame " << frame;
}

// Each failure of a run is one line on stderr and a status saying which kind.
TEST(Video, FailuresAreOneLineErrors)
{
    Folder folder;
    // ffmpeg takes the file, then cannot write a byte of it.
    fs::create_symlink("/dev/full", folder / "full.mp4");
    const std::string there = folder / "there.mp4";
    std::ofstream(there) << "a video of mine";
    const struct {
        std::string command;
        int status;
        std::string says;
    } cases[] = {
        {"PATH=/nonexistent " + Sim() + " --frames 10 --video " + (folder / "a.mp4"), 2,
         "--video needs ffmpeg, which is not installed"},
        {Sim() + " --frames 10 --video /nonexistent/a.mp4", 1, "cannot write /nonexistent/a.mp4: No such file"},
        {Sim() + " " + Stage11() + " --video-to 99999 --video " + (folder / "a.mp4"), 2,
         "--video-to 99999, but the run ends at frame"},
        {Sim() + " --frames 10 --video-overwrite --video " + (folder / "full.mp4"), 1,
         "ffmpeg could not make " + (folder / "full.mp4")},
        // A file already there is kept unless told.
        {Sim() + " --frames 10 --video " + there, 2, there + " is already there; --video-overwrite replaces it"},
        // The frames asked for lie past the run's end: --video-from is to blame.
        {Sim() + " --frames 0 --video " + (folder / "a.mp4"), 2, "--video-from 1, but the run ends at frame 0"},
        {Sim() + " --frames 10 --video-from 3000 --video " + (folder / "a.mp4"), 2,
         "--video-from 3000, but the run ends at frame 10"},
    };
    for (const auto& c : cases) {
        const std::string out = Output(c.command + " 2>&1; echo \"status $?\"");
        const size_t line = out.find('\n');
        ASSERT_NE(line, std::string::npos) << c.command;
        EXPECT_EQ(out.rfind("koble-pipsa-sim: " + c.says, 0), 0u) << c.command << "\n" << out;
        EXPECT_EQ(out.substr(line + 1), "status " + std::to_string(c.status) + "\n") << c.command << "\n" << out;
        EXPECT_FALSE(fs::exists(folder / "a.mp4")) << c.command << ": an empty file is left behind";
        std::ifstream kept(there);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "a video of mine") << c.command;
    }
}

TEST(Video, BadVideoFlagsAreRefused)
{
    for (const char* args : {"--video a.avi", "--video a.mp4 --video-scale 0", "--video a.mp4 --video-scale 9",
                             "--video a.mp4 --video-from 0", "--video a.mp4 --video-from 8 --video-to 7",
                             // A bench run paints no frame to put in it.
                             "--video a.mp4 --bench"}) {
        const SimResult r = RunSim(std::string("--frames 10 ") + args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.out;
        EXPECT_EQ(r.out.rfind("koble-pipsa-sim: ", 0), 0u) << args << "\n" << r.out;
    }
}

// On a terminal the run shows how far it is; `script` gives it one.
TEST(Video, ProgressLineOnATerminal)
{
    Folder folder;
    const std::string command = Sim() + " --frames 30 --video " + (folder / "a.mp4") + " 2>&1 >/dev/null";
    const std::string out = Output("script -qec \"" + command + "\" /dev/null");
    EXPECT_NE(out.find("video: frame 30 of 30 (100%)"), std::string::npos) << out;
    EXPECT_NE(out.find("frames/s"), std::string::npos) << out;
}

// The frames a Ctrl-C'd run says its file holds.
long FramesHeld(const std::string& said)
{
    long first = 0, last = -1;
    const size_t at = said.find("holds frames ");
    if (at == std::string::npos || std::sscanf(said.c_str() + at, "holds frames %ld to %ld", &first, &last) != 2)
        return -1;
    return last - first + 1;
}

// Ctrl-C in the middle: the file is finished with the frames it had, as many
// as the sim says, and plays.
TEST(Video, CtrlCLeavesAPlayableFileOfWhatWasWritten)
{
    Folder folder;
    const std::string video = folder / "stopped.mp4";
    const std::string said = folder / "said.txt";
    const pid_t sim = fork();
    if (sim == 0) {
        const int errors = open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(errors, STDERR_FILENO);
        execl(Sim().c_str(), "koble-pipsa-sim", "--frames", "20000", "--video", video.c_str(), "--video-scale", "1",
              (char*)nullptr);
        _exit(127);
    }
    ASSERT_GT(sim, 0);
    // Pictures have reached the file once it has grown.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::error_code error;
    while ((fs::file_size(video, error) < 20000 || error) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(sim, SIGINT);
    int status = 0;
    waitpid(sim, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130);
    std::ifstream in(said);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const long held = FramesHeld(text);
    ASSERT_GT(held, 0) << text;
    EXPECT_LT(held, 20000) << text;
    EXPECT_EQ(Probe(video)["nb_read_frames"], std::to_string(held)) << text;
}

} // namespace
