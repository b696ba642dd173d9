// The player's own settings, kept in settings.ini beside window.ini: how loud
// the music and the sounds are, how the picture grows, and how much a
// landing shakes the picture, and whether the game time and the ghost of
// a stage's best are shown (both off unless asked for). None of them is part of a run: a replay plays
// and a video sounds the same whatever they say.
//
//     music_volume = 10
//     sound_volume = 7
//     scale = auto
//     shake = reduced
//     timer = on
//     ghost = off
//     game_speed = 70
//     invincible = on
//     infinite_lives = off
//     livesplit = 127.0.0.1:16834
//
// game_speed, invincible and infinite_lives are the assist's switches:
// unlike the others they change the run, so a run takes them when it starts
// (TakeAssistFromSettings) and its recording names them. `livesplit` is
// where LiveSplit Server listens (app/split_timers.h), empty for none, the
// default.
#pragma once

#include <string>

constexpr int MaxVolume = 10;

// How the picture grows in a window or on a screen bigger than it: whole
// pixels when they reach at least twice the size, else filling (Auto); by
// whole pixels only; or filling with its shape kept.
enum ScaleChoice { ScaleChoiceAuto, ScaleChoiceWhole, ScaleChoiceFill, ScaleChoiceCount };
// How far a landing's shake moves the picture: as made, half as far, not at all.
enum ShakeChoice { ShakeFull, ShakeReduced, ShakeOff, ShakeChoiceCount };

struct PlayerSettings {
    int musicVolume = MaxVolume;
    int soundVolume = MaxVolume;
    int scale = ScaleChoiceAuto;
    int shake = ShakeFull;
    bool scaleNamed = false; // the file named a scale (older games kept it in window.ini)
    bool showTimer = false;  // the game time on the status line, and the splits
    bool showGhost = false;  // the ghost of the stage's personal best
    int gameSpeed = 100;     // the assist's speed, 50 to 100 in steps of 10
    bool invincible = false; // the assist's invincibility
    bool infiniteLives = false;
    std::string livesplit{}; // "HOST:PORT" of LiveSplit Server, "" for none
};

// The settings in force; the menus change them.
extern PlayerSettings Settings;
// Where they are kept; "" keeps them for this run only.
extern const char* SettingsFile;
// True when ReadSettings found no file where there is one to keep: the
// game's first start on this machine.
extern bool FirstStart;

// The words settings.ini spells the choices with, by their number.
extern const char* const ScaleWords[ScaleChoiceCount];
extern const char* const ShakeWords[ShakeChoiceCount];
// The choice a word names, -1 for none.
int ScaleChoiceNamed(const std::string& word);

// Reads the text of a settings.ini. A line or a value the game cannot take
// leaves that setting its default, and is said in report as
// "name:LINE: why, ..." so the player finds it in the log.
PlayerSettings ReadSettingsText(const std::string& text, const std::string& name, std::string& report);
// The whole file, as the game writes it.
std::string SettingsText(const PlayerSettings& settings);

// Called at start: SettingsFile into Settings, what was refused said on
// stderr. A missing file gives the defaults and says nothing.
void ReadSettings();
// Puts Settings to work: the levels of the music and the sounds, how the
// picture grows, how far the shake moves the picture.
void ApplySettings();
// How the picture grows for a scale choice, as a PictureScaling.
int PictureScalingOf(int scale);
// The assist's switches in settings into the run being played
// (CurrentRunKind), which a practice under way keeps.
void TakeAssistFromSettings();
// Replaces SettingsFile whole with Settings, making its folder; false, said
// on stderr, when it cannot.
bool WriteSettings();
