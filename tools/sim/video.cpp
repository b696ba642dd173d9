// How the sim talks to ffmpeg. ffmpeg runs as a child in its own process
// group, so a Ctrl-C on the terminal reaches only the sim, which then stops
// feeding, closes the pipes and lets ffmpeg finish the file with what it has.
// Its input is raw pictures on descriptor 3, and its error output comes back
// on a third pipe, read while feeding so that it can never fill up and stall
// ffmpeg; the last lines are kept to say why a file could not be made.
#include "tools/sim/video.h"

#include "platform/kit_tables.h"
#include "platform/paint.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

extern char** environ;

volatile int VideoStopRequested;

namespace {

constexpr int FramesPerSecond = 60;
// Where ffmpeg finds the pictures: the first descriptor past the standard three.
constexpr int PictureInput = 3;
// Enough of ffmpeg's error output to hold its last few lines.
constexpr size_t MessagesKept = 2048;
// The progress line is redrawn at most this often.
constexpr double ProgressEvery = 0.25;

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

void OnInterrupt(int) { VideoStopRequested = 1; }

// No SA_RESTART: a write or poll waiting on ffmpeg returns at once, and
// ffmpeg having gone shows up as EPIPE rather than a signal that kills the sim.
void CatchSignals()
{
    struct sigaction action = {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
}

const char* PictureFormatName(PictureLayout layout) { return layout == PictureLayout::Bgr0 ? "bgr0" : "yuv420p"; }

using Arguments = std::vector<std::string>;

void Append(Arguments& args, const Arguments& more) { args.insert(args.end(), more.begin(), more.end()); }

// The picture's colours as our conversion makes them, for the players.
const Arguments StudioBt709 = {"-colorspace", "bt709", "-color_primaries", "bt709",
                               "-color_trc",  "bt709", "-color_range",     "tv"};

// The encoders: H.264 at a quality where pixel art's sharp edges hold, at
// x264's quickest preset with the two steps that shrink a scrolling picture
// most for their cost (arithmetic coding and B-frames): about a third of the
// time of the usual "veryfast" and two thirds of its memory, in a file half
// again as large; two threads, one per core. VP9 at its realtime speed. The
// lossless file is H.264 of red, green and blue at quantiser 0, which keeps
// every pixel and, on this picture, is three times quicker and smaller than
// FFV1.
Arguments EncoderArguments(const VideoRequest& r, PictureLayout layout)
{
    Arguments args = {"ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error", "-y"};
    const std::string size = std::to_string(EnlargedWidth(r.scale)) + "x" + std::to_string(EnlargedHeight(r.scale));
    Append(args, {"-f", "rawvideo", "-pix_fmt", PictureFormatName(layout), "-s", size});
    Append(args, {"-framerate", std::to_string(FramesPerSecond), "-i", "pipe:" + std::to_string(PictureInput)});
    switch (r.format) {
    case VideoFormat::Mp4:
        Append(args, {"-c:v", "libx264", "-preset", "ultrafast", "-x264-params", "cabac=1:bframes=2"});
        Append(args, {"-crf", "20", "-threads", "2"});
        Append(args, StudioBt709);
        Append(args, {"-f", "mp4", "-movflags", "+faststart"});
        break;
    case VideoFormat::WebM:
        Append(args, {"-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8", "-row-mt", "1"});
        Append(args, {"-crf", "30", "-b:v", "0"});
        Append(args, StudioBt709);
        Append(args, {"-f", "webm"});
        break;
    case VideoFormat::Mkv:
        Append(args, {"-c:v", "libx264rgb", "-qp", "0", "-preset", "ultrafast", "-threads", "2"});
        Append(args, {"-f", "matroska"});
        break;
    }
    args.push_back(r.path);
    return args;
}

// A pipe's end moved above the standard descriptors and closed on exec, so
// the child sees only what it is given.
int Moved(int fd)
{
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 10);
    close(fd);
    return moved;
}

bool MakePipe(int& readEnd, int& writeEnd)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    readEnd = Moved(ends[0]);
    writeEnd = Moved(ends[1]);
    return readEnd >= 0 && writeEnd >= 0;
}

void SetNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

void CloseFd(int& fd)
{
    if (fd >= 0) close(fd);
    fd = -1;
}

// Starts ffmpeg reading pictures from pictureRead and writing its errors to
// messagesWrite; 0 or the errno of the failure (ENOENT: not installed).
int SpawnEncoder(const Arguments& args, int pictureRead, int messagesWrite, pid_t& pid)
{
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files, messagesWrite, 2);
    posix_spawn_file_actions_adddup2(&files, pictureRead, PictureInput);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGPIPE);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const int failure = posix_spawnp(&pid, "ffmpeg", &files, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    return failure;
}

// Whatever ffmpeg has said since last time, keeping only the tail.
void ReadMessages(VideoWriter& v)
{
    char buffer[4096];
    ssize_t got;
    while ((got = read(v.messagesFd, buffer, sizeof buffer)) > 0) v.messages.append(buffer, (size_t)got);
    if (got == 0) CloseFd(v.messagesFd);
    if (v.messages.size() > MessagesKept) v.messages.erase(0, v.messages.size() - MessagesKept);
}

