/*
 * Turns the kit calls recorded for a frame into JSON lines, one call a line, in the order they
 * were recorded. TraceText walks Frame and looks handles up in the kit's tables, so that a line
 * names a file or a font size instead of a number. Frame must still hold the frame wanted: the
 * number passed in is only printed.
 */
#include "tools/sim/report.h"

#include "platform/kit_tables.h"
#include "tools/sim/append_text.h"

void AppendJsonString(std::string& out, const char* text)
{
    out += '"';
    for (const unsigned char* c = (const unsigned char*)text; *c; c++) {
        if (*c == '"' || *c == '\\') AppendText(out, "\\%c", *c);
        else if (*c < 0x20) AppendText(out, "\\u%04x", *c);
        else out += (char)*c;
    }
    out += '"';
}

void WriteJsonString(std::FILE* out, const char* text)
{
    std::string quoted;
    AppendJsonString(quoted, text);
    std::fputs(quoted.c_str(), out);
}

static void AppendImageName(std::string& out, int handle)
{
    // Handles count from 1 and the tables from 0, here and for fonts and sounds below; a handle of
    // 0 would read before the table.
    const ImageEntry& image = Images[handle - 1];
    AppendText(out, "\"image\":");
    AppendJsonString(out, Sheets[image.sheet].path);
    if (image.tile >= 0) AppendText(out, ",\"tile\":%d", image.tile);
}

std::string TraceText(int frame)
{
    std::string out;
    for (int i = 0; i < Frame.count; i++) {
        const KitCall& c = Frame.calls[i];
        AppendText(out, "{\"frame\":%d,", frame);
        switch (c.op) {
        case OpDraw:
            AppendText(out, "\"op\":\"draw\",");
            AppendImageName(out, c.handle);
            AppendText(out, ",\"x\":%.10g,\"y\":%.10g,\"scale\":%.10g,\"mirror\":%d,\"transparent\":%d,\"alpha\":%d",
                       c.x, c.y, c.scale, c.mirror, c.transparent, c.opacity);
            break;
        case OpText:
            // The colour is packed as 0xRRGGBB: 0xFF8000 prints as [255,128,0].
            AppendText(out, "\"op\":\"text\",\"size\":%d,\"x\":%.10g,\"y\":%.10g,\"rgb\":[%u,%u,%u],\"text\":",
                       Fonts[c.handle - 1].size, c.x, c.y, c.colour >> 16 & 255, c.colour >> 8 & 255, c.colour & 255);
            AppendJsonString(out, RecordedText(c));
            break;
        case OpBlend: AppendText(out, "\"op\":\"blend\",\"alpha\":%d", c.opacity); break;
        case OpBlendOff: AppendText(out, "\"op\":\"blendoff\""); break;
        case OpSound:
            AppendText(out, "\"op\":\"sound\",\"sound\":");
            AppendJsonString(out, Sounds[c.handle - 1].path);
            AppendText(out, ",\"type\":%d", c.playType);
            break;
        case OpStop:
            AppendText(out, "\"op\":\"stop\",\"sound\":");
            AppendJsonString(out, Sounds[c.handle - 1].path);
            break;
        case OpDebug:
            AppendText(out, "\"op\":\"debug\",\"text\":");
            AppendJsonString(out, RecordedText(c));
            break;
        }
        out += "}\n";
    }
    return out;
}

void WriteTrace(std::FILE* out, int frame) { std::fputs(TraceText(frame).c_str(), out); }
