// The picture half of koble-pipsa-assets: assets/palette.txt and one source
// per PNG, assets/images/<name>.txt, become image/<name>.png.
#include "assets/images/write_images.h"

#include "assets/images/picture_catalogue.h"
#include "assets/images/png_file.h"

#include <cstdio>

namespace {

// Reads and parses the palette, which must be done before any picture, since ParsePicture takes it
// as input. Both failures are reported here, so callers just pass on the result.
bool ReadPalette(const std::string& sourceDir, Palette& palette)
{
    std::string path = sourceDir + "/palette.txt", text, error;
    if (!ReadTextFile(path, text)) {
        std::fprintf(stderr, "%s: cannot read\n", path.c_str());
        return false;
    }
    if (!ParsePalette(text, path, palette, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    return true;
}

} // namespace

// Appends to names and pictures in catalogue order without clearing them first. After a failure
// they still hold the pictures read so far.
int ReadPictureSources(const char* sourceDir, Palette& palette, std::vector<std::string>& names,
                       std::vector<Picture>& pictures)
{
    if (!ReadPalette(sourceDir, palette)) return 1;
    for (const PictureEntry& entry : PictureCatalogue) {
        std::string path = std::string(sourceDir) + "/images/" + entry.name + ".txt", text, error;
        if (!ReadTextFile(path, text)) {
            std::fprintf(stderr, "%s: missing, image/%s.png is not drawn\n", path.c_str(), entry.name);
            // A missing source is not a failure: the loop goes on and the result can still be 0,
            // so a caller that needs a certain picture must look for its name.
            continue;
        }
        Picture picture;
        if (!ParsePicture(text, path, palette, picture, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        if (picture.width != entry.width || picture.height != entry.height) {
            std::fprintf(stderr, "%s:1: the game needs image %d %d\n", path.c_str(), entry.width, entry.height);
            return 1;
        }
        // The tile size comes from the catalogue, not from the source text.
        picture.tileWidth = entry.tileWidth;
        picture.tileHeight = entry.tileHeight;
        // Both lists grow together, and only once every check has passed, so names[i] belongs to
        // pictures[i].
        names.push_back(entry.name);
        pictures.push_back(std::move(picture));
    }
    return 0;
}

int WriteImages(const char* imageDir)
{
    Palette palette;
    std::vector<std::string> names;
    std::vector<Picture> pictures;
    // All sources are read before the first PNG is written, so a faulty one leaves the image
    // folder untouched. A failed write further down leaves the earlier PNGs in place.
    if (ReadPictureSources(ASSET_SOURCE_DIR, palette, names, pictures) != 0) return 1;
    for (size_t i = 0; i < pictures.size(); ++i) {
        std::string path = std::string(imageDir) + "/" + names[i] + ".png";
        if (!WritePng(path, pictures[i], palette)) {
            std::fprintf(stderr, "%s: cannot write\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

// Checks the source against the palette only; the catalogue's size is not compared here, so
// ReadPictureSources can still refuse a picture that passes.
int CheckPictureSource(const char* sourcePath)
{
    Palette palette;
    if (!ReadPalette(ASSET_SOURCE_DIR, palette)) return 1;
    std::string text, error;
    if (!ReadTextFile(sourcePath, text)) {
        std::fprintf(stderr, "%s: cannot read\n", sourcePath);
        return 1;
    }
    Picture picture;
    if (!ParsePicture(text, sourcePath, palette, picture, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
