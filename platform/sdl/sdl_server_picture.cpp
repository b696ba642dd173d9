// The X server grows the picture. Grown here, a picture four times as wide
// and high is sixteen times the pixels to write and to send every frame
// (14.7 MB at 3840 by 2160); handed over at 512 by 448 through memory the
// server shares, the server grows it by whole pixels itself (the RENDER
// extension, nearest neighbour) and the game writes and sends a sixteenth.
// Where the server cannot (another display system, a display on another
// machine, no RENDER), nothing here is used and the picture is grown by the
// processor as before.
#include "platform/kit_tables.h"
#include "platform/sdl/sdl_parts.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#endif

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// One picture in memory the game and the server share.
struct SharedImage {
    XShmSegmentInfo shared;
    XImage* image;
};

// What the server holds for one window: two pictures in shared memory, a
// copy of the last one it was given in the server (a pixmap), and both seen
// through RENDER. Each frame is painted into one shared picture while the
// other still holds the last frame's, so the rows that changed are found by
// comparing the two, with no copy made.
struct ServerPicture {
    SDL_Window* window;
    Display* display;
    ::Window target;
    SharedImage pictures[2];
    int painting; // the picture this frame is painted into
    Pixmap copy;
    GC draw;
    Picture from, to;
    int grownBy;   // the whole multiple the copy is seen grown by
    bool attached; // the server took both pictures' memory
};

ServerPicture Server;
bool Refused; // the server could not, for this window: not asked again

bool Failed;
int NoteFailure(Display*, XErrorEvent*)
{
    Failed = true;
    return 0;
}

// The picture's layout as painted: 32 bits, red, green and blue from the
// top byte down, as the window's own visual has to be, rows end to end.
bool PaintedLayout(const XImage* image)
{
    return image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
           image->blue_mask == 0xFF && image->byte_order == LSBFirst && image->bytes_per_line == ScreenWidth * 4;
}

// The picture and its memory, not yet known to the server.
bool MakeShared(Display* display, const XWindowAttributes& attributes, SharedImage& p)
{
    p.image = XShmCreateImage(display, attributes.visual, attributes.depth, ZPixmap, nullptr, &p.shared, ScreenWidth,
                              ScreenHeight);
    if (!p.image || !PaintedLayout(p.image)) return false;
    p.shared.shmid = shmget(IPC_PRIVATE, (size_t)p.image->bytes_per_line * ScreenHeight, IPC_CREAT | 0600);
    if (p.shared.shmid < 0) return false;
    void* memory = shmat(p.shared.shmid, nullptr, 0);
    // Marked for removal at once: it goes when the game and the server let
    // go of it, even if the game never gets to say so.
    shmctl(p.shared.shmid, IPC_RMID, nullptr);
    if (memory == (void*)-1) return false;
    p.shared.shmaddr = p.image->data = (char*)memory;
    p.shared.readOnly = True;
    return true;
}

void Release(ServerPicture& s)
{
    if (s.to) XRenderFreePicture(s.display, s.to);
    if (s.from) XRenderFreePicture(s.display, s.from);
    if (s.draw) XFreeGC(s.display, s.draw);
    if (s.copy) XFreePixmap(s.display, s.copy);
    for (SharedImage& p : s.pictures) {
        if (!p.image) continue;
        if (s.attached) {
            XShmDetach(s.display, &p.shared);
            XSync(s.display, False);
        }
        if (p.shared.shmaddr) shmdt(p.shared.shmaddr);
        p.image->data = nullptr;
        XDestroyImage(p.image);
    }
    s = {};
}

