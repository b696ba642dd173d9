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

// What the server holds for one window: the picture in shared memory, a
// copy of it in the server (a pixmap), and both seen through RENDER.
struct ServerPicture {
    SDL_Window* window;
    Display* display;
    ::Window target;
    XShmSegmentInfo shared;
    XImage* image;
    Pixmap copy;
    GC draw;
    Picture from, to;
    int grownBy; // the whole multiple the copy is seen grown by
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
// top byte down, as the window's own visual has to be.
bool PaintedLayout(const XImage* image)
{
    return image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
           image->blue_mask == 0xFF && image->byte_order == LSBFirst;
}

void Release(ServerPicture& s)
{
    if (s.to) XRenderFreePicture(s.display, s.to);
    if (s.from) XRenderFreePicture(s.display, s.from);
    if (s.draw) XFreeGC(s.display, s.draw);
    if (s.copy) XFreePixmap(s.display, s.copy);
    if (s.image) {
        if (s.shared.shmaddr) {
            XShmDetach(s.display, &s.shared);
            XSync(s.display, False);
            shmdt(s.shared.shmaddr);
        }
        s.image->data = nullptr;
        XDestroyImage(s.image);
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
    s.image = XShmCreateImage(s.display, attributes.visual, attributes.depth, ZPixmap, nullptr, &s.shared, ScreenWidth,
                              ScreenHeight);
    if (!s.image || !PaintedLayout(s.image)) return false;
    s.shared.shmid = shmget(IPC_PRIVATE, (size_t)s.image->bytes_per_line * ScreenHeight, IPC_CREAT | 0600);
    if (s.shared.shmid < 0) return false;
    void* memory = shmat(s.shared.shmid, nullptr, 0);
    // Marked for removal at once: it goes when the game and the server let
    // go of it, even if the game never gets to say so.
    shmctl(s.shared.shmid, IPC_RMID, nullptr);
    if (memory == (void*)-1) return false;
    s.shared.shmaddr = s.image->data = (char*)memory;
    s.shared.readOnly = True;

    XSync(s.display, False);
    Failed = false;
    int (*before)(Display*, XErrorEvent*) = XSetErrorHandler(NoteFailure);
    XShmAttach(s.display, &s.shared);
    s.copy = XCreatePixmap(s.display, s.target, ScreenWidth, ScreenHeight, attributes.depth);
    s.draw = XCreateGC(s.display, s.copy, 0, nullptr);
    s.from = XRenderCreatePicture(s.display, s.copy, format, 0, nullptr);
    s.to = XRenderCreatePicture(s.display, s.target, format, 0, nullptr);
    XRenderSetPictureFilter(s.display, s.from, FilterNearest, nullptr, 0);
    XSync(s.display, False);
    XSetErrorHandler(before);
    if (Failed) s.shared.shmaddr = nullptr; // never attached: nothing to detach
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

uint32_t* ServerPictureRow(int y) { return (uint32_t*)(Server.image->data + (size_t)y * Server.image->bytes_per_line); }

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
    XShmPutImage(Server.display, Server.copy, Server.draw, Server.image, 0, first, 0, first, ScreenWidth, count, False);
    XRenderComposite(Server.display, PictOpSrc, Server.from, None, Server.to, 0, first * k, 0, 0, area.x,
                     area.y + first * k, area.w, count * k);
}

// The server has taken the shared picture once it has answered: only then
// may the next frame be painted into it.
void ServerFinishFrame() { XSync(Server.display, False); }

void CloseServerPicture()
{
    if (Server.display) Release(Server);
    Refused = false;
}

#else

bool ServerGrowsPicture(SDL_Window*) { return false; }
uint32_t* ServerPictureRow(int) { return nullptr; }
void ServerClearAround(const PictureArea&, int, int) {}
void ServerShowRows(const PictureArea&, int, int) {}
void ServerFinishFrame() {}
void CloseServerPicture() {}

#endif
