// How the sim talks to ffmpeg. ffmpeg runs as a child in its own process
// group, so a Ctrl-C on the terminal reaches only the sim, which then stops
// feeding, closes the pipes and lets ffmpeg finish the file with what it has.
// ffmpeg gets a short grace for that; a second Ctrl-C or a SIGTERM, or the
// grace running out, ends its whole process group, so nothing of it outlives
// the sim.
//
// Its inputs are raw pictures on descriptor 3 and raw sound on descriptor 4.
// ffmpeg reads each input on a thread of its own into a short queue, and
// muxes them in time order: when the pictures run ahead it stops reading
// them until the sound catches up. It reads the sound in blocks of 2048
// samples, five and a half frames' worth, and waits for a block to be whole;
// while it waits it takes no pictures, and a picture (1.4 MB at scale 2)
// fills a pipe on its own. Were the sound only ever a frame ahead, ffmpeg
// would wait for sound the sim cannot make until ffmpeg takes a picture.
// So the sound goes SoundLead frames ahead of the pictures, which wait
// painted in a short ring: every block of sound ffmpeg waits for is already
// in the pipe or on its way, and a sound pipe holds far more than the lead.
// Each frame the sim writes to whichever pipe has room and takes the next
// frame only when both the frame's sound and the waiting picture are in.
// ffmpeg's error output comes back on a third pipe, read in the same wait so
// that it never fills up and stalls ffmpeg; its last lines say why a file
// could not be made. It says only errors, and after one it may take nothing
// more (on a full disk it stops reading and stays): whatever it says, or its
// leaving, ends the feeding at once.
#include "tools/sim/video.h"

#include "platform/kit_tables.h"
#include "platform/paint.h"
#include "platform/sound_mix.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

extern char** environ;

volatile sig_atomic_t VideoStopRequested;

