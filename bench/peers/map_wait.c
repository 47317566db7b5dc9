/* Benchmark peer: runs a program on the X display in $DISPLAY and prints the
   milliseconds from its start to the first top-level window it maps, then
   ends it. Used by bench/whole_process.py for the editor's window start-up. */
#include <xcb/xcb.h>

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: map_wait PROGRAM [ARGS...]\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "map_wait: no X display\n");
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    const double start = now_ms();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    int found = 0;
    double at = 0;
    while (!found) {
        xcb_generic_event_t* e = xcb_wait_for_event(c);
        if (!e) {
            fprintf(stderr, "map_wait: the X connection ended\n");
            break;
        }
        if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const xcb_map_notify_event_t* m = (const xcb_map_notify_event_t*)e;
            if (!m->override_redirect) {
                at = now_ms() - start;
                found = 1;
            }
        }
        free(e);
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    xcb_disconnect(c);
    if (!found) return 1;
    printf("%.2f\n", at);
    return 0;
}
