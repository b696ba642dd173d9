// Which score becomes which music file of the sound folder.
#pragma once

// One row pairs a source with its result; both are bare file names, without a folder.
struct MusicPiece {
    const char* score; // in assets/sound/music
    const char* file;  // in the sound folder
};

// The two literals are joined at compile time, so SOUND_SOURCE_DIR must be a string literal. The
// result has no slash at its end.
constexpr const char* MusicSourceDir = SOUND_SOURCE_DIR "/music";

// The array takes its size from its rows, so a range loop picks up a new row without a count to
// update.
constexpr MusicPiece MusicPieces[] = {
    {"title.txt", "ME045-151031-clear13-wav.wav"},
    {"sunny_road.txt", "BGM159-131031-honjitsumouchoutennnari-wav.wav"},
    {"gather_round.txt", "BGM095-100811-minnnaatsumare-wav.wav"},
    {"circuit_town.txt", "BGM131-110921-dennnouyakuba-wav.wav"},
    {"summoner.txt", "BGM123-110921-wakuseinodekaimushi-wav-nointro.wav"},
    {"cave_lamps.txt", "BGM087-100610-mirebafushiginoishizaiku-wav.wav"},
    {"rolling_stones.txt", "BGM124-110921-tamashiinopistol-wav-nointro.wav"},
    {"infiltration.txt", "BGM146-130206-tekichihesennyuuseyo-wav.wav"},
    {"finale.txt", "ME033-110921-clear08-wav.wav"},
    {"dusk_flight.txt", "BGM040-070623-yamiwotobe-wav.wav"},
    {"boss_rampage.txt", "BGM148-130206-abarerukaizouikimono-wav.wav"},
    {"stage_clear.txt", "clearJingle.wav"},
    {"boss_clear.txt", "ME026-110124-clear06-wav.wav"},
    {"miss.txt", "missJingle.wav"},
    {"game_over.txt", "GameOverJingle.wav"},
};
