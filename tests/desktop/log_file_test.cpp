// The log a player reads after starting the game from the menu: the last
// runs only, each whole, and nothing of what came before the first.
#include "platform/log_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string LoggedRun(const std::string& name, const std::string& lines = "")
{
    return std::string(RunMark) + name + "\n" + lines;
}

TEST(LogFile, KeepsTheLastRunsWholeAndLeavesOutTheRest)
{
    const std::string big(KeptBytes, 'x');
    struct Case {
        const char* name;
        std::string old, kept;
    } const cases[] = {
        {"no log yet", "", ""},
        {"one run", LoggedRun("a", "said\n"), LoggedRun("a", "said\n")},
        {"as many runs as are kept", LoggedRun("a") + LoggedRun("b", "line\n"),
         LoggedRun("a") + LoggedRun("b", "line\n")},
        {"the oldest goes", LoggedRun("a") + LoggedRun("b") + LoggedRun("c", "x\n"),
         LoggedRun("b") + LoggedRun("c", "x\n")},
        {"what is not a run goes", "junk\n" + LoggedRun("a"), LoggedRun("a")},
        {"a run cut mid-line is ended", LoggedRun("a", "half"), LoggedRun("a", "half\n")},
        {"a run too long goes, and those before it", LoggedRun("a") + LoggedRun("b", big + "\n"), ""},
        {"a run too long before a short one", LoggedRun("a", big + "\n") + LoggedRun("b"), LoggedRun("b")},
        {"a mark inside a line is no run", LoggedRun("a", "x == y\n"), LoggedRun("a", "x == y\n")},
    };
    for (const Case& c : cases) EXPECT_EQ(TrimmedLog(c.old), c.kept) << c.name;
}

} // namespace
