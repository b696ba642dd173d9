// The contact sheets: every tile of every tile sheet at 4x with its number
// under it, and the whole pictures as the game shows them, for looking at.
#pragma once

// Writes path (the tile sheets) and path with "-pictures" before its
// extension (the whole pictures; each background twice side by side, so
// its seam shows). Returns 0 on success.
int WriteContactSheets(const char* path);
