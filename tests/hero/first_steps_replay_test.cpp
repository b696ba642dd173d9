// tests/replays/heroine_first_steps.txt through the sim: two landings from
// jumps, each with its quake and stone, and her own stone costing a life.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>
#include <string>

namespace {

// The dump line of each asked frame, by frame.
std::map<int, std::string> DumpFrames(const std::string& frames)
{
    const std::string command = std::string(GAME_DIR) + "/koble-pipsa-sim --input " + SOURCE_DIR +
                                "/tests/replays/heroine_first_steps.txt --dump " + frames;
    std::map<int, std::string> lines;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return lines;
    char line[65536];
    while (std::fgets(line, sizeof line, pipe)) {
        std::smatch m;
        const std::string text = line;
        if (std::regex_search(text, m, std::regex("^\\{\"frame\":(\\d+)"))) lines[std::stoi(m[1])] = text;
    }
    pclose(pipe);
    return lines;
}

std::string Field(const std::string& line, const std::string& name)
{
    std::smatch m;
    if (!std::regex_search(line, m, std::regex("\"" + name + "\":(-?[0-9.e+-]+)"))) return "?";
    return m[1];
}

int Stones(const std::string& line)
{
    const size_t from = line.find("\"stones\":[");
    if (from == std::string::npos) return -1;
    const size_t to = line.find(']', from);
    return (int)std::count(line.begin() + from, line.begin() + to, '{');
}

struct Moment {
    int frame;
    const char* airState;
    const char* y;
    const char* quake;
    int stones;
    const char* hurt;
    const char* missState;
    const char* lives;
};

// Frame 124 is the first play frame.
const Moment Moments[] = {
    {339, "2", "460", "0", 0, "0", "0", "5"}, // falling onto the bricks
    {340, "0", "464", "1", 1, "0", "0", "5"}, // first landing, on them
    {392, "2", "488", "0", 1, "0", "0", "5"},
    {393, "0", "496", "1", 2, "0", "0", "5"}, // second landing, on the ground
    {494, "0", "496", "0", 2, "0", "0", "5"},
    {495, "0", "496", "0", 2, "1", "0", "5"},   // her stone, falling through the bricks, hits her
    {496, "0", "496", "1", 2, "0", "1", "5"},   // and lands on the ground behind them
    {795, "10", "2400", "0", 2, "0", "0", "4"}, // back to the intro card
    {918, "0", "496", "0", 0, "0", "0", "4"},   // the stage again, no stones
};

TEST(HeroineReplay, FirstStepsOnWorldOneOne)
{
    std::string frames;
    for (const Moment& m : Moments) frames += (frames.empty() ? "" : ",") + std::to_string(m.frame);
    const std::map<int, std::string> dump = DumpFrames(frames);
    ASSERT_EQ(dump.size(), std::size(Moments));
    for (const Moment& m : Moments) {
        SCOPED_TRACE(m.frame);
        const std::string& line = dump.at(m.frame);
        EXPECT_EQ(Field(line, "airState"), m.airState);
        EXPECT_EQ(Field(line, "y"), m.y);
        EXPECT_EQ(Field(line, "QuakeFlag"), m.quake);
        EXPECT_EQ(Stones(line), m.stones);
        EXPECT_EQ(Field(line, "hurt"), m.hurt);
        EXPECT_EQ(Field(line, "missState"), m.missState);
        EXPECT_EQ(Field(line, "lives"), m.lives);
    }
}

} // namespace
