// A run written as a video file: every frame's picture as the painter makes
// it, enlarged by a whole scale, and its share of the game's mix, encoded by
// ffmpeg, which runs beside the sim and is fed through pipes, so no frame is
// ever kept on disk.
#pragma once

#include "tools/sim/video_picture.h"

#include <sys/types.h>

#include <csignal>

#include <cstdint>
#include <string>
#include <vector>

// The kind of file, told by the name's ending: ".mp4" H.264 and AAC, ".webm"
// VP9 and Opus, ".mkv" lossless H.264 in red, green and blue with FLAC, for
// editing or for checking a picture and its sound exactly.
enum class VideoFormat { Mp4, WebM, Mkv };

// False for any other ending.
bool VideoFormatOf(const std::string& path, VideoFormat& format);

struct VideoRequest {
    std::string path; // empty: no video
    VideoFormat format = VideoFormat::Mp4;
    int scale = 2;
    long from = 1;          // the first frame of the run in the file
    long to = -1;           // the last; -1 until the run's length is known
    bool overwrite = false; // a file already there may be replaced
};

struct VideoWriter {
    VideoRequest request;
    pid_t encoder = -1;
    int pictureFd = -1;   // our end of the picture pipe
    int soundFd = -1;     // our end of the sound pipe
    int messagesFd = -1;  // our end of ffmpeg's error output
    int leftFd = -1;      // readable once ffmpeg has left (a pidfd)
    std::string messages; // ffmpeg's last words, kept short
    PictureLayout layout = PictureLayout::Yuv420;
    // The last pictures painted, whose sound has gone ahead of them: a ring
    // of SoundLead pictures, frame n's in slot n % SoundLead.
    std::vector<uint32_t> waiting;
    std::vector<uint8_t> picture; // one of them, as the encoder takes it
    long painted = 0;             // frames painted, their sound handed over
    long written = 0;             // frames whose picture is handed over too
    double startedAt = 0;         // seconds, for the progress line
    double shownAt = 0;
    bool showProgress = false;
    bool encoderStopped = false; // it said something, or closed its end: it takes no more
    bool encoderEnded = false;   // the sim had to end it
    bool madeFile = false;       // the file was not there before
};

// The signal that asked to stop while a video is written (SIGINT for
// Ctrl-C, or SIGTERM), 0 until one did: the caller stops running frames and
// finishes the file with what it has.
extern volatile sig_atomic_t VideoStopRequested;

// Checks that the output can be written and starts ffmpeg. 0 once it runs; 2
// when ffmpeg is not installed or the file is there and may not be replaced,
// 1 for any other failure; error says why.
int StartVideo(const VideoRequest& request, VideoWriter& video, std::string& error);
// Paints the frame just run and hands it to ffmpeg with the frame's share of
// the mix (MixFrameSamples of it). False when ffmpeg has stopped taking
// frames (it said an error, or left), or a signal asked to stop.
bool AddVideoFrame(VideoWriter& video, const int16_t* sound, int samples);
// Closes the pipes and waits for ffmpeg to finish the file; after a stop it
// has a short grace, then it is ended. False, with ffmpeg's own reason, when
// the file could not be made or holds fewer frames than were asked for.
bool FinishVideo(VideoWriter& video, std::string& error);
// Finishes the file and says in one line on stderr what went wrong, if
// anything: ffmpeg failing, or the signal and which frames the file holds.
// An empty file the sim made is not left behind.
bool EndVideo(VideoWriter& video);
