/*
 * Reader plug-ins that go wrong on purpose, for the tests of the plug-in
 * host. One source, built once per behaviour (FAULT names it):
 *   crash    GetPicture writes through a null pointer; IsSupported does too
 *            for files ending in ".boom"
 *   hang     GetPicture never returns
 *   garbage  GetPicture answers nonsense chosen by the file's first byte
 *   infohang GetPluginInfo never returns
 *   oldinfo  the information strings name another interface
 * Each takes the files ending in "." FAULT.
 */
#include "kelo/document/formats/plugins/ReaderPlugin.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#define TEXT(x) #x
#define NAME(x) TEXT(x)

static int ends_with(const char* s, const char* end) {
    size_t n = strlen(s), m = strlen(end);
    return n >= m && strcmp(s + n - m, end) == 0;
}

KELO_PLUGIN_EXPORT int GetPluginInfo(int infono, char* buf, int buflen) {
    const char* strings[] = {"00IN", "faulty " NAME(FAULT), "*." NAME(FAULT), NAME(FAULT) " test files"};
    if (strcmp(NAME(FAULT), "infohang") == 0)
        for (;;) pause();
    if (strcmp(NAME(FAULT), "oldinfo") == 0) strings[0] = "00AM";
    if (infono < 0 || infono > 3) return 0;
    snprintf(buf, (size_t)buflen, "%s", strings[infono]);
    return (int)strlen(buf);
}

KELO_PLUGIN_EXPORT int IsSupported(const char* filename, const unsigned char* head, size_t size) {
    (void)head;
    (void)size;
    if (ends_with(filename, ".boom")) *(volatile int*)0 = 1;
    return ends_with(filename, "." NAME(FAULT));
}

/* A 2 × 1 picture of 8 bits (or `bits`, `width`) with a two-entry table. */
static void picture(void** info, void** bits, int depth, int width) {
    KeloBitmapInfoHeader* h = calloc(1, sizeof *h + 2 * sizeof(KeloRgbQuad));
    h->size = sizeof *h;
    h->width = width;
    h->height = 1;
    h->planes = 1;
    h->bitCount = (unsigned short)depth;
    h->clrUsed = 2;
    *info = h;
    *bits = calloc(4, 1);
}

KELO_PLUGIN_EXPORT int GetPicture(const char* buf, long len, unsigned int flag, void** info, void** bits,
                                  KeloProgressCallback progress, long data) {
    FILE* f;
    int first = 0;
    (void)len;
    (void)flag;
    (void)progress;
    (void)data;
    if (strcmp(NAME(FAULT), "crash") == 0) *(volatile int*)0 = 1;
    if (strcmp(NAME(FAULT), "hang") == 0)
        for (;;) pause();
    f = fopen(buf, "rb");
    if (f) {
        first = fgetc(f);
        fclose(f);
    }
    switch (first) {
    case 'n': return 0; /* success, but no blocks */
    case 'e': return 5;
    case 'd': picture(info, bits, 24, 2); return 0;
    case 'w': picture(info, bits, 8, 5000); return 0;
    case 'z': picture(info, bits, 8, 0); return 0;
    case 'p': /* writes over the host's reply */
        if (write(3, "KSP1junkjunkjunk", 16) < 0) return 1;
        picture(info, bits, 8, 2);
        return 0;
    default: picture(info, bits, 8, 2); return 0;
    }
}
