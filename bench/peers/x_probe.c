/* Measures, on a running X server, what a user feels of an editor:
 *   x_probe start NAME-PREFIX PROGRAM [ARG...]
 *       runs PROGRAM and prints, from just before exec, the milliseconds to the MapNotify of
 *       the first top-level window whose name starts with NAME-PREFIX (also inside a window
 *       manager's frame) and to the first look at that window that shows more than one
 *       colour, then the program's resident memory in kB X_PROBE_SETTLE_MS (500) later and
 *       its CPU time in ms from exec to its end (start-up and that idle wait); then it ends
 *       the program. With X_PROBE_SHOT=FILE the screen at the first painted look is written
 *       to FILE (as by shot) while the program is held stopped;
 *   x_probe drag X Y STEPS [clicked]
 *       presses the left button at screen point (X, Y) and moves right 3 pixels at a time
 *       through XTest, STEPS times; after each motion it polls the screen (XGetImage of the
 *       strip between the previous and the new pointer position, 5 rows high) until a pixel
 *       there changed, and prints the milliseconds from the motion to the changed pixels;
 *       with "clicked" the button is released at once and the pointer moves free, as a line
 *       tool that follows the pointer after a click wants it, and a right click ends it;
 *   x_probe where NAME-PREFIX
 *       prints the screen position and the size of that window (inside a frame or not);
 *   x_probe shot FILE
 *       writes the whole screen as a binary PPM.
 * Not part of the build: bench/peers/peer_compare.sh compiles and runs it. */
#define _DEFAULT_SOURCE
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

/* From libXtst; declared here so that no development package is needed. */
extern int XTestFakeMotionEvent(Display*, int screen, int x, int y, unsigned long delay);
extern int XTestFakeButtonEvent(Display*, unsigned int button, Bool is_press, unsigned long delay);

static void nap_us(long us) {
    struct timespec t = {us / 1000000, (us % 1000000) * 1000};
    nanosleep(&t, NULL);
}

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int has_prefix(Display* d, Window w, const char* prefix) {
    char* name = NULL;
    int found = 0;
    if (XFetchName(d, w, &name) && name != NULL) {
        found = strncmp(name, prefix, strlen(prefix)) == 0;
        XFree(name);
    }
    return found;
}

/* Windows may vanish between an event and the request about them: such errors are ignored. */
static int ignore_errors(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

/* The whole of the window shows more than one colour: the program has drawn into it (a plain
 * background alone is one colour). */
static int painted(Display* d, Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) {
        return 0;
    }
    XImage* image = XGetImage(d, w, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes,
                              ZPixmap);
    if (image == NULL) {
        return 0;
    }
    int found = 0;
    const unsigned long first = XGetPixel(image, 0, 0);
    for (int y = 0; y < a.height && !found; y += 2) {
        for (int x = 0; x < a.width; x += 2) {
            if (XGetPixel(image, x, y) != first) {
                found = 1;
                break;
            }
        }
    }
    XDestroyImage(image);
    return found;
}

/* The program's resident memory (kB). */
static long rss_kb(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    long kb = -1;
    char line[256];
    while (f != NULL && fgets(line, sizeof line, f) != NULL) {
        if (sscanf(line, "VmRSS: %ld", &kb) == 1) {
            break;
        }
    }
    if (f != NULL) {
        fclose(f);
    }
    return kb;
}

static int shot(Display* d, const char* file);

/* The viewable window named NAME-PREFIX... among the root's children and their children (a
 * window manager's frames hold the client windows); None when there is none. */
static Window named_window(Display* d, Window parent, const char* prefix, int depth) {
    Window root_return, parent_return, *children = NULL;
    unsigned int n = 0;
    Window found = None;
    if (!XQueryTree(d, parent, &root_return, &parent_return, &children, &n)) {
        return None;
    }
    for (unsigned int i = n; i-- > 0 && found == None;) { /* the topmost first */
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) {
            continue;
        }
        if (has_prefix(d, children[i], prefix)) {
            found = children[i];
        } else if (depth > 0) {
            found = named_window(d, children[i], prefix, depth - 1);
        }
    }
    if (children != NULL) {
        XFree(children);
    }
    return found;
}

