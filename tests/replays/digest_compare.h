// Two digests of one run (koble-pipsa-sim --digest) compared: where they
// part, in words.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

// Turns two digests into lists of stretches, one entry a text line, and walks them side by side by
// index to find where the runs part. Each stretch carries whole hashes of its states and its kit
// calls, plus short hashes frame by frame, which pin a difference to one frame. One search looks
// at the kit calls' short hashes alone and gives a frame number; the other compares whole lines
// and puts the difference in words. Both parse the two texts afresh and share no state.
struct DigestStretchLine {
    long first = 0;
    long last = 0;
    std::string states;
    std::string calls;
    std::string frames; // six hex digits a frame: three of its state, three of its calls
};

// Keeps an entry for every line, with first left at 0 for one that does not parse, so an index
// plus 1 is still the line's number in the text.
inline std::vector<DigestStretchLine> ReadDigestLines(const std::string& text)
{
    std::vector<DigestStretchLine> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        DigestStretchLine s;
        char dash = 0;
        std::istringstream fields(line);
        // A line that begins 61-120 reads as 61, the dash and 120, then three strings; anything
        // after those is ignored.
        if (fields >> s.first >> dash >> s.last >> s.states >> s.calls >> s.frames && dash == '-') lines.push_back(s);
        else lines.push_back(DigestStretchLine{});
    }
    return lines;
}

// Where two runs part. frame is 0 when they agree; what says it in words.
struct DigestParting {
    long frame = 0;
    bool state = false; // the frame's state differs
    bool calls = false; // the frame's kit calls differ
    std::string what;
};

// The first frame whose kit calls' short hash differs, 0 when none does.
inline long FirstCallsDifference(const std::string& keptText, const std::string& nowText)
{
    const std::vector<DigestStretchLine> kept = ReadDigestLines(keptText);
    const std::vector<DigestStretchLine> now = ReadDigestLines(nowText);
    for (size_t i = 0; i < kept.size() && i < now.size(); i++) {
        const DigestStretchLine& a = kept[i];
        const DigestStretchLine& b = now[i];
        // Stretches that start on different frames cannot be matched by offset, so the search
        // gives up with 0, the same answer as for no difference.
        if (a.first != b.first) return 0;
        // Offset 12 in a stretch that starts at 61 is frame 61 + 12 / 6 = 63; a last group of
        // fewer than six digits is not compared.
        for (size_t at = 0; at + 6 <= a.frames.size() && at + 6 <= b.frames.size(); at += 6)
            if (a.frames.compare(at + 3, 3, b.frames, at + 3, 3) != 0) return a.first + (long)(at / 6);
    }
    return 0;
}

inline DigestParting WhereDigestsPart(const std::string& keptText, const std::string& nowText)
{
    const std::vector<DigestStretchLine> kept = ReadDigestLines(keptText);
    const std::vector<DigestStretchLine> now = ReadDigestLines(nowText);
    DigestParting p;
    for (size_t i = 0; i < kept.size() || i < now.size(); i++) {
        if (i >= kept.size() || i >= now.size()) {
            const DigestStretchLine& more = i < now.size() ? now[i] : kept[i];
            p.frame = more.first;
            p.what = std::string(i < now.size() ? "the recorded run" : "this run") + " ended before frame " +
                     std::to_string(more.first) + ", " + (i < now.size() ? "this run" : "the recorded run") +
                     " goes on";
            return p;
        }
        const DigestStretchLine& a = kept[i];
        const DigestStretchLine& b = now[i];
        if (a.first == 0 || b.first == 0) {
            // A 0 here would read as agreement, so the frame comes from whichever line was
            // readable, or is 1 when neither was.
            p.frame = a.first ? a.first : b.first ? b.first : 1;
            p.what = "line " + std::to_string(i + 1) + " of the " + (a.first == 0 ? "recorded" : "new") +
                     " digest cannot be read";
            return p;
        }
        if (a.first == b.first && a.last == b.last && a.states == b.states && a.calls == b.calls &&
            a.frames == b.frames)
            continue;
        const long shared = std::min(a.last, b.last) - a.first + 1;
        for (long f = 0; f < shared; f++) {
            const size_t at = (size_t)f * 6;
            if (at + 6 > a.frames.size() || at + 6 > b.frames.size()) break;
            p.state = a.frames.compare(at, 3, b.frames, at, 3) != 0;
            p.calls = a.frames.compare(at + 3, 3, b.frames, at + 3, 3) != 0;
            if (p.state || p.calls) {
                p.frame = a.first + f;
                break;
            }
        }
        // The frames compared agree but one stretch is longer: with 61-120 against 61-100 the
        // parting is frame 101, and both flags stay false.
        if (p.frame == 0 && a.last != b.last) {
            p.frame = std::min(a.last, b.last) + 1;
            p.what =
                "the recorded run's last frame is " + std::to_string(a.last) + ", this run's " + std::to_string(b.last);
            return p;
        }
        const std::string stretch = "frames " + std::to_string(a.first) + " to " + std::to_string(a.last);
        if (p.frame == 0) {
            // Every frame's short hashes agree: the stretch's whole hashes
            // still say which half differs, somewhere in it.
            p.frame = a.first;
            p.state = a.states != b.states;
            p.calls = a.calls != b.calls;
            p.what = "somewhere in " + stretch + ", " +
                     (p.state && p.calls ? "the state and the kit calls"
                      : p.state          ? "the state"
                                         : "the kit calls") +
                     " differ";
            return p;
        }
        p.what = "frame " + std::to_string(p.frame) + " is the first that differs, in its " +
                 (p.state && p.calls ? "state and its kit calls"
                  : p.state          ? "state"
                                     : "kit calls");
        // This rests on every earlier line having matched in full and on the loop stopping at the
        // first differing frame of this one.
        if (p.frame > 1) p.what += " (frames 1 to " + std::to_string(p.frame - 1) + " as recorded)";
        return p;
    }
    return p;
}