// Everything the server needs, made and checked in one go; the server
// reports a refusal only later, so it is asked to catch up before the
// answer is trusted.
bool Open(ServerPicture& s, SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    s.window = window;
    s.display = info.info.x11.display;
    s.target = info.info.x11.window;
    int event = 0, error = 0;
    if (!XShmQueryExtension(s.display) || !XRenderQueryExtension(s.display, &event, &error)) return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(s.display, s.target, &attributes)) return false;
    XRenderPictFormat* format = XRenderFindVisualFormat(s.display, attributes.visual);
    if (!format) return false;
    for (SharedImage& p : s.pictures)
        if (!MakeShared(s.display, attributes, p)) return false;

    XSync(s.display, False);
    Failed = false;
    int (*before)(Display*, XErrorEvent*) = XSetErrorHandler(NoteFailure);
    for (SharedImage& p : s.pictures) XShmAttach(s.display, &p.shared);
    s.copy = XCreatePixmap(s.display, s.target, ScreenWidth, ScreenHeight, attributes.depth);
    s.draw = XCreateGC(s.display, s.copy, 0, nullptr);
    s.from = XRenderCreatePicture(s.display, s.copy, format, 0, nullptr);
    s.to = XRenderCreatePicture(s.display, s.target, format, 0, nullptr);
    XRenderSetPictureFilter(s.display, s.from, FilterNearest, nullptr, 0);
    XSync(s.display, False);
    XSetErrorHandler(before);
    // Memory the server refused is never detached: asking would be refused
    // too. Memory made but never handed over (a set-up step that failed
    // before) is let go of here alone.
    s.attached = !Failed;
    return !Failed;
}

// The copy seen k times as wide and high: the window's pixel (x, y) shows
// the copy's (x / k, y / k). Written as a scale alone (a bottom row of 0 0 1),
// the one shape the server has a quick path for; 1/k in the server's fixed
// point is off by at most 2^-17, which over a screen's 8192 pixels moves a
// sample by under 1/16 of a pixel: never across a pixel's edge, whose nearest
// sample point is 1/(2k) away.
void GrowBy(ServerPicture& s, int k)
{
    if (s.grownBy == k) return;
    const XFixed shrink = XDoubleToFixed(1.0 / k);
    XTransform t = {{{shrink, 0, 0}, {0, shrink, 0}, {0, 0, XDoubleToFixed(1)}}};
    XRenderSetPictureTransform(s.display, s.from, &t);
    s.grownBy = k;
}

uint32_t* RowOf(const SharedImage& p, int y)
{
    return (uint32_t*)(p.image->data + (size_t)y * p.image->bytes_per_line);
}

} // namespace

bool ServerGrowsPicture(SDL_Window* window)
{
    if (Server.window == window) return true;
    if (Refused) return false;
    Release(Server);
    if (Open(Server, window)) return true;
    Release(Server);
    Refused = true;
    return false;
}

uint32_t* ServerPictureRow(int y) { return RowOf(Server.pictures[Server.painting], y); }
const uint32_t* ServerShownRow(int y) { return RowOf(Server.pictures[1 - Server.painting], y); }
const void* ServerPictureMemory() { return Server.pictures[0].image->data; }

void ServerClearAround(const PictureArea& area, int width, int height)
{
    const XRenderColor black{0, 0, 0, 0xFFFF};
    const XRectangle bands[4] = {
        {0, 0, (unsigned short)width, (unsigned short)area.y},
        {0, (short)(area.y + area.h), (unsigned short)width, (unsigned short)(height - area.y - area.h)},
        {0, (short)area.y, (unsigned short)area.x, (unsigned short)area.h},
        {(short)(area.x + area.w), (short)area.y, (unsigned short)(width - area.x - area.w), (unsigned short)area.h}};
    XRenderFillRectangles(Server.display, PictOpSrc, Server.to, &black, bands, 4);
}

void ServerShowRows(const PictureArea& area, int first, int count)
{
    const int k = area.whole;
    GrowBy(Server, k);
    XShmPutImage(Server.display, Server.copy, Server.draw, Server.pictures[Server.painting].image, 0, first, 0, first,
                 ScreenWidth, count, False);
    XRenderComposite(Server.display, PictOpSrc, Server.from, None, Server.to, 0, first * k, 0, 0, area.x,
                     area.y + first * k, area.w, count * k);
}

// The server has taken this frame's picture once it has answered: only then
// may the other be painted into, and this one kept as the last shown.
void ServerFinishFrame()
{
    XSync(Server.display, False);
    Server.painting = 1 - Server.painting;
}

void CloseServerPicture()
{
    if (Server.display) Release(Server);
    Refused = false;
}

#else

bool ServerGrowsPicture(SDL_Window*) { return false; }
uint32_t* ServerPictureRow(int) { return nullptr; }
const uint32_t* ServerShownRow(int) { return nullptr; }
const void* ServerPictureMemory() { return nullptr; }
void ServerClearAround(const PictureArea&, int, int) {}
void ServerShowRows(const PictureArea&, int, int) {}
void ServerFinishFrame() {}
void CloseServerPicture() {}

#endif
