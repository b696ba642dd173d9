// Item boxes struck by stones, the items they let out, and what PIPSA
// collects by touching it.
#include "object_fixture.h"

#include "scenes/scene_steps.h"
#include "tests/support/case_name.h"

namespace {

struct BoxCase {
    int32_t code;
    int32_t item;
    int firstTile;
};

void PrintTo(const BoxCase& c, std::ostream* out)
{
    *out << "item box code " << c.code << " (item " << c.item << ", first tile " << c.firstTile << ")";
}

const BoxCase BoxCases[] = {{21, DropCoin, 28}, {23, PowerUp, 30}};

class BoxTest : public ObjectTest, public testing::WithParamInterface<BoxCase> {};

// A box in row 12 over column 20, struck by a stone falling onto it.
TEST_P(BoxTest, StrikeReleasesOneItemBelowAndEmptiesTheBox)
{
    const BoxCase& c = GetParam();
    SetCell(20, 12, c.code);
    Update();
    const ObjectRecord& box = ObjectPool[0];
    EXPECT_EQ(box.image, ChipTiles[20]);
    StoneRecord& s1 = PlaceStone(32 * 20 + 16, 32 * 10);
    StoneRecord& s2 = PlaceStone(32 * 20 + 30, 32 * 10);
    Update();
    EXPECT_EQ(box.kind, UsedBox);
    EXPECT_EQ(box.image, ChipTiles[23]);
    EXPECT_EQ(Cell(20, 12), 25);
    EXPECT_EQ(SoundsPlayed(ItemSound), 1);
    EXPECT_EQ(s1.bobbing, 1);
    EXPECT_EQ(s1.bobSpeed, 4.0);
    EXPECT_EQ(s2.bobbing, 0) << "one stone strikes";
    ASSERT_EQ(Live(c.item).size(), 1u);
    const ObjectRecord& item = *Live(c.item)[0];
    EXPECT_EQ(item.x, box.x);
    EXPECT_EQ(item.y, box.y + 32 + 8) << "let out into the cell below, and falling in its first update";
    EXPECT_EQ(item.image, ChipTiles[c.firstTile]);
    // It falls 8 a frame until the cell under its bottom edge is solid.
    for (int i = 0; i < 20; i++) Update();
    EXPECT_EQ(item.y, 32 * 15 + 16);
}

INSTANTIATE_TEST_SUITE_P(Objects, BoxTest, testing::ValuesIn(BoxCases), CaseName());

TEST_F(ObjectTest, StruckBoxSinksAndComesBack)
{
    SetCell(20, 12, CellCoinBox);
    Update();
    StoneRecord& s = PlaceStone(32 * 20 + 16, 32 * 11, 1);
    Update();
    s.active = 0;
    std::vector<int> offsets;
    const ObjectRecord& box = ObjectPool[0];
    for (int i = 0; i < 15; i++) {
        Update();
        offsets.push_back(box.bobOffset);
    }
    EXPECT_EQ(offsets, (std::vector<int>{4, 7, 9, 11, 12, 12, 12, 12, 12, 11, 9, 7, 4, 1, 0}));
    EXPECT_EQ(box.bobbing, 0);
}

TEST_F(ObjectTest, SettledStoneStrikesNoBoxAndFullPoolLosesTheItem)
{
    SetCell(20, 12, CellPowerBox);
    Update();
    StoneRecord& s = PlaceStone(32 * 20 + 16, 32 * 11, 2);
    Update();
    EXPECT_EQ(ObjectPool[0].kind, PowerBox);
    for (int i = 1; i < ObjectPoolSize; i++) {
        ObjectPool[i].active = 1;
        ObjectPool[i].kind = CheckpointSpent;
        ObjectPool[i].x = 600;
        ObjectPool[i].y = 100;
    }
    s.state = 1;
    Update();
    EXPECT_EQ(ObjectPool[0].kind, UsedBox);
    EXPECT_EQ(SoundsPlayed(ItemSound), 1);
    EXPECT_TRUE(Live(PowerUp).empty());
}

// What her touch gives: points, coins, lives, the grow sequence, a new
// restart point.
struct PickupCase {
    const char* name;
    int32_t code;
    int32_t form;
    int score, coins, lives, growing;
    double startX;
    const int32_t* sound;
};

void PrintTo(const PickupCase& c, std::ostream* out)
{
    *out << c.name << " (code " << c.code << ", form " << c.form << " -> score " << c.score << ", coins " << c.coins
         << ", lives " << c.lives << ", growing " << c.growing << ", startX " << c.startX << ")";
}

class PickupTest : public ObjectTest, public testing::WithParamInterface<PickupCase> {};

TEST_P(PickupTest, TouchCollects)
{
    const PickupCase& c = GetParam();
    p.form = c.form;
    p.y = c.form == 1 ? 496 : 480;
    SetCell(5, 15, c.code); // x 176, beside her at 146
    Update();
    EXPECT_EQ(LiveCount(), 0) << c.name;
    EXPECT_EQ(p.score, c.score);
    EXPECT_EQ(p.coins, c.coins);
    EXPECT_EQ(p.lives, c.lives);
    EXPECT_EQ(p.growing, c.growing);
    EXPECT_EQ(p.startX, c.startX);
    EXPECT_EQ(Frame.count, 1);
    EXPECT_EQ(SoundsPlayed(*c.sound), 1);
}

const PickupCase PickupCases[] = {
    {"coin", 29, 1, 50, 1, 5, 0, 146.0, &CoinSound},
    {"power-up small", 90, 1, 100, 0, 5, 1, 146.0, &PowerUpSound},
    {"power-up big", 90, 2, 300, 0, 5, 1, 146.0, &PowerUpSound},
    {"extra life", 28, 1, 500, 0, 6, 0, 146.0, &LifeUpSound},
    {"checkpoint", 26, 1, 1500, 0, 5, 0, 176.0 - 32, &CoinSound},
};

INSTANTIATE_TEST_SUITE_P(Objects, PickupTest, testing::ValuesIn(PickupCases), CaseName());

TEST_F(ObjectTest, NothingIsCollectedWhileLosingALifeOrJustOutOfReach)
{
    SetCell(5, 15, CellCoin);
    p.missState = LosingLife;
    Update();
    EXPECT_EQ(Live(Coin).size(), 1u);
    p.missState = Playing;
    p.x = 176 - 32; // boxes meet edge to edge: no touch
    Update();
    EXPECT_EQ(Live(Coin).size(), 1u);
    p.x += 0.5;
    Update();
    EXPECT_TRUE(Live(Coin).empty());
    EXPECT_EQ(p.coins, 1);
}

// While she grows or is hurt the records stand still and touch nothing;
// the clock and the scan go on.
TEST_F(ObjectTest, ObjectsFreezeWhileSheGrowsOrIsHurt)
{
    SetCell(30, 10, CellDrifter);
    Update();
    ObjectRecord& drifter = ObjectPool[0];
    EXPECT_EQ(drifter.x, 32 * 30 + 16 - 1);
    SetCell(5, 15, CellCoin);
    p.hurt = 1;
    Update();
    p.hurt = 0;
    p.growing = 1;
    Update();
    EXPECT_EQ(ObjectClock, 3);
    EXPECT_EQ(drifter.x, 32 * 30 + 16 - 1);
    EXPECT_EQ(Cell(5, 15), 0) << "the scan ran";
    ASSERT_EQ(Live(Coin).size(), 1u) << "touched but frozen";
    EXPECT_EQ(Live(Coin)[0]->image, 0) << "no update has chosen its picture yet";
    p.growing = 0;
    Update();
    EXPECT_EQ(drifter.x, 32 * 30 + 16 - 2);
    EXPECT_TRUE(Live(Coin).empty());
}

// The hundredth coin turns into a life in the same frame, by the run's
// counters after the objects' update.
TEST_F(ObjectTest, HundredthCoinGivesALife)
{
    p.coins = 99;
    SetCell(5, 15, CellCoin);
    Update();
    ClampRunCounters(p);
    EXPECT_EQ(p.coins, 0);
    EXPECT_EQ(p.lives, 6);
    EXPECT_EQ(SoundsPlayed(LifeUpSound), 1);
}

} // namespace
