// koble-pipsa-assets GAME_DIR: writes GAME_DIR/image/*.png and
// GAME_DIR/sound/*.wav, with GAME_DIR/Sound naming the same folder.
// koble-pipsa-assets --check SOURCE.txt: reports the faults of one picture source.
// koble-pipsa-assets --contact-sheet PATH: draws every sheet for looking at.
// koble-pipsa-assets --icons DIR: draws the desktop icons into DIR/NxN/apps.
// koble-pipsa-assets --voices SCORE.txt PREFIX: each voice of a piece alone, for measuring.
// koble-pipsa-assets --windows-icon FILE.ico: the same icons in one file.
#include "assets/images/contact_sheet.h"
#include "assets/images/write_icons.h"
#include "assets/images/write_images.h"
#include "assets/sound/write_sounds.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--check") == 0) return CheckPictureSource(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--contact-sheet") == 0) return WriteContactSheets(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--icons") == 0) return WriteIcons(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "--voices") == 0) return WriteVoices(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "--windows-icon") == 0) return WriteWindowsIcon(argv[2]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: koble-pipsa-assets GAME_DIR\n"
                             "       koble-pipsa-assets --check PICTURE_SOURCE.txt\n"
                             "       koble-pipsa-assets --contact-sheet PATH.png\n"
                             "       koble-pipsa-assets --icons DIR\n"
                             "       koble-pipsa-assets --voices SCORE.txt PREFIX\n"
                             "       koble-pipsa-assets --windows-icon FILE.ico\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path game = argv[1];
    std::error_code err;
    fs::create_directories(game / "image", err);
    fs::create_directories(game / "sound", err);
    // The game names the sound folder both ways; one folder answers to both.
    if (!fs::exists(game / "Sound", err)) fs::create_directory_symlink("sound", game / "Sound", err);
    if (err) {
        std::fprintf(stderr, "koble-pipsa-assets: cannot prepare %s: %s\n", argv[1], err.message().c_str());
        return 1;
    }
    if (WriteImages((game / "image").c_str()) != 0) return 1;
    if (WriteSounds((game / "sound").c_str()) != 0) return 1;
    return 0;
}
