// SPDX-License-Identifier: GPL-2.0-or-later
// The screen as the X server holds it: key-to-pixels latency by XTEST, and the times a region changes.
//
//   zambrelo_xprobe latency NAME KEYS COUNT GAP_MS X0 Y0 X1 Y1
//   zambrelo_xprobe watch NAME SECONDS X0 Y0 X1 Y1
//   zambrelo_xprobe paced NAME KEYS COUNT GAP_MS SECONDS X0 Y0 X1 Y1
//
// NAME is the window's title; X0 Y0 X1 Y1 a rectangle of the 320x200
// screen, found in the window as the game places its 4:3 picture. latency
// sends each key of KEYS in turn (their X key names, comma-separated)
// COUNT times, GAP_MS apart, and prints "latency-ms V" from the moment the
// key was sent to the moment the rectangle changed (more than a blink:
// at least 100 window pixels). watch prints "change-ns T" (CLOCK_MONOTONIC)
// each time the rectangle changes, for SECONDS. paced sends the keys COUNT
// times, each GAP_MS after the first was due (not after the last was
// seen), printing "key-ns T" as each goes, and meanwhile prints
// "change-ns T" each time more than a blink of the rectangle changes, for
// SECONDS from the first key. Each waits up to 10 s for the window to show.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

// The window may go while it is read: the run is over then, not an error.
bool window_gone = false;
int on_x_error(Display*, XErrorEvent*) {
    window_gone = true;
    return 0;
}

int64_t now_ns() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

Window find_window(Display* d, Window w, const char* name) {
    char* title = nullptr;
    if (XFetchName(d, w, &title) && title) {
        bool same = std::strcmp(title, name) == 0;
        XFree(title);
        if (same) return w;
    }
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < n && !found; ++i) found = find_window(d, children[i], name);
    if (children) XFree(children);
    return found;
}

struct region {
    int x, y, w, h;
};

// The rectangle of the 320x200 screen in the window, as the game fits its
// picture: the largest 4:3 rectangle, centred.
region window_region(Display* d, Window w, int x0, int y0, int x1, int y1) {
    XWindowAttributes a;
    XGetWindowAttributes(d, w, &a);
    int pw = a.width, ph = a.height;
    if (static_cast<int64_t>(pw) * 3 > static_cast<int64_t>(ph) * 4)
        pw = ph * 4 / 3;
    else
        ph = pw * 3 / 4;
    int ox = (a.width - pw) / 2, oy = (a.height - ph) / 2;
    region r;
    r.x = ox + x0 * pw / 320;
    r.y = oy + y0 * ph / 200;
    r.w = (x1 + 1) * pw / 320 - x0 * pw / 320;
    r.h = (y1 + 1) * ph / 200 - y0 * ph / 200;
    return r;
}

std::vector<uint32_t> grab(Display* d, Window w, const region& r) {
    std::vector<uint32_t> px(static_cast<size_t>(r.w) * r.h);
    XImage* image = XGetImage(d, w, r.x, r.y, r.w, r.h, AllPlanes, ZPixmap);
    if (!image) {
        window_gone = true;
        return px;
    }
    if (image->bits_per_pixel == 32) {
        for (int y = 0; y < r.h; ++y)
            std::memcpy(px.data() + static_cast<size_t>(y) * r.w,
                        image->data + static_cast<size_t>(y) * image->bytes_per_line, sizeof(uint32_t) * r.w);
    } else {
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) px[static_cast<size_t>(y) * r.w + x] = XGetPixel(image, x, y);
    }
    XDestroyImage(image);
    return px;
}

int differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
}

