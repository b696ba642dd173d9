// The steps that keep the current stage running around the heroine.
#pragma once

struct PlayerState;

// Stage-start scene, after the heroine's reset: copies the layout into the
// working map and resets the stage's globals.
void StartStage(const PlayerState& p);
// First update of every unpaused play frame: stage clock, music upkeep, quake.
void StageTick(const PlayerState& p);
// Stage start, and last in every play frame, paused or not: the camera
// follows the heroine's x.
void UpdateCamera(double heroineX);
// First drawing step of every play frame: background, cells, dark overlay.
void DrawMap(const PlayerState& p);
// The dark of the unlit stages over the whole screen, as dark as DarkOpacity:
// over the map, and again over the objects, so only the switches drawn
// after it show in the dark.
void DrawDarkOverlay();