/* Prints "X Y WIDTH HEIGHT" of the named client window, X and Y on the screen. */
static int where(Display* d, const char* prefix) {
    XSetErrorHandler(ignore_errors);
    const Window w = named_window(d, DefaultRootWindow(d), prefix, 2);
    XWindowAttributes a;
    int x = 0, y = 0;
    Window child;
    if (w == None || !XGetWindowAttributes(d, w, &a) ||
        !XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child)) {
        fprintf(stderr, "no window named %s...\n", prefix);
        return 1;
    }
    printf("%d %d %d %d\n", x, y, a.width, a.height);
    return 0;
}

/* Under a window manager the top-level window is reparented into a frame, and the MapNotify
 * that reaches the root goes to the frame. So every window made on the root is watched itself
 * (StructureNotify) from its CreateNotify on, and a reparented one from its ReparentNotify on;
 * the time taken is the MapNotify of the named client window, with or without a frame. */
static int start(Display* d, int argc, char** argv) {
    (void)argc;
    const char* prefix = argv[2];
    const char* settle = getenv("X_PROBE_SETTLE_MS");
    const double settle_ms = settle != NULL ? atof(settle) : 500.0;
    Window root = DefaultRootWindow(d);
    XSetErrorHandler(ignore_errors);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, True);
    const double t0 = now_ms();
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    double mapped = -1;
    double shown = -1;
    Window window = None;
    while (shown < 0 && now_ms() - t0 < 10000) {
        while (mapped < 0 && XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == CreateNotify && e.xcreatewindow.parent == root) {
                XSelectInput(d, e.xcreatewindow.window, StructureNotifyMask);
            } else if (e.type == ReparentNotify && e.xreparent.event == root) {
                XSelectInput(d, e.xreparent.window, StructureNotifyMask);
                XWindowAttributes a;
                /* Mapped already before the selection took: take it now. */
                if (XGetWindowAttributes(d, e.xreparent.window, &a) &&
                    a.map_state != IsUnmapped && has_prefix(d, e.xreparent.window, prefix)) {
                    mapped = now_ms() - t0;
                    window = e.xreparent.window;
                }
            } else if (e.type == MapNotify && e.xmap.window == e.xmap.event &&
                       has_prefix(d, e.xmap.window, prefix)) {
                mapped = now_ms() - t0;
                window = e.xmap.window;
            }
        }
        if (mapped >= 0 && painted(d, window)) {
            shown = now_ms() - t0;
            const char* file = getenv("X_PROBE_SHOT");
            if (file != NULL) {
                /* The screen as it is at this moment, the program held meanwhile. */
                kill(child, SIGSTOP);
                shot(d, file);
                kill(child, SIGCONT);
            }
            break;
        }
        int status;
        if (waitpid(child, &status, WNOHANG) == child) {
            child = -1;
            break;
        }
        nap_us(mapped < 0 ? 50 : 200);
    }
    long rss = -1;
    double cpu = -1;
    if (shown >= 0) {
        nap_us((long)(settle_ms * 1000));
        rss = rss_kb(child);
    }
    if (child > 0) {
        /* The CPU time of all its threads from exec to the end: the start-up and the idle
         * settling time after it. */
        kill(child, SIGTERM);
        struct rusage use;
        if (wait4(child, NULL, 0, &use) == child) {
            cpu = (double)(use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e3 +
                  (double)(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e3;
        }
    }
    if (shown < 0) {
        fprintf(stderr, "no window named %s... %s\n", prefix, mapped < 0 ? "mapped" : "painted");
        return 1;
    }
    printf("%.3f %.3f %ld %.0f\n", mapped, shown, rss, cpu);
    return 0;
}

static XImage* strip(Display* d, int x, int y, int w) {
    return XGetImage(d, DefaultRootWindow(d), x, y - 2, (unsigned)w, 5, AllPlanes, ZPixmap);
}

static int same(XImage* a, XImage* b) {
    return memcmp(a->data, b->data, (size_t)a->bytes_per_line * (size_t)a->height) == 0;
}

static int drag(Display* d, int x, int y, int steps, int clicked) {
    const int screen = DefaultScreen(d);
    XTestFakeMotionEvent(d, screen, x, y, 0);
    XSync(d, False);
    nap_us(50000);
    XTestFakeButtonEvent(d, 1, True, 0);
    if (clicked) {
        XTestFakeButtonEvent(d, 1, False, 0);
    }
    XSync(d, False);
    nap_us(50000);
    for (int i = 1; i <= steps; ++i) {
        const int from = x + 3 * (i - 1);
        XImage* before = strip(d, from, y, 4);
        const double t0 = now_ms();
        XTestFakeMotionEvent(d, screen, from + 3, y, 0);
        XFlush(d);
        double seen = -1;
        while (seen < 0 && now_ms() - t0 < 1000) {
            XImage* after = strip(d, from, y, 4);
            if (!same(before, after)) {
                seen = now_ms() - t0;
            }
            XDestroyImage(after);
        }
        XDestroyImage(before);
        if (seen < 0) {
            fprintf(stderr, "step %d: nothing changed\n", i);
        } else {
            printf("%.4f\n", seen);
        }
        nap_us(10000);  /* the program is idle again before the next step */
    }
    if (clicked) {
        /* A right click ends a line that follows the pointer after a click. */
        XTestFakeButtonEvent(d, 3, True, 0);
        XTestFakeButtonEvent(d, 3, False, 0);
    } else {
        XTestFakeButtonEvent(d, 1, False, 0);
    }
    XSync(d, False);
    return 0;
}

static int shot(Display* d, const char* file) {
    const int screen = DefaultScreen(d);
    const int w = DisplayWidth(d, screen);
    const int h = DisplayHeight(d, screen);
    XImage* image = XGetImage(d, DefaultRootWindow(d), 0, 0, (unsigned)w, (unsigned)h, AllPlanes,
                              ZPixmap);
    FILE* out = fopen(file, "wb");
    if (image == NULL || out == NULL) {
        return 1;
    }
    fprintf(out, "P6\n%d %d\n255\n", w, h);
    for (int yy = 0; yy < h; ++yy) {
        for (int xx = 0; xx < w; ++xx) {
            const unsigned long p = XGetPixel(image, xx, yy);
            const unsigned char rgb[3] = {(unsigned char)(p >> 16), (unsigned char)(p >> 8),
                                          (unsigned char)p};
            fwrite(rgb, 1, 3, out);
        }
    }
    fclose(out);
    XDestroyImage(image);
    return 0;
}

int main(int argc, char** argv) {
    Display* d = XOpenDisplay(NULL);
    if (d == NULL) {
        fprintf(stderr, "no X display\n");
        return 2;
    }
    if (argc >= 4 && strcmp(argv[1], "start") == 0) {
        return start(d, argc, argv);
    }
    if ((argc == 5 || (argc == 6 && strcmp(argv[5], "clicked") == 0)) &&
        strcmp(argv[1], "drag") == 0) {
        return drag(d, atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), argc == 6);
    }
    if (argc == 3 && strcmp(argv[1], "where") == 0) {
        return where(d, argv[2]);
    }
    if (argc == 3 && strcmp(argv[1], "shot") == 0) {
        return shot(d, argv[2]);
    }
    fprintf(stderr, "usage: x_probe start PREFIX PROGRAM [ARG...] | drag X Y STEPS [clicked] | where PREFIX | "
                    "shot FILE\n");
    return 2;
}