int usage() {
    std::fprintf(stderr,
                 "usage: zambrelo_xprobe latency NAME KEYS COUNT GAP_MS X0 Y0 X1 Y1\n"
                 "       zambrelo_xprobe watch NAME SECONDS X0 Y0 X1 Y1\n"
                 "       zambrelo_xprobe paced NAME KEYS COUNT GAP_MS SECONDS X0 Y0 X1 Y1\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    std::string mode = argv[1];
    if (!(mode == "latency" && argc == 10) && !(mode == "watch" && argc == 8) &&
        !(mode == "paced" && argc == 11))
        return usage();
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "zambrelo_xprobe: no display\n");
        return 1;
    }
    XSetErrorHandler(on_x_error);
    // The window is named before it is mapped, and reading an unmapped
    // window fails as a window gone would: it is taken once it shows.
    Window w = 0;
    for (int64_t give_up = now_ns() + 10000000000LL; !w && now_ns() < give_up;) {
        w = find_window(d, DefaultRootWindow(d), argv[2]);
        XWindowAttributes a;
        if (w && !(XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable)) w = 0;
        window_gone = false;
        if (!w) {
            timespec t = {0, 20000000};
            nanosleep(&t, nullptr);
        }
    }
    if (!w) {
        std::fprintf(stderr, "zambrelo_xprobe: no window named %s\n", argv[2]);
        return 1;
    }
    int rect[4];
    int first = mode == "latency" ? 6 : mode == "paced" ? 7 : 4;
    for (int i = 0; i < 4; ++i) rect[i] = std::atoi(argv[first + i]);
    region r = window_region(d, w, rect[0], rect[1], rect[2], rect[3]);

    if (mode == "watch") {
        int64_t end = now_ns() + static_cast<int64_t>(std::atof(argv[3]) * 1e9);
        std::vector<uint32_t> last = grab(d, w, r);
        while (now_ns() < end && !window_gone) {
            std::vector<uint32_t> seen = grab(d, w, r);
            if (window_gone) break;
            if (differing(seen, last) > 0) {
                std::printf("change-ns %lld\n", static_cast<long long>(now_ns()));
                std::fflush(stdout);
                last = seen;
            }
        }
        return 0;
    }

    int event, error, major, minor;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "zambrelo_xprobe: the server has no XTEST\n");
        return 1;
    }
    std::vector<KeyCode> keys;
    std::string list = argv[3];
    for (size_t at = 0; at <= list.size();) {
        size_t comma = list.find(',', at);
        std::string name = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        KeySym sym = XStringToKeysym(name.c_str());
        if (sym == NoSymbol || !XKeysymToKeycode(d, sym)) {
            std::fprintf(stderr, "zambrelo_xprobe: no key %s\n", name.c_str());
            return 2;
        }
        keys.push_back(XKeysymToKeycode(d, sym));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    int count = std::atoi(argv[4]);
    int64_t gap_ns = static_cast<int64_t>(std::atoi(argv[5])) * 1000000;
    constexpr int answer_pixels = 100;  // a blink changes fewer
    if (mode == "paced") {
        const int64_t start = now_ns();
        const int64_t end = start + static_cast<int64_t>(std::atof(argv[6]) * 1e9);
        std::vector<uint32_t> last = grab(d, w, r);
        int sent = 0;
        while (now_ns() < end && !window_gone) {
            if (sent < count && now_ns() >= start + sent * gap_ns) {
                KeyCode k = keys[static_cast<size_t>(sent) % keys.size()];
                XTestFakeKeyEvent(d, k, True, CurrentTime);
                XTestFakeKeyEvent(d, k, False, CurrentTime);
                XFlush(d);
                std::printf("key-ns %lld\n", static_cast<long long>(now_ns()));
                ++sent;
            }
            std::vector<uint32_t> seen = grab(d, w, r);
            if (window_gone) break;
            if (differing(seen, last) >= answer_pixels) {
                std::printf("change-ns %lld\n", static_cast<long long>(now_ns()));
                last = seen;
            }
        }
        std::fflush(stdout);
        XCloseDisplay(d);
        return 0;
    }
    constexpr int64_t give_up_ns = 1000000000;
    for (int i = 0; i < count; ++i) {
        std::vector<uint32_t> before = grab(d, w, r);
        KeyCode k = keys[static_cast<size_t>(i) % keys.size()];
        int64_t sent = now_ns();
        XTestFakeKeyEvent(d, k, True, CurrentTime);
        XTestFakeKeyEvent(d, k, False, CurrentTime);
        XFlush(d);
        for (;;) {
            std::vector<uint32_t> seen = grab(d, w, r);
            int64_t at = now_ns();
            if (differing(seen, before) >= answer_pixels) {
                std::printf("latency-ms %.3f\n", static_cast<double>(at - sent) / 1e6);
                break;
            }
            if (at - sent > give_up_ns) {
                std::printf("latency-missed\n");
                break;
            }
        }
        std::fflush(stdout);
        int64_t until = sent + gap_ns;
        while (now_ns() < until) {
            timespec t = {0, 1000000};
            nanosleep(&t, nullptr);
        }
    }
    XCloseDisplay(d);
    return 0;
}
