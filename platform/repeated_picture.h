// Whether a frame asks for the very picture the frame before it did: the
// same drawing calls (pictures, texts and debug lines) in the same order,
// with the same texts. The painter's picture follows from those calls alone,
// so such a frame's picture is the last one's, pixel for pixel, and a window
// that still holds it need not be painted or sent again: an intro card, a
// paused game or the title between its blinks costs next to nothing. Sounds
// draw nothing and do not count.
#pragma once

// Compares the frame record with the last frame's drawing calls, then keeps
// this frame's for the next comparison.
bool SamePictureAsLast();

// The next frame counts as new, whatever it draws.
void ForgetLastPicture();