namespace {

// Set by a second Ctrl-C, or a SIGTERM: ffmpeg is ended without its grace.
volatile sig_atomic_t EncoderEndNow;

constexpr int FramesPerSecond = 60;
// Where ffmpeg finds the pictures and the sound: the descriptors past the
// standard three.
constexpr int PictureInput = 3;
constexpr int SoundInput = 4;
// Enough of ffmpeg's error output to hold its last few lines.
constexpr size_t MessagesKept = 2048;
// How many frames the sound runs ahead of the pictures in the pipes: more
// than one block of ffmpeg's sound reader (2048 samples).
constexpr int SoundLead = 8;
static_assert(SoundLead * (MixRate / MixFramesPerSecond) > 2048, "the sound must lead by a whole block");
// The progress line is redrawn at most this often.
constexpr double ProgressEvery = 0.25;
// Every wait on ffmpeg looks at the signals at least this often (ms): a
// signal that comes just before a wait begins does not interrupt it.
constexpr int WaitStep = 100;
// Seconds ffmpeg has to finish the file once its pipes are closed after a
// stop, then to leave once told to end.
constexpr double FinishGrace = 3;
constexpr double EndGrace = 1;

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

void OnStopSignal(int signal)
{
    if (VideoStopRequested || signal == SIGTERM) EncoderEndNow = 1;
    if (!VideoStopRequested || signal == SIGTERM) VideoStopRequested = signal;
}

// No SA_RESTART: a write or poll waiting on ffmpeg returns at once, and
// ffmpeg having gone shows up as EPIPE rather than a signal that kills the sim.
void CatchSignals()
{
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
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
// again as large. Two threads, one per core, each coding half of every
// picture rather than a picture of its own, which keeps fewer pictures in
// memory (about 20 MB less at scale 2). VP9 at its realtime speed. The
// lossless file is H.264 of red, green and blue at quantiser 0, which keeps
// every pixel and, on this picture, is three times quicker and smaller than
// FFV1.
Arguments EncoderArguments(const VideoRequest& r, PictureLayout layout)
{
    Arguments args = {"ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error", "-y"};
    const std::string size = std::to_string(EnlargedWidth(r.scale)) + "x" + std::to_string(EnlargedHeight(r.scale));
    // Both inputs are raw and fully described here, so ffmpeg need not look
    // ahead into them; looking ahead into the sound would wait for sound that
    // comes only once ffmpeg takes pictures again.
    const Arguments noLookAhead = {"-probesize", "32", "-analyzeduration", "0"};
    Append(args, noLookAhead);
    // ffmpeg queues 8 pictures read ahead by default; the sim's ring already
    // waits with 8, so 2 keep the encoder fed with 8 MB less at scale 2.
    Append(args, {"-thread_queue_size", "2"});
    Append(args, {"-f", "rawvideo", "-pix_fmt", PictureFormatName(layout), "-s", size});
    Append(args, {"-framerate", std::to_string(FramesPerSecond), "-i", "pipe:" + std::to_string(PictureInput)});
    Append(args, noLookAhead);
    Append(args,
           {"-f", "s16le", "-ar", std::to_string(MixRate), "-ac", "1", "-i", "pipe:" + std::to_string(SoundInput)});
    switch (r.format) {
    case VideoFormat::Mp4:
        Append(args, {"-c:v", "libx264", "-preset", "ultrafast", "-x264-params", "cabac=1:bframes=2:sliced-threads=1"});
        Append(args, {"-crf", "20", "-threads", "2"});
        Append(args, StudioBt709);
        Append(args, {"-c:a", "aac", "-b:a", "96k"});
        Append(args, {"-f", "mp4", "-movflags", "+faststart"});
        break;
    case VideoFormat::WebM:
        Append(args, {"-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used", "8", "-row-mt", "1"});
        Append(args, {"-crf", "30", "-b:v", "0"});
        Append(args, StudioBt709);
        Append(args, {"-c:a", "libopus", "-b:a", "96k"});
        Append(args, {"-f", "webm"});
        break;
    case VideoFormat::Mkv:
        Append(args, {"-c:v", "libx264rgb", "-qp", "0", "-preset", "ultrafast", "-threads", "2"});
        Append(args, {"-c:a", "flac", "-f", "matroska"});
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

// Starts ffmpeg reading pictures from pictureRead and sound from soundRead,
// and writing its errors to messagesWrite; 0 or the errno of the failure
// (ENOENT: not installed).
int SpawnEncoder(const Arguments& args, int pictureRead, int soundRead, int messagesWrite, pid_t& pid)
{
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&files, messagesWrite, 2);
    posix_spawn_file_actions_adddup2(&files, pictureRead, PictureInput);
    posix_spawn_file_actions_adddup2(&files, soundRead, SoundInput);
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

// Whatever ffmpeg has said since last time, keeping only the tail. Having
// said anything, or closed its error output, it takes no more frames.
void ReadMessages(VideoWriter& v)
{
    char buffer[4096];
    ssize_t got;
    while ((got = read(v.messagesFd, buffer, sizeof buffer)) > 0) v.messages.append(buffer, (size_t)got);
    if (got == 0) CloseFd(v.messagesFd);
    if (v.messages.size() > MessagesKept) v.messages.erase(0, v.messages.size() - MessagesKept);
    if (!v.messages.empty() || v.messagesFd < 0) v.encoderStopped = true;
}

// Waits up to WaitStep for ffmpeg to say something, and reads it.
void AwaitMessages(VideoWriter& v)
{
    pollfd wait = {v.messagesFd, POLLIN, 0};
    if (poll(&wait, 1, WaitStep) > 0) ReadMessages(v);
}

// ffmpeg's last line that says anything, its control characters (an escape
// sequence would work on the terminal) shown as \xNN.
std::string LastLine(const std::string& text)
{
    const size_t end = text.find_last_not_of("\r\n");
    if (end == std::string::npos) return "";
    const size_t start = text.find_last_of("\r\n", end);
    std::string line;
    for (size_t i = start == std::string::npos ? 0 : start + 1; i <= end; i++) {
        const unsigned char c = (unsigned char)text[i];
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
        line += c < 0x20 || c == 0x7f ? escaped : std::string(1, (char)c);
    }
    return line;
}

// Bytes on their way down one pipe.
struct Pending {
    int fd;
    const uint8_t* bytes;
    size_t count;
};

// Hands a frame's picture and sound to ffmpeg, writing to whichever pipe has
// room and reading its messages whenever it writes some, until both are
// taken. False when ffmpeg takes no more, or a signal asked to stop.
bool Feed(VideoWriter& v, Pending picture, Pending sound)
{
    Pending* both[2] = {&picture, &sound};
    while (picture.count > 0 || sound.count > 0) {
        if (VideoStopRequested || v.encoderStopped) return false;
        pollfd waits[4] = {{picture.count > 0 ? picture.fd : -1, POLLOUT, 0},
                           {sound.count > 0 ? sound.fd : -1, POLLOUT, 0},
                           {v.messagesFd, POLLIN, 0},
                           {v.leftFd, POLLIN, 0}};
        const int ready = poll(waits, 4, WaitStep);
        if (ready < 0 && errno != EINTR) return false;
        if (ready <= 0) continue;
        // ffmpeg having left is seen even while what it started holds the
        // pipes open.
        if (waits[3].revents) v.encoderStopped = true;
        if (waits[2].revents || waits[3].revents) {
            if (waits[2].revents) ReadMessages(v);
            continue;
        }
        for (int i = 0; i < 2; i++) {
            if (!waits[i].revents) continue;
            Pending& p = *both[i];
            const ssize_t put = write(p.fd, p.bytes, p.count);
            if (put < 0 && errno != EAGAIN && errno != EINTR) {
                v.encoderStopped = true;
                return false;
            }
            if (put <= 0) continue;
            p.bytes += put;
            p.count -= (size_t)put;
        }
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
    const double rate = seconds > 0 ? v.painted / seconds : 0;
    std::fprintf(stderr, "\rvideo: frame %ld of %ld (%ld%%), %.0f frames/s, %.1fx real time ", v.painted, total,
                 v.painted * 100 / total, rate, rate / FramesPerSecond);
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
    int probe = open(request.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    v.madeFile = probe >= 0;
    if (probe < 0 && errno == EEXIST && !request.overwrite) {
        error = request.path + " is already there; --video-overwrite replaces it";
        return 2;
    }
    if (probe < 0 && errno == EEXIST) probe = open(request.path.c_str(), O_WRONLY | O_CLOEXEC);
    if (probe < 0) {
        error = "cannot write " + request.path + ": " + std::strerror(errno);
        return 1;
    }
    close(probe);

    int pictureRead = -1, soundRead = -1, messagesWrite = -1;
    if (!MakePipe(pictureRead, v.pictureFd) || !MakePipe(soundRead, v.soundFd) ||
        !MakePipe(v.messagesFd, messagesWrite)) {
        error = std::string("cannot make a pipe for ffmpeg: ") + std::strerror(errno);
        return 1;
    }
    v.layout = request.format == VideoFormat::Mkv ? PictureLayout::Bgr0 : PictureLayout::Yuv420;
    const Arguments args = EncoderArguments(request, v.layout);
    const int failure = SpawnEncoder(args, pictureRead, soundRead, messagesWrite, v.encoder);
    close(pictureRead);
    close(soundRead);
    close(messagesWrite);
    if (failure != 0) {
        CloseFd(v.pictureFd);
        CloseFd(v.soundFd);
        CloseFd(v.messagesFd);
        v.encoder = -1;
        if (v.madeFile) unlink(request.path.c_str());
        error = failure == ENOENT ? "--video needs ffmpeg, which is not installed (Debian: apt-get install ffmpeg)"
                                  : std::string("cannot start ffmpeg: ") + std::strerror(failure);
        return failure == ENOENT ? 2 : 1;
    }
    // A bigger pipe takes a frame in fewer steps; where the system refuses,
    // the usual size only costs more of them.
    fcntl(v.pictureFd, F_SETPIPE_SZ, 1 << 20);
    SetNonBlocking(v.pictureFd);
    SetNonBlocking(v.soundFd);
    SetNonBlocking(v.messagesFd);
    v.leftFd = (int)syscall(SYS_pidfd_open, v.encoder, 0);
    CatchSignals();
    v.waiting.resize((size_t)ScreenWidth * ScreenHeight * SoundLead);
    v.picture.resize(PictureBytes(v.layout, request.scale));
    v.showProgress = isatty(STDERR_FILENO);
    v.startedAt = Now();
    return 0;
}

namespace {

uint32_t* Slot(VideoWriter& v, long frame)
{
    return v.waiting.data() + (size_t)ScreenWidth * ScreenHeight * (frame % SoundLead);
}

// Hands over the oldest waiting picture, if one is asked for, with the sound
// of the frame just painted.
bool HandOver(VideoWriter& v, bool withPicture, const int16_t* sound, int samples)
{
    Pending picture = {v.pictureFd, v.picture.data(), 0};
    if (withPicture) {
        EnlargePicture(Slot(v, v.written), v.layout, v.request.scale, v.picture.data());
        picture.count = v.picture.size();
    }
    const Pending heard = {v.soundFd, (const uint8_t*)sound, sizeof(int16_t) * (size_t)samples};
    if (!Feed(v, picture, heard)) return false;
    if (withPicture) v.written++;
    return true;
}

} // namespace

bool AddVideoFrame(VideoWriter& v, const int16_t* sound, int samples)
{
    // A frame is handed over whole or not at all, so the file ends on a whole
    // picture and its sound.
    if (VideoStopRequested) return false;
    // The oldest picture leaves the ring before its slot is painted over.
    if (!HandOver(v, v.painted - v.written == SoundLead, sound, samples)) return false;
    PaintFrame(Slot(v, v.painted), ScreenWidth * 4);
    v.painted++;
    ShowProgress(v, false);
    return true;
}

namespace {

// Waits for ffmpeg to leave once its pipes are closed, reading what it says.
// Once it has stopped taking frames, or a signal asked to stop, it has
// FinishGrace to finish the file; then, or at once on a second Ctrl-C or a
// SIGTERM, its process group is told to end, and killed after EndGrace.
// waitpid's status.
int AwaitEncoder(VideoWriter& v)
{
    double graceEnds = -1, toldAt = -1;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(v.encoder, &status, WNOHANG);
        if (done == v.encoder || (done < 0 && errno != EINTR)) break;
        const double now = Now();
        if (graceEnds < 0 && (VideoStopRequested || v.encoderStopped)) graceEnds = now + FinishGrace;
        if (toldAt < 0 && (EncoderEndNow || (graceEnds >= 0 && now >= graceEnds))) {
            kill(-v.encoder, SIGTERM);
            toldAt = now;
            v.encoderEnded = true;
        } else if (toldAt >= 0 && now - toldAt >= EndGrace) {
            kill(-v.encoder, SIGKILL);
        }
        AwaitMessages(v);
    }
    // Whatever it left running in its group goes with it, and what they
    // still say is read for as long as they take to go.
    kill(-v.encoder, SIGKILL);
    CloseFd(v.leftFd);
    const double saidBy = Now() + EndGrace;
    while (v.messagesFd >= 0 && Now() < saidBy) AwaitMessages(v);
    return status;
}

} // namespace

bool FinishVideo(VideoWriter& v, std::string& error)
{
    // The sound is all in: ffmpeg takes the last pictures without waiting for
    // more of it.
    CloseFd(v.soundFd);
    while (v.written < v.painted && HandOver(v, true, nullptr, 0)) {}
    if (v.showProgress && v.written > 0) ShowProgress(v, true);
    CloseFd(v.pictureFd);
    const int status = AwaitEncoder(v);
    v.encoder = -1;
    const long asked = v.request.to - v.request.from + 1;
    const bool succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !v.encoderEnded;
    if (succeeded && (v.written == asked || VideoStopRequested)) return true;
    std::string said = LastLine(v.messages);
    if (said.empty() && v.encoderEnded)
        said = "it did not finish within " + std::to_string((int)FinishGrace) + " s and was ended";
    else if (said.empty() && succeeded)
        said = "it took " + std::to_string(v.written) + " of the " + std::to_string(asked) + " frames";
    else if (said.empty())
        said = WIFEXITED(status) ? "it stopped with status " + std::to_string(WEXITSTATUS(status))
                                 : "it was stopped by signal " + std::to_string(WTERMSIG(status));
    error = "ffmpeg could not make " + v.request.path + ": " + said;
    return false;
}

bool EndVideo(VideoWriter& v)
{
    std::string error;
    const bool finished = FinishVideo(v, error);
    struct stat made;
    if (v.madeFile && stat(v.request.path.c_str(), &made) == 0 && made.st_size == 0) unlink(v.request.path.c_str());
    if (!VideoStopRequested) {
        if (!finished) std::fprintf(stderr, "koble-pipsa-sim: %s\n", error.c_str());
        return finished;
    }
    const std::string by = VideoStopRequested == SIGTERM ? "SIGTERM" : "Ctrl-C";
    std::string held;
    if (!finished) held = error;
    else if (v.written == 0) held = v.request.path + " holds no picture";
    else
        held = v.request.path + " holds frames " + std::to_string(v.request.from) + " to " +
               std::to_string(v.request.from + v.written - 1);
    std::fprintf(stderr, "koble-pipsa-sim: stopped by %s%s; %s\n", by.c_str(),
                 v.written == 0 ? " before the first frame" : "", held.c_str());
    return false;
}
