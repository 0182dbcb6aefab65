/*
 * Opens a second connection to the server that holds SDL's window and keeps one XImage whose
 * pixels lie in a System V shared memory segment attached by both sides. The caller sets the size
 * with prepare(), draws through row() and names the changed areas to send(), which queues the
 * copies and flushes without waiting. settle() waits for the server when pixels already sent are
 * about to be wiped. Without the X11 headers open() returns null.
 */
#include "host/window/x11_shm_window.h"

#if SKALVENTOR_HAVE_X11

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>

namespace skv {

namespace {

bool attachFailed = false;
// Xlib's default handler ends the process on a protocol error; this one only leaves a note for
// makeImage() to read after its XSync.
int noteAttachFailure(Display*, XErrorEvent*) {
    attachFailed = true;
    return 0;
}

}  // namespace

struct X11ShmWindow::Connection {
    Display* display = nullptr;
    Window window = 0;
    GC gc = nullptr;
    Visual* visual = nullptr;
    int depth = 0;
    XShmSegmentInfo segment{};
    XImage* image = nullptr;
    bool attached = false;
    bool sent = false;  // frames went out since the server was last waited for

    // The image and the GC need the connection, so it closes last. Each step copes with a
    // half-built object, since open() may give up after any of its own steps.
    ~Connection() {
        releaseImage();
        if (gc) XFreeGC(display, gc);
        if (display) XCloseDisplay(display);
    }

    void releaseImage() {
        if (!image) return;
        if (attached) {
            XShmDetach(display, &segment);
            // Makes the server finish the copies queued earlier and the detach itself before the
            // memory is unmapped here.
            XSync(display, False);
        }
        image->data = nullptr;  // the segment's, not the XImage's to free
        XDestroyImage(image);
        shmdt(segment.shmaddr);
        image = nullptr;
        attached = false;
    }

    // The old image goes first, so after a failure there is none: width() and height() give 0 and
    // send() does nothing until a later call succeeds.
    bool makeImage(int width, int height) {
        releaseImage();
        image = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &segment,
                                static_cast<unsigned>(width), static_cast<unsigned>(height));
        if (!image) return false;
        // row() hands out 32-bit words, so a pixel must take four bytes in this machine's own byte
        // order. Any other layout gets the id -1 and leaves by the same path as a failed shmget().
        // A 640 x 480 image has 2560 bytes a line and asks for 1,228,800 bytes.
        const int nativeOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
        segment.shmid = image->bits_per_pixel == 32 && image->byte_order == nativeOrder
                            ? shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * height, IPC_CREAT | 0600)
                            : -1;
        segment.shmaddr = segment.shmid < 0 ? reinterpret_cast<char*>(-1)
                                            : static_cast<char*>(shmat(segment.shmid, nullptr, 0));
        if (segment.shmaddr == reinterpret_cast<char*>(-1)) {
            // A segment that could not be mapped must still be removed by hand, as System V memory
            // outlives the process.
            if (segment.shmid >= 0) shmctl(segment.shmid, IPC_RMID, nullptr);
            image->data = nullptr;
            XDestroyImage(image);
            image = nullptr;
            return false;
        }
        image->data = segment.shmaddr;
        segment.readOnly = False;
        // A server on another machine cannot attach; it says so only as an error.
        XSync(display, False);
        // The sync above has brought in the errors of this connection's earlier requests, so they
        // cannot be taken for a failed attach. XShmAttach only queues its request; the second sync
        // fetches the answer while the handler, which is process-wide, is still in place.
        attachFailed = false;
        auto* previous = XSetErrorHandler(noteAttachFailure);
        XShmAttach(display, &segment);
        XSync(display, False);
        XSetErrorHandler(previous);
        attached = !attachFailed;
        shmctl(segment.shmid, IPC_RMID, nullptr);  // goes when both sides have let go
        // With attached false this skips the detach and only unmaps and frees.
        if (!attached) releaseImage();
        return attached;
    }

};

std::unique_ptr<X11ShmWindow> X11ShmWindow::open(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    auto x = std::make_unique<Connection>();
    // The display name comes from SDL's connection, so both reach the same server, where the
    // window's id holds for either.
    x->display = XOpenDisplay(DisplayString(info.info.x11.display));
    if (!x->display || !XShmQueryExtension(x->display)) return nullptr;
    x->window = info.info.x11.window;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x->display, x->window, &attributes)) return nullptr;
    const Visual* visual = attributes.visual;
    // SDL gives its windows a DirectColor visual where there is one, with a straight ramp.
    const bool direct = visual->c_class == TrueColor || visual->c_class == DirectColor;
    if (attributes.depth != 24 || !direct || visual->red_mask != 0xFF0000 ||
        visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF)
        return nullptr;
    x->visual = attributes.visual;
    x->depth = attributes.depth;
    x->gc = XCreateGC(x->display, x->window, 0, nullptr);
    if (!x->gc || !x->makeImage(std::max(attributes.width, 1), std::max(attributes.height, 1))) return nullptr;
    return std::unique_ptr<X11ShmWindow>(new X11ShmWindow(std::move(x)));
}

X11ShmWindow::X11ShmWindow(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}
X11ShmWindow::~X11ShmWindow() = default;

bool X11ShmWindow::prepare(int width, int height) {
    if (x_->image && x_->image->width == width && x_->image->height == height) return true;
    // makeImage() syncs while it drops the old image, so no sent frame is left to wait for.
    x_->sent = false;
    return x_->makeImage(width, height);
}

void X11ShmWindow::settle() {
    if (!x_->sent) return;
    XSync(x_->display, False);
    x_->sent = false;
}

int X11ShmWindow::width() const { return x_->image ? x_->image->width : 0; }
int X11ShmWindow::height() const { return x_->image ? x_->image->height : 0; }

// The step is in bytes, with the product formed in ptrdiff_t so that it cannot overflow an int.
// There must be an image, and y must lie in 0 ... height() - 1.
std::uint32_t* X11ShmWindow::row(int y) {
    return reinterpret_cast<std::uint32_t*>(x_->image->data + static_cast<std::ptrdiff_t>(y) * x_->image->bytes_per_line);
}

void X11ShmWindow::send(const PixelRect* areas, int count) {
    if (!x_->image) return;
    for (int i = 0; i < count; ++i) {
        const PixelRect& area = areas[i];
        if (area.w <= 0 || area.h <= 0) continue;
        // The final False asks for no completion event; nothing here reads events from this
        // connection.
        XShmPutImage(x_->display, x_->window, x_->gc, x_->image, area.x, area.y, area.x, area.y,
                     static_cast<unsigned>(area.w), static_cast<unsigned>(area.h), False);
        x_->sent = true;
    }
    XFlush(x_->display);
}

}  // namespace skv

#else  // built without the X11 development files: SDL presents on its own

namespace skv {

struct X11ShmWindow::Connection {};
std::unique_ptr<X11ShmWindow> X11ShmWindow::open(SDL_Window*) { return nullptr; }
X11ShmWindow::X11ShmWindow(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}
X11ShmWindow::~X11ShmWindow() = default;
bool X11ShmWindow::prepare(int, int) { return false; }
void X11ShmWindow::settle() {}
int X11ShmWindow::width() const { return 0; }
int X11ShmWindow::height() const { return 0; }
std::uint32_t* X11ShmWindow::row(int) { return nullptr; }
void X11ShmWindow::send(const PixelRect*, int) {}

}  // namespace skv

#endif
