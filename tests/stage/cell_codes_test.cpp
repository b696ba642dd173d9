// The cell codes the game compares against are the ones the stage grids'
// legends give: every legend names each code as the game does, and every
// code the game names for a grid stands in some legend.
#include "stage/cell_code.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

// The legends' words for the codes the game names one by one.
const std::map<std::string, int32_t> NamedCodes = {
    {"empty", CellEmpty},
    {"brick", CellBrick},
    {"coin box", CellCoinBox},
    {"power-up box", CellPowerBox},
    {"hard block", CellHardBlock},
    {"checkpoint", CellCheckpoint},
    {"extra life", CellExtraLife},
    {"coin", CellCoin},
    {"walker", CellWalker},
    {"runner", CellRunner},
    {"hopper", CellHopper},
    {"jumper", CellJumper},
    {"leaf thrower", CellLeafThrower},
    {"boomerang thrower", CellBoomerangThrower},
    {"freezer", CellFreezer},
    {"flyer", CellFlyer},
    {"circler", CellCircler},
    {"toggle block, open", CellToggleOpen},
    {"toggle block, solid", CellToggleSolid},
    {"crumbling block", CellCrumbleBlock},
    {"light switch", CellLightSwitch},
    {"conveyor right, slow", CellBeltRightSlow},
    {"conveyor right, fast", CellBeltRightFast},
    {"conveyor left, slow", CellBeltLeftSlow},
    {"conveyor left, fast", CellBeltLeftFast},
    {"lamp switch", CellLamp},
    {"warp entrance", CellWarpEntrance},
    {"warp exit", CellWarpExit},
    {"power-up", CellPowerUp},
    {"drifter", CellDrifter},
    {"drifter source", CellDrifterSource},
    {"Kusudama", CellKusudama},
    {"jumping boss", CellJumpBoss},
    {"floating boss", CellFloatBoss},
    {"summoning boss", CellSummonBoss},
};

// Ground and scenery the game only knows as the two ranges it draws.
const std::set<std::string> SceneryWords = {
    "ground top", "ground fill", "cloud, left half", "cloud, right half", "grass tuft", "bush",
    "tree crown", "tree trunk",  "scenery",          "pillar top",        "pillar",
};

bool InSceneryRange(int32_t code)
{
    return (code >= CellFirstGround && code <= CellLastScenery) ||
           (code >= CellFirstTallScenery && code <= CellLastTallScenery);
}

struct LegendLine {
    std::string file;
    int32_t code;
    std::string words;
};

// Every "C CODE WORDS" line between "legend" and "map" of every grid.
std::vector<LegendLine> ReadLegends()
{
    std::vector<LegendLine> lines;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(SOURCE_DIR) + "/data/stages")) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path());
        bool inLegend = false;
        for (std::string line; std::getline(in, line);) {
            if (line == "legend") inLegend = true;
            else if (line.rfind("map", 0) == 0) inLegend = false;
            else if (inLegend) {
                std::istringstream fields(line.substr(2));
                LegendLine l{entry.path().filename().string(), -1, ""};
                fields >> l.code;
                std::getline(fields >> std::ws, l.words);
                lines.push_back(l);
            }
        }
    }
    return lines;
}

} // namespace

TEST(CellCodes, EveryLegendNamesItsCodesAsTheGameDoes)
{
    const std::vector<LegendLine> legends = ReadLegends();
    ASSERT_GE(legends.size(), 13u * 10) << "every grid has a legend";
    for (const LegendLine& l : legends) {
        SCOPED_TRACE(l.file + ": " + std::to_string(l.code) + " " + l.words);
        const auto named = NamedCodes.find(l.words);
        if (named != NamedCodes.end()) EXPECT_EQ(l.code, named->second);
        else if (SceneryWords.count(l.words)) EXPECT_TRUE(InSceneryRange(l.code));
        else ADD_FAILURE() << "a legend word the game has no name for";
    }
}

TEST(CellCodes, EveryCodeTheGameNamesStandsInSomeLegend)
{
    std::set<std::string> used;
    for (const LegendLine& l : ReadLegends()) used.insert(l.words);
    for (const auto& [words, code] : NamedCodes) EXPECT_TRUE(used.count(words)) << words << " " << code;
}
