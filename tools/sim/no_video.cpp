// The sim built for Windows and for Node makes no videos: the encoder runs
// beside the Linux sim alone, fed through a pipe. --video says so and stops.
#include "tools/sim/video.h"

volatile sig_atomic_t VideoStopRequested;

bool VideoFormatOf(const std::string&, VideoFormat& format)
{
    format = VideoFormat::Mp4;
    return true;
}

int StartVideo(const VideoRequest&, VideoWriter&, std::string& error)
{
    error = "this build of the sim makes no videos; the Linux one does";
    return 2;
}

bool AddVideoFrame(VideoWriter&, const int16_t*, int) { return false; }
bool FinishVideo(VideoWriter&, std::string&) { return true; }
bool EndVideo(VideoWriter&) { return true; }
