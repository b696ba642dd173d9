// Every text of the game wears a black outline one glyph pixel wide (two
// screen pixels at the game's scale of 2), so the status line and the large
// texts read over anything the world draws behind them. Black, because the
// rose of the heroine's name stands out from nothing darker by the 4.5 to 1
// a text needs.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

// Glyph pixels of outline on each side of the text.
constexpr int TextOutline = 1;
constexpr uint32_t TextOutlineColour = 0xFF000000u;

// The glyphs of text in colour, unsmoothed, with the outline round them: an
// ARGB8888 surface whose pixels are fully clear or fully solid, TextOutline
// pixels wider on every side than the glyphs alone. Drawn with its corner
// TextOutline glyph pixels up and left of the text's point, it leaves the
// glyphs where the point puts them. nullptr when the text cannot be drawn.
SDL_Surface* RenderOutlinedText(TTF_Font* face, const char* text, SDL_Color colour);
