// The assist's mark beside the status line.
#pragma once

// While any of the assist's switches is on, over the status line's corner:
// drawn by the window and the page after each game frame, outside it.
void DrawAssistMark();
