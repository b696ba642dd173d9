/*
 * Turns the text of a score into a Score, and gives the level of a voice in a bar from its
 * sections. ParseScore hands each line to a Parser, which picks the handler by the first word and
 * fills the Score as it goes; Finish then checks the whole and fills in the copied voices. Order
 * matters: a voice must be declared before its notes, its copies and the sections that name it,
 * and the meter must come before any notes. A key applies only to notes after it. The first fault
 * ends the parse with a line number in error.
 */
#include "assets/sound/score.h"

#include <cstdlib>
#include <sstream>

namespace {

// Accepts a word only when strtol uses all of it, so "12" and "-3" pass and "12x" fails. value is
// left alone on failure.
bool ReadInt(const std::string& word, int& value)
{
    // With an empty word strtol stops at the end at once, which would otherwise pass as 0.
    if (word.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (*end != '\0') return false;
    value = static_cast<int>(v);
    return true;
}

bool ReadNumber(const std::string& word, double& value)
{
    if (word.empty()) return false;
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return *end == '\0';
}

// Key signatures by name: how many sharps (positive) or flats (negative).
struct KeyName {
    const char* name;
    int accidentals;
};
// A minor key stands beside the major with the same signature, such as A and F#m with three
// sharps.
constexpr KeyName KeyNames[] = {
    {"C", 0},   {"G", 1},   {"D", 2},   {"A", 3},    {"E", 4},    {"B", 5},    {"F#", 6},  {"C#", 7},
    {"F", -1},  {"Bb", -2}, {"Eb", -3}, {"Ab", -4},  {"Db", -5},  {"Gb", -6},  {"Cb", -7}, {"Am", 0},
    {"Em", 1},  {"Bm", 2},  {"F#m", 3}, {"C#m", 4},  {"G#m", 5},  {"D#m", 6},  {"A#m", 7}, {"Dm", -1},
    {"Gm", -2}, {"Cm", -3}, {"Fm", -4}, {"Bbm", -5}, {"Ebm", -6}, {"Abm", -7},
};

// Letters c d e f g a b as indices 0 to 6.
int LetterIndex(char c)
{
    // The order starts at c because octave numbers change there; ReadPitch's table of semitones
    // uses the same indices.
    const char* letters = "cdefgab";
    for (int i = 0; i < 7; ++i)
        if (letters[i] == c) return i;
    return -1;
}

bool SetKey(const std::string& name, int keyShift[7])
{
    for (const KeyName& k : KeyNames) {
        if (name != k.name) continue;
        // A score may change key midway, so the shifts of the old key are cleared first.
        for (int i = 0; i < 7; ++i) keyShift[i] = 0;
        // Sharps go on f c g d a e b, flats on b e a d g c f.
        const int sharpOrder[7] = {3, 0, 4, 1, 5, 2, 6};
        // Only one of these two loops runs, as the other's bound is zero or less. D, with 2,
        // sharpens f and c; Bb, with -2, reads the same table from its end and flattens b and e.
        for (int i = 0; i < k.accidentals; ++i) keyShift[sharpOrder[i]] = 1;
        for (int i = 0; i < -k.accidentals; ++i) keyShift[sharpOrder[6 - i]] = -1;
        return true;
    }
    return false;
}

// A length written after ':' such as 8, 4., 8t or 2+8, in ticks.
bool ReadLength(const std::string& text, int& ticks)
{
    // The parts joined by '+' are summed, so 2+8 lasts two and a half quarters. Empty text has no
    // parts and fails on the zero sum.
    ticks = 0;
    std::stringstream parts(text);
    std::string part;
    while (std::getline(parts, part, '+')) {
        bool dotted = false, triplet = false;
        // The dot is taken off before the t, so "8t." is read and "8.t" is refused.
        if (!part.empty() && part.back() == '.') dotted = true, part.pop_back();
        if (!part.empty() && part.back() == 't') triplet = true, part.pop_back();
        int division = 0;
        if (!ReadInt(part, division)) return false;
        // Only these note values pass, which also keeps zero out of the division below.
        if (division != 1 && division != 2 && division != 4 && division != 8 && division != 16 && division != 32)
            return false;
        int t = TicksPerQuarter * 4 / division;
        if (dotted) t += t / 2;
        // A triplet is two thirds of the plain length: 8t is half a quarter times 2/3, a third of
        // a quarter.
        if (triplet) t = t * 2 / 3;
        ticks += t;
    }
    return ticks > 0;
}

bool ReadPitch(const std::string& text, const int keyShift[7], int& midi)
{
    if (text.size() < 2) return false;
    const int letter = LetterIndex(text[0]);
    if (letter < 0) return false;
    const int natural[7] = {0, 2, 4, 5, 7, 9, 11};
    // The key's shift is only the default: a written accidental replaces it and is not added to
    // it. In D, f4 and f#4 are both 66, while fn4 is 65.
    int shift = keyShift[letter];
    size_t at = 1;
    // The letter b is also the flat sign, but only in second place with something after it: bb3 is
    // b flat, b3 plain b.
    if (text[at] == '#') shift = 1, ++at;
    else if (text[at] == 'b' && at + 1 < text.size()) shift = -1, ++at;
    else if (text[at] == 'n') shift = 0, ++at;
    int octave = 0;
    if (!ReadInt(text.substr(at), octave) || octave < 1 || octave > 7) return false;
    // The octave belongs to the letter before the shift: c4 is 60, and cb4 is 59, the same as b3.
    midi = (octave + 1) * 12 + natural[letter] + shift;
    return true;
}

bool ReadDrum(const std::string& text, Drum& drum)
{
    if (text == "k") drum = Drum::Kick;
    else if (text == "s") drum = Drum::Snare;
    else if (text == "h") drum = Drum::Hat;
    else if (text == "o") drum = Drum::OpenHat;
    else if (text == "x") drum = Drum::Crash;
    else if (text == "t") drum = Drum::Tom;
    else return false;
    return true;
}

bool ReadWave(const std::string& word, ScoreVoice& v)
{
    if (word == "pulse12") v.wave = Wave::Pulse12;
    else if (word == "pulse25") v.wave = Wave::Pulse25;
    else if (word == "pulse50") v.wave = Wave::Pulse50;
    else if (word == "triangle") v.wave = Wave::Triangle;
    else if (word == "drums") v.drums = true;
    else return false;
    return true;
}

// The state of one parse. It writes straight into the caller's score and error, so both must
// outlive it.
struct Parser {
    Score& score;
    std::string& error;
    // The line that Fail reports, counted from 1 once reading starts.
    int line = 0;
    // The last length used by each voice, by its index in score.voices; 0 means none yet. Its 16
    // places are the reason for the limit on voices.
    int lastLength[16] = {};

    bool Fail(const std::string& what)
    {
        // Returning false here lets a caller report and stop in one statement.
        error = "line " + std::to_string(line) + ": " + what;
        return false;
    }

    // The pointer leads into score.voices and goes stale when a voice is added, so it must not be
    // kept.
    ScoreVoice* FindVoice(const std::string& name)
    {
        for (ScoreVoice& v : score.voices)
            if (v.name == name) return &v;
        return nullptr;
    }

    // voice NAME WAVE [vol V] [env A D S R] [gate G] [vib SEMIS HZ DELAY] [copy NAME DELAY [TRANSPOSE]]
    //   [kit bright|earth|metal|heavy]
    bool Voice(std::istringstream& words)
    {
        // The voice is built apart and added only at the end, so a faulty declaration adds nothing
        // and a copy cannot name itself.
        ScoreVoice v;
        std::string wave;
        if (!(words >> v.name >> wave)) return Fail("a voice needs a name and a wave");
        if (FindVoice(v.name)) return Fail("voice " + v.name + " is declared twice");
        if (score.voices.size() >= 16) return Fail("at most 16 voices");
        if (!ReadWave(wave, v)) return Fail("unknown wave '" + wave + "'");
        // Kept so that Finish can point at the declaration when the voice as a whole is wrong.
        v.line = line;
        std::string key;
        while (words >> key) {
            std::string a, b, c, d;
            double x = 0, y = 0, z = 0, w = 0;
            if (key == "vol") {
                if (!(words >> a) || !ReadNumber(a, x) || x <= 0 || x > 1)
                    return Fail("vol takes a number from 0 to 1");
                v.volume = x;
            } else if (key == "env") {
                if (!(words >> a >> b >> c >> d) || !ReadNumber(a, x) || !ReadNumber(b, y) || !ReadNumber(c, z) ||
                    !ReadNumber(d, w) || x < 1 || y < 0 || z < 0 || z > 1 || w < 1)
                    return Fail("env takes attack ms, decay ms, sustain 0..1, release ms");
                // Times are written in milliseconds and kept in seconds; sustain is a plain level.
                v.attack = x / 1000, v.decay = y / 1000, v.sustain = z, v.release = w / 1000;
            } else if (key == "gate") {
                if (!(words >> a) || !ReadNumber(a, x) || x <= 0 || x > 1)
                    return Fail("gate takes a number from 0 to 1");
                v.gate = x;
            } else if (key == "vib") {
                if (!(words >> a >> b >> c) || !ReadNumber(a, x) || !ReadNumber(b, y) || !ReadNumber(c, z) || x < 0 ||
                    y < 0 || z < 0)
                    return Fail("vib takes depth in semitones, rate in Hz, delay in ms");
                v.vibratoSemis = x, v.vibratoHz = y, v.vibratoDelay = z / 1000;
            } else if (key == "copy") {
                int transpose = 0;
                // The delay is written as a note length, so "copy lead 8" follows lead an eighth
                // later.
                if (!(words >> a >> b) || !FindVoice(a) || !ReadLength(b, v.copyDelay))
                    return Fail("copy takes an earlier voice and a delay length");
                // Any word after the delay is read as the transpose, so a copy without one must be
                // the voice's last setting.
                if (words >> c) {
                    if (!ReadInt(c, transpose)) return Fail("copy's transpose is a whole number of semitones");
                }
                // Drum notes and pitched notes share one list but use different fields, so the two
                // kinds must not mix.
                if (FindVoice(a)->drums != v.drums) return Fail("copy joins a drum voice only to a drum voice");
                v.copyOf = a;
                v.transpose = transpose;
            } else if (key == "kit") {
                words >> a;
                if (!v.drums) return Fail("kit belongs to a drum voice");
                if (a == "bright") v.kit = DrumKit::Bright;
                else if (a == "earth") v.kit = DrumKit::Earth;
                else if (a == "metal") v.kit = DrumKit::Metal;
                else if (a == "heavy") v.kit = DrumKit::Heavy;
                else return Fail("kit is bright, earth, metal or heavy");
            } else {
                return Fail("unknown voice setting '" + key + "'");
            }
        }
        score.voices.push_back(v);
        return true;
    }

    // NAME: notes and bar lines
    bool Notes(ScoreVoice& v, int index, std::istringstream& words)
    {
        // Adds to the end of the voice, so its notes can be spread over many lines; v.ticks marks
        // where the next one starts.
        if (!v.copyOf.empty()) return Fail("voice " + v.name + " copies another voice and has no notes");
        if (score.barTicks == 0) return Fail("meter must come before the notes");
        std::string word;
        while (words >> word) {
            if (word == "|") {
                // The total so far must be a multiple of the bar. In 4/4, three quarters before
                // the first '|' leave three quarters over and fail.
                const int inBar = v.ticks % score.barTicks;
                if (inBar != 0)
                    return Fail("bar of voice " + v.name + " holds " + std::to_string(inBar) +
                                " ticks, the meter asks for " + std::to_string(score.barTicks));
                continue;
            }
            const size_t colon = word.find(':');
            const std::string head = word.substr(0, colon);
            // A note without a length takes the last one used, even from an earlier line of the
            // voice: in "c5:8 d5 e5" all three are eighths.
            int length = lastLength[index];
            if (colon != std::string::npos && !ReadLength(word.substr(colon + 1), length))
                return Fail("bad length in '" + word + "'");
            if (length == 0) return Fail("the first note of voice " + v.name + " needs a length");
            lastLength[index] = length;
            // A pitch of -1 marks a rest, which is stored like a note so that the list has no
            // gaps.
            ScoreNote n{v.ticks, length, -1, Drum::Kick};
            if (head == "_") {
                if (v.notes.empty() || v.notes.back().tick + v.notes.back().length != v.ticks)
                    return Fail("'_' holds a note, but nothing comes before it");
                // The hold lengthens the last entry and adds none: "c5:4 _:8" is one note of a
                // quarter and a half. As bar lines are not stored, it also works across them.
                v.notes.back().length += length;
                v.ticks += length;
                continue;
            }
            if (head != "r") {
                if (v.drums ? !ReadDrum(head, n.drum) : !ReadPitch(head, score.keyShift, n.pitch))
                    return Fail("'" + word + "' is not a " +
                                (v.drums ? "drum (k s h o x t)" : "note (like c5, f#4, bb3)") + " or a rest");
                // Any value but -1 would do; it keeps a drum hit from looking like a rest.
                if (v.drums) n.pitch = 0;
            }
            v.notes.push_back(n);
            v.ticks += length;
        }
        return true;
    }

    // section FIRST-LAST LEVEL [VOICE LEVEL]...
    bool Section(std::istringstream& words)
    {
        // Bars count from 1 and both ends belong to the section, so 17-24 covers eight bars.
        ScoreSection section;
        std::string bars, level;
        const size_t dash = (words >> bars) ? bars.find('-') : std::string::npos;
        if (dash == std::string::npos || !ReadInt(bars.substr(0, dash), section.firstBar) ||
            !ReadInt(bars.substr(dash + 1), section.lastBar) || section.firstBar < 1 ||
            section.lastBar < section.firstBar)
            return Fail("section takes its bars like 17-24");
        if (!(words >> level) || !ReadNumber(level, section.level) || section.level < 0 || section.level > 2)
            return Fail("a section's level is 0 to 2");
        std::string name;
        while (words >> name) {
            double voiceLevel = 0;
            // The voice must already be declared. Its name is stored, not a pointer, as voices may
            // still be added.
            if (!FindVoice(name)) return Fail("no voice named " + name);
            if (!(words >> level) || !ReadNumber(level, voiceLevel) || voiceLevel < 0 || voiceLevel > 2)
                return Fail("voice " + name + " in a section needs a level of 0 to 2");
            section.voiceLevels.push_back({name, voiceLevel});
        }
        score.sections.push_back(section);
        return true;
    }

    bool Line(const std::string& text)
    {
        // A '#' starts a comment only at the start of the line or after a space, so the sharp in
        // f#4 survives.
        std::istringstream words(text.substr(0, text.find('#') == 0 ? 0 : text.find(" #")));
        std::string first;
        // Blank lines and pure comments end here as successes.
        if (!(words >> first)) return true;
        std::string a;
        if (first == "title") {
            std::getline(words, score.title);
        } else if (first == "tempo") {
            if (!(words >> a) || !ReadInt(a, score.tempo) || score.tempo < 40 || score.tempo > 300)
                return Fail("tempo takes quarter notes a minute, 40 to 300");
        } else if (first == "meter") {
            int beats = 0, unit = 0;
            if (!(words >> a) || a.find('/') == std::string::npos || !ReadInt(a.substr(0, a.find('/')), beats) ||
                !ReadInt(a.substr(a.find('/') + 1), unit) || beats < 1 || beats > 16 || (unit != 4 && unit != 8))
                return Fail("meter is written like 4/4 or 6/8");
            // Counted in quarters: 4/4 is four of them and 6/8 is 6 * 4 / 8 = 3. Multiplying first
            // keeps the division exact.
            score.barTicks = beats * TicksPerQuarter * 4 / unit;
        } else if (first == "key") {
            if (!(words >> a) || !SetKey(a, score.keyShift)) return Fail("unknown key '" + a + "'");
        } else if (first == "play") {
            if (!(words >> a) || (a != "loop" && a != "once")) return Fail("play is loop or once");
            score.loop = a == "loop";
        } else if (first == "repeat") {
            if (!(words >> a) || !ReadInt(a, score.repeat) || score.repeat < 1 || score.repeat > 8)
                return Fail("repeat takes 1 to 8");
        } else if (first == "voice") {
            return Voice(words);
        } else if (first == "section") {
            return Section(words);
        } else if (first.back() == ':') {
            ScoreVoice* v = FindVoice(first.substr(0, first.size() - 1));
            if (!v) return Fail("no voice named " + first.substr(0, first.size() - 1));
            // The voices lie side by side in the vector, so the distance from the first one is the
            // index into lastLength.
            return Notes(*v, static_cast<int>(v - score.voices.data()), words);
        } else {
            return Fail("unknown word '" + first + "'");
        }
        return true;
    }

    // Every voice must be whole bars of the same length; copies follow their voice.
    bool Finish()
    {
        // Runs once all lines are read. Voices with their own notes are checked first, so that the
        // copies draw on finished ones.
        if (score.tempo == 0) return Fail("the score has no tempo");
        if (score.voices.empty()) return Fail("the score has no voices");
        for (const ScoreVoice& v : score.voices) {
            if (!v.copyOf.empty()) continue;
            line = v.line;
            // This must come before the modulo: a voice with ticks has passed the meter check in
            // Notes, so barTicks is not zero.
            if (v.ticks == 0) return Fail("voice " + v.name + " has no notes");
            if (v.ticks % score.barTicks != 0) return Fail("voice " + v.name + " ends inside a bar");
            // The first voice with its own notes sets the length that the others must match.
            if (score.lengthTicks == 0) score.lengthTicks = v.ticks;
            if (v.ticks != score.lengthTicks)
                return Fail("voice " + v.name + " lasts " + std::to_string(v.ticks / score.barTicks) +
                            " bars, the first voice " + std::to_string(score.lengthTicks / score.barTicks));
        }
        for (ScoreVoice& v : score.voices) {
            if (v.copyOf.empty()) continue;
            // Copies are filled in the order of declaration, so a copy of a copy finds its source
            // ready and the delays add up: two of an eighth make a quarter.
            const ScoreVoice& from = *FindVoice(v.copyOf);
            v.notes = from.notes;
            for (ScoreNote& n : v.notes) {
                n.tick += v.copyDelay;
                // Rests keep their -1; moved up by 12 they would turn into pitch 11.
                if (n.pitch >= 0 && !v.drums) n.pitch += v.transpose;
            }
            // The length stays that of the source, although the last entry now ends copyDelay
            // ticks later.
            v.ticks = from.ticks;
        }
        return true;
    }
};

} // namespace

// bar counts from 0 while sections count from 1, so bar 16 is the first bar of section 17-24.
double SectionLevel(const Score& score, const std::string& voice, int bar)
{
    double level = 1;
    for (const ScoreSection& s : score.sections) {
        if (bar + 1 < s.firstBar || bar + 1 > s.lastBar) continue;
        // Levels multiply, also where sections overlap: a section at 0.5 with the voice at 1.5
        // gives 0.75. Outside every section the level stays 1.
        level *= s.level;
        for (const auto& [name, voiceLevel] : s.voiceLevels)
            if (name == voice) level *= voiceLevel;
    }
    return level;
}

bool ParseScore(const std::string& text, Score& score, std::string& error)
{
    // Starts afresh, so voices from an earlier parse into the same object do not linger.
    score = Score{};
    Parser parser{score, error};
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        ++parser.line;
        if (!parser.Line(line)) return false;
    }
    ++parser.line;
    return parser.Finish();
}
