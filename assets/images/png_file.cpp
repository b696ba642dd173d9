// A PNG is a signature and chunks: IHDR (size, 8-bit RGBA), one IDAT of
// zlib-packed rows, each row led by filter byte 0, and IEND.
#include "assets/images/png_file.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Appends value as four bytes, highest first, the order PNG uses for its numbers: 288 goes out as
// 0, 0, 1, 32.
void PutBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value >> 24));
    out.push_back(static_cast<uint8_t>(value >> 16));
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// Appends one whole chunk. type must have at least four characters, since exactly four are copied.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    // The length counts the data alone, so the type and the checksum stay out of it; IEND, with no
    // data, writes 0.
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The checksum runs over type and data but not the length, which is why typeAt is taken after
    // the length is written.
    uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    PutBigEndian(out, static_cast<uint32_t>(crc));
}

} // namespace

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    // A short write makes this false, but the file still has to be closed below.
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // fclose comes first so that it runs even after a failed write. It also flushes the buffer, so
    // an error such as a full disk may show up only here.
    return std::fclose(out) == 0 && written;
}

std::vector<uint8_t> PngBytes(const Picture& picture, const Palette& palette)
{
    std::vector<uint8_t> rgba;
    rgba.reserve(picture.cells.size() * 4);
    for (char cell : picture.cells) {
        int c = cell;
        // A '.' becomes four zero bytes without a look at the palette; other cells index it by
        // character code and are fully opaque.
        bool clear = c == '.';
        rgba.push_back(clear ? 0 : palette.rgb[c][0]);
        rgba.push_back(clear ? 0 : palette.rgb[c][1]);
        rgba.push_back(clear ? 0 : palette.rgb[c][2]);
        rgba.push_back(clear ? 0 : 255);
    }
    return RgbaPngBytes(picture.width, picture.height, rgba);
}

std::vector<uint8_t> RgbaPngBytes(int width, int height, const std::vector<uint8_t>& rgba)
{
    std::vector<uint8_t> rows;
    // The extra byte in each row is the filter byte: 16 by 16 pixels need 16 * (64 + 1) = 1040
    // bytes.
    rows.reserve(static_cast<size_t>(height) * (width * 4 + 1));
    for (int y = 0; y < height; ++y) {
        rows.push_back(0);
        // rgba must hold at least width * height * 4 bytes, as its size is not checked here.
        rows.insert(rows.end(), rgba.begin() + static_cast<size_t>(y) * width * 4,
                    rgba.begin() + static_cast<size_t>(y + 1) * width * 4);
    }
    // compressBound gives the worst case, so the buffer cannot be too small. compress2 then
    // overwrites packedSize with the real size, and the resize cuts off the unused tail.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), 9) != Z_OK) return {};
    packed.resize(packedSize);

    std::vector<uint8_t> header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter, no interlace

    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> file(signature, signature + 8);
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", packed);
    PutChunk(file, "IEND", {});
    return file;
}

bool WritePng(const std::string& path, const Picture& picture, const Palette& palette)
{
    const std::vector<uint8_t> bytes = PngBytes(picture, palette);
    // Empty bytes mean the packing failed; stopping here keeps an empty file from replacing what
    // is at path.
    return !bytes.empty() && WriteBytes(path, bytes);
}

bool WriteRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba)
{
    const std::vector<uint8_t> bytes = RgbaPngBytes(width, height, rgba);
    return !bytes.empty() && WriteBytes(path, bytes);
}
