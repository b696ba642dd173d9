// koble-pipsa: the game in its window. Run it from the game folder, where
// image/, sound/ and the best-score file live.
#include "app/frame_loop.h"

int main()
{
    // -1 leaves the process as exit status 255.
    return RunGame();
}
