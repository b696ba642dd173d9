// The score reader and the sequencer that plays scores.
#include "assets/sound/score.h"
#include "assets/sound/sequencer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const std::string Head = "tempo 120\nmeter 4/4\nplay loop\nvoice lead pulse25\n";

} // namespace

TEST(Score, RefusesFaultsWithTheirLine)
{
    struct Case {
        std::string text;
        const char* where;
    };
    const Case cases[] = {
        {Head + "lead: | c5:4 d5 e5 |\n", "line 5: bar"},       // a bar one beat short
        {Head + "lead: | c5:4 d5 e5 f5 g5 |\n", "line 5: bar"}, // one beat long
        {Head + "lead: | h5:1 |\n", "line 5: 'h5:1' is not a note"},
        {Head + "lead: | c9:1 |\n", "line 5: 'c9:1' is not a note"},
        {Head + "lead: | c5:3 d5:4 e5 f5 |\n", "line 5: bad length"},
        {Head + "bass: | c3:1 |\n", "line 5: no voice named bass"},
        {Head + "lead: | _:1 |\n", "line 5: '_' holds"},
        {Head + "\n\nvolume 3\n", "line 7: unknown word"},
        {"tempo 120\nmeter 4/4\nkey H\n", "line 3: unknown key"},
        {"tempo 400\n", "line 1: tempo"},
        {"tempo 120\nmeter 5/3\n", "line 2: meter"},
        {Head + "voice lead triangle\n", "line 5: voice lead is declared twice"},
        {Head + "voice echo pulse12 copy bass 8\n", "line 5: copy"},
        {Head + "voice bass sine\n", "line 5: unknown wave"},
        {Head + "voice bass triangle vol 2\n", "line 5: vol"},
        {Head + "voice bass triangle kit earth\n", "line 5: kit belongs to a drum voice"},
        {Head + "voice beat drums kit wood\n", "line 5: kit is bright"},
        {Head + "voice bass triangle\nlead: | c5:1 |\nbass: | c3:1 | c3:1 |\n", "line 5: voice bass lasts 2 bars"},
        {Head + "lead: | c5:2\n", "line 4: voice lead ends inside a bar"},
        {"meter 4/4\nvoice lead pulse25\nlead: | c5:1 |\n", "line 4: the score has no tempo"},
        {Head + "section 9 0.5\n", "line 5: section takes its bars"},
        {Head + "section 5-4 0.5\n", "line 5: section takes its bars"},
        {Head + "section 1-4 3\n", "line 5: a section's level"},
        {Head + "section 1-4 0.5 bass 0.5\n", "line 5: no voice named bass"},
        {Head + "section 1-4 0.5 lead\n", "line 5: voice lead in a section needs a level"},
    };
    for (const Case& c : cases) {
        Score score;
        std::string error;
        EXPECT_FALSE(ParseScore(c.text, score, error)) << c.text;
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.text << "\ngave: " << error;
    }
}

TEST(Score, ReadsPitchesLengthsAndKey)
{
    Score score;
    std::string error;
    const std::string text = "tempo 120\nmeter 4/4\nkey G\nplay once\nvoice lead pulse50\n"
                             "lead: | f5:4. fn5:8 bb4:8t c4 a4 r:8 _:8 | c5:2+4 d5:4 | _:1 |\n";
    ASSERT_TRUE(ParseScore(text, score, error)) << error;
    const auto& n = score.voices[0].notes;
    ASSERT_EQ(n.size(), 8u);
    EXPECT_EQ(n[0].pitch, 78);  // the key of G sharpens f
    EXPECT_EQ(n[0].length, 72); // dotted quarter
    EXPECT_EQ(n[1].pitch, 77);  // natural
    EXPECT_EQ(n[2].pitch, 70);
    EXPECT_EQ(n[2].length, 16); // triplet eighth
    EXPECT_EQ(n[3].pitch, 60);
    EXPECT_EQ(n[3].length, 16); // keeps the last length
    EXPECT_EQ(n[5].pitch, -1);
    EXPECT_EQ(n[5].length, 48);       // rest held by '_'
    EXPECT_EQ(n[6].length, 144);      // tied half and quarter
    EXPECT_EQ(n[7].length, 48 + 192); // held across the bar line
    EXPECT_EQ(score.lengthTicks, 3 * 192);
    EXPECT_FALSE(score.loop);
}

