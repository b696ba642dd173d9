// Plays a score into samples.
#pragma once

#include "assets/sound/score.h"

#include <vector>

// Called by RenderMusic once the score is read.
// Renders every voice of the score. A looping score comes out exactly
// repeat times its written length and silent at both ends, every pass
// alike, so that played in a loop it has no seam; a score played once
// keeps the copied notes that run past its last bar.
std::vector<float> RenderScore(const Score& score);
