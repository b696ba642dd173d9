#include "tools/sim/report.h"

#include "platform/kit_tables.h"

void WriteJsonString(std::FILE* out, const char* text)
{
    std::fputc('"', out);
    for (const unsigned char* c = (const unsigned char*)text; *c; c++) {
        if (*c == '"' || *c == '\\') std::fprintf(out, "\\%c", *c);
        else if (*c < 0x20) std::fprintf(out, "\\u%04x", *c);
        else std::fputc(*c, out);
    }
    std::fputc('"', out);
}

static void WriteImageName(std::FILE* out, int handle)
{
    const ImageEntry& image = Images[handle - 1];
    std::fprintf(out, "\"image\":");
    WriteJsonString(out, Sheets[image.sheet].path);
    if (image.tile >= 0) std::fprintf(out, ",\"tile\":%d", image.tile);
}

void WriteTrace(std::FILE* out, int frame)
{
    for (int i = 0; i < Frame.count; i++) {
        const KitCall& c = Frame.calls[i];
        std::fprintf(out, "{\"frame\":%d,", frame);
        switch (c.op) {
        case OpDraw:
            std::fprintf(out, "\"op\":\"draw\",");
            WriteImageName(out, c.handle);
            std::fprintf(out, ",\"x\":%.10g,\"y\":%.10g,\"scale\":%.10g,\"mirror\":%d,\"transparent\":%d,\"alpha\":%d",
                         c.x, c.y, c.scale, c.mirror, c.transparent, c.opacity);
            break;
        case OpText:
            std::fprintf(out, "\"op\":\"text\",\"size\":%d,\"x\":%.10g,\"y\":%.10g,\"rgb\":[%u,%u,%u],\"text\":",
                         Fonts[c.handle - 1].size, c.x, c.y, c.colour >> 16 & 255, c.colour >> 8 & 255, c.colour & 255);
            WriteJsonString(out, RecordedText(c));
            break;
        case OpBlend: std::fprintf(out, "\"op\":\"blend\",\"alpha\":%d", c.opacity); break;
        case OpBlendOff: std::fprintf(out, "\"op\":\"blendoff\""); break;
        case OpSound:
            std::fprintf(out, "\"op\":\"sound\",\"sound\":");
            WriteJsonString(out, Sounds[c.handle - 1].path);
            std::fprintf(out, ",\"type\":%d", c.playType);
            break;
        case OpStop:
            std::fprintf(out, "\"op\":\"stop\",\"sound\":");
            WriteJsonString(out, Sounds[c.handle - 1].path);
            break;
        case OpDebug:
            std::fprintf(out, "\"op\":\"debug\",\"text\":");
            WriteJsonString(out, RecordedText(c));
            break;
        }
        std::fprintf(out, "}\n");
    }
}