// A loop of two passes: both passes alike, exactly the written length,
// silent at both ends, and an echo pushed past the end comes back at the start.
TEST(Sequencer, LoopComesRoundWithoutASeam)
{
    Score score;
    std::string error;
    const std::string text =
        "tempo 130\nmeter 4/4\nplay loop\nrepeat 2\n"
        "voice lead pulse25 vol 0.5\nvoice echo triangle vol 0.5 copy lead 8\nvoice late pulse12 vol 0.3 copy lead 8.\n"
        "voice drums drums\nlead: | c5:8 e5 g5 c6 r:4 g4:8 b4 |\ndrums: | k:8 h s h k h s o |\n";
    ASSERT_TRUE(ParseScore(text, score, error)) << error;
    const std::vector<float> s = RenderScore(score);
    const size_t pass = static_cast<size_t>(std::lround(4 * 22050 * 60.0 / 130));
    ASSERT_EQ(s.size(), 2 * pass);
    for (size_t i = 0; i < pass; ++i) ASSERT_NEAR(s[i], s[pass + i], 1e-6) << "sample " << i;
    // The late echo of g4 would ring across the end: it is let go in time.
    EXPECT_LT(std::fabs(s.front()), 1e-3);
    EXPECT_LT(std::fabs(s.back()), 1e-3);
    // The echoes of the last eighth (b4) sound over the first beat, where the
    // lead alone would be a plain c5: the extra energy there is theirs.
    Score dry = score;
    dry.voices.erase(dry.voices.begin() + 1, dry.voices.begin() + 3);
    const std::vector<float> d = RenderScore(dry);
    double wet = 0, plain = 0;
    for (size_t i = 200; i < pass / 8; ++i) wet += s[i] * s[i], plain += d[i] * d[i];
    EXPECT_GT(wet, plain * 1.2);
}

// Sections play their bars at their level: the whole band, and a voice by a
// further level of its own (0 leaves it out); bars outside play as written.
TEST(Sequencer, SectionsPlayTheirBarsSofterOrLouder)
{
    const std::string head =
        "tempo 120\nmeter 4/4\nplay loop\nvoice lead triangle vol 0.4\nvoice drums drums vol 0.4\n"
        "lead: | c5:1 | c5:1 | c5:1 | c5:1 |\ndrums: | k:4 s k s | k:4 s k s | k:4 s k s | k:4 s k s |\n";
    const size_t bar = 2 * 22050;
    auto energy = [&](const std::vector<float>& s, int b) {
        double sum = 0;
        for (size_t i = b * bar; i < (b + 1) * bar; ++i) sum += s[i] * s[i];
        return sum;
    };
    Score written, shaped, leadAlone;
    std::string error;
    ASSERT_TRUE(ParseScore(head, written, error)) << error;
    ASSERT_TRUE(ParseScore(head + "section 2-3 0.5\nsection 3-3 1 drums 0\nsection 4-4 1.5\n", shaped, error)) << error;
    ASSERT_TRUE(ParseScore(head + "section 1-4 1 drums 0\n", leadAlone, error)) << error;
    const std::vector<float> w = RenderScore(written), s = RenderScore(shaped), lead = RenderScore(leadAlone);
    const struct {
        int bar;
        double ratio; // of the shaped bar's energy to the written bar's
    } bars[] = {{0, 1.0}, {1, 0.25}, {3, 2.25}};
    for (const auto& b : bars) EXPECT_NEAR(energy(s, b.bar) / energy(w, b.bar), b.ratio, 0.01) << "bar " << b.bar + 1;
    // The third bar: half the lead, no drums.
    EXPECT_NEAR(energy(s, 2) / energy(lead, 2), 0.25, 0.01);
}

TEST(Sequencer, PieceThatPlaysOnceKeepsCopiesPastItsEnd)
{
    Score score;
    std::string error;
    ASSERT_TRUE(ParseScore(
        "tempo 120\nmeter 4/4\nplay once\nvoice a triangle\nvoice b triangle copy a 4\na: | c4:1 |\n", score, error))
        << error;
    const std::vector<float> s = RenderScore(score);
    EXPECT_GT(s.size(), 22050u * 2); // the copy runs a quarter past the bar
    EXPECT_LT(s.size(), 22050u * 3);
}
