/* Measures, on a running X server, what a user feels of an editor:
 *   x_probe start NAME-PREFIX PROGRAM [ARG...]
 *       runs PROGRAM and prints the milliseconds from just before exec to the MapNotify of
 *       the first top-level window whose name starts with NAME-PREFIX, then ends the program;
 *   x_probe drag X Y STEPS
 *       presses the left button at screen point (X, Y) and moves right 3 pixels at a time
 *       through XTest, STEPS times; after each motion it polls the screen (XGetImage of the
 *       strip between the previous and the new pointer position, 5 rows high) until a pixel
 *       there changed, and prints the milliseconds from the motion to the changed pixels;
 *   x_probe shot FILE
 *       writes the whole screen as a binary PPM.
 * Not part of the build: bench/peers/peer_compare.sh compiles and runs it. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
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

static int start(Display* d, int argc, char** argv) {
    const char* prefix = argv[2];
    Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, True);
    const double t0 = now_ms();
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    double mapped = -1;
    while (mapped < 0 && now_ms() - t0 < 10000) {
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify && has_prefix(d, e.xmap.window, prefix)) {
                mapped = now_ms() - t0;
                break;
            }
        }
        if (mapped < 0) {
            int status;
            if (waitpid(child, &status, WNOHANG) == child) {
                break;
            }
            nap_us(50);
        }
    }
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    if (mapped < 0) {
        fprintf(stderr, "no window named %s...\n", prefix);
        return 1;
    }
    printf("%.3f\n", mapped);
    return 0;
}

static XImage* strip(Display* d, int x, int y, int w) {
    return XGetImage(d, DefaultRootWindow(d), x, y - 2, (unsigned)w, 5, AllPlanes, ZPixmap);
}

static int same(XImage* a, XImage* b) {
    return memcmp(a->data, b->data, (size_t)a->bytes_per_line * (size_t)a->height) == 0;
}

static int drag(Display* d, int x, int y, int steps) {
    const int screen = DefaultScreen(d);
    XTestFakeMotionEvent(d, screen, x, y, 0);
    XSync(d, False);
    nap_us(50000);
    XTestFakeButtonEvent(d, 1, True, 0);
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
    XTestFakeButtonEvent(d, 1, False, 0);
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
    if (argc == 5 && strcmp(argv[1], "drag") == 0) {
        return drag(d, atoi(argv[2]), atoi(argv[3]), atoi(argv[4]));
    }
    if (argc == 3 && strcmp(argv[1], "shot") == 0) {
        return shot(d, argv[2]);
    }
    fprintf(stderr, "usage: x_probe start PREFIX PROGRAM [ARG...] | drag X Y STEPS | shot FILE\n");
    return 2;
}