// ffmpeg's last line that says anything.
std::string LastLine(const std::string& text)
{
    size_t end = text.find_last_not_of("\r\n");
    if (end == std::string::npos) return "";
    const size_t start = text.find_last_of("\r\n", end);
    return text.substr(start == std::string::npos ? 0 : start + 1,
                       end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// Hands bytes to ffmpeg, reading its messages whenever it writes some, until
// all are taken. False when ffmpeg has closed its end.
bool Feed(VideoWriter& v, const uint8_t* bytes, size_t count)
{
    while (count > 0) {
        pollfd waits[2] = {{v.pictureFd, POLLOUT, 0}, {v.messagesFd, POLLIN, 0}};
        if (poll(waits, v.messagesFd >= 0 ? 2 : 1, -1) < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (waits[1].revents) ReadMessages(v);
        if (!waits[0].revents) continue;
        const ssize_t put = write(v.pictureFd, bytes, count);
        if (put < 0) {
            if (errno == EAGAIN || errno == EINTR) continue;
            return false;
        }
        bytes += put;
        count -= (size_t)put;
    }
    return true;
}

void ShowProgress(VideoWriter& v, bool last)
{
    const double now = Now();
    if (!v.showProgress || (!last && now - v.shownAt < ProgressEvery)) return;
    v.shownAt = now;
    const long total = v.request.to - v.request.from + 1;
    const double seconds = now - v.startedAt;
    const double rate = seconds > 0 ? v.written / seconds : 0;
    std::fprintf(stderr, "\rvideo: frame %ld of %ld (%ld%%), %.0f frames/s, %.1fx real time ", v.written, total,
                 v.written * 100 / total, rate, rate / FramesPerSecond);
    if (last) std::fputc('\n', stderr);
}

} // namespace

bool VideoFormatOf(const std::string& path, VideoFormat& format)
{
    const auto endsWith = [&](const char* ending) {
        const size_t n = std::strlen(ending);
        return path.size() > n && path.compare(path.size() - n, n, ending) == 0;
    };
    if (endsWith(".mp4")) format = VideoFormat::Mp4;
    else if (endsWith(".webm")) format = VideoFormat::WebM;
    else if (endsWith(".mkv")) format = VideoFormat::Mkv;
    else return false;
    return true;
}

int StartVideo(const VideoRequest& request, VideoWriter& v, std::string& error)
{
    v.request = request;
    // ffmpeg only opens the file once the first pictures are in; saying at
    // once that it cannot be written spares a run that leads nowhere.
    const int probe = open(request.path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (probe < 0) {
        error = "cannot write " + request.path + ": " + std::strerror(errno);
        return 1;
    }
    close(probe);

    int pictureRead = -1, messagesWrite = -1;
    if (!MakePipe(pictureRead, v.pictureFd) || !MakePipe(v.messagesFd, messagesWrite)) {
        error = std::string("cannot make a pipe for ffmpeg: ") + std::strerror(errno);
        return 1;
    }
    v.layout = request.format == VideoFormat::Mkv ? PictureLayout::Bgr0 : PictureLayout::Yuv420;
    const int failure = SpawnEncoder(EncoderArguments(request, v.layout), pictureRead, messagesWrite, v.encoder);
    close(pictureRead);
    close(messagesWrite);
    if (failure != 0) {
        CloseFd(v.pictureFd);
        CloseFd(v.messagesFd);
        v.encoder = -1;
        error = failure == ENOENT ? "--video needs ffmpeg, which is not installed (Debian: apt-get install ffmpeg)"
                                  : std::string("cannot start ffmpeg: ") + std::strerror(failure);
        return failure == ENOENT ? 2 : 1;
    }
    // A bigger pipe takes a frame in fewer steps; where the system refuses,
    // the usual size only costs more of them.
    fcntl(v.pictureFd, F_SETPIPE_SZ, 1 << 20);
    SetNonBlocking(v.pictureFd);
    SetNonBlocking(v.messagesFd);
    CatchSignals();
    v.painted.resize((size_t)ScreenWidth * ScreenHeight);
    v.picture.resize(PictureBytes(v.layout, request.scale));
    v.showProgress = isatty(STDERR_FILENO);
    v.startedAt = Now();
    return 0;
}

bool AddVideoFrame(VideoWriter& v)
{
    // A frame is handed over whole or not at all, so the file ends on a whole
    // picture.
    if (VideoStopRequested) return false;
    PaintFrame(v.painted.data(), ScreenWidth * 4);
    EnlargePicture(v.painted.data(), v.layout, v.request.scale, v.picture.data());
    if (!Feed(v, v.picture.data(), v.picture.size())) return false;
    v.written++;
    ShowProgress(v, false);
    return true;
}

bool FinishVideo(VideoWriter& v, std::string& error)
{
    if (v.showProgress && v.written > 0) ShowProgress(v, true);
    CloseFd(v.pictureFd);
    while (v.messagesFd >= 0) {
        pollfd wait = {v.messagesFd, POLLIN, 0};
        if (poll(&wait, 1, -1) < 0 && errno != EINTR) break;
        ReadMessages(v);
    }
    CloseFd(v.messagesFd);
    int status = 0;
    while (waitpid(v.encoder, &status, 0) < 0 && errno == EINTR) {}
    v.encoder = -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    std::string said = LastLine(v.messages);
    if (said.empty())
        said = WIFEXITED(status) ? "it stopped with status " + std::to_string(WEXITSTATUS(status))
                                 : "it was stopped by signal " + std::to_string(WTERMSIG(status));
    error = "ffmpeg could not make " + v.request.path + ": " + said;
    return false;
}

bool EndVideo(VideoWriter& v)
{
    std::string error;
    const bool finished = FinishVideo(v, error);
    if (!finished) {
        std::fprintf(stderr, "koble-pipsa-sim: %s\n", error.c_str());
        return false;
    }
    if (!VideoStopRequested) return true;
    if (v.written == 0)
        std::fprintf(stderr, "koble-pipsa-sim: stopped by Ctrl-C before the first frame; %s holds no picture\n",
                     v.request.path.c_str());
    else
        std::fprintf(stderr, "koble-pipsa-sim: stopped by Ctrl-C; %s holds frames %ld to %ld\n", v.request.path.c_str(),
                     v.request.from, v.request.from + v.written - 1);
    return false;
}
