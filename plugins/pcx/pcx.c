/*
 * An example reader plug-in of the kelo editor: PCX pictures of 256 colours
 * (ZSoft PCX version 5, one plane of 8 bits, run-length encoded, with the
 * 256-colour palette at the end of the file).
 *
 * It shows the whole interface of kelo/document/formats/plugins/ReaderPlugin.h:
 * the information strings, the check of a file's first bytes, and a picture
 * returned as a bitmap information block and bottom-up rows, both from malloc().
 */
#include "kelo/document/formats/plugins/ReaderPlugin.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { HEADER_BYTES = 128, PALETTE_BYTES = 769, MAX_SIDE = 4000 };

static const char* const info_strings[] = {
    "00IN",
    "PCX reader for kelo 1.0",
    "*.pcx",
    "PCX形式 (256色)",
};

KELO_PLUGIN_EXPORT int GetPluginInfo(int infono, char* buf, int buflen) {
    if (infono < 0 || infono >= (int)(sizeof info_strings / sizeof info_strings[0]) || buflen <= 0) return 0;
    strncpy(buf, info_strings[infono], (size_t)buflen);
    buf[buflen - 1] = '\0';
    return (int)strlen(buf);
}

static unsigned get16(const unsigned char* p) { return (unsigned)p[0] | ((unsigned)p[1] << 8); }

/* A 256-colour PCX header: maker 10, run-length encoding, 8 bits, one plane. */
static int is_pcx256(const unsigned char* h, size_t size) {
    return size >= HEADER_BYTES && h[0] == 10 && h[2] == 1 && h[3] == 8 && h[65] == 1 && get16(h + 8) >= get16(h + 4) &&
           get16(h + 10) >= get16(h + 6) && get16(h + 66) > get16(h + 8) - get16(h + 4);
}

KELO_PLUGIN_EXPORT int IsSupported(const char* filename, const unsigned char* head, size_t size) {
    (void)filename;
    return is_pcx256(head, size);
}

/* The file from `offset` to its end. */
static unsigned char* read_file(const char* path, long offset, size_t* size) {
    FILE* f = fopen(path, "rb");
    unsigned char* data = NULL;
    long end;
    if (!f) return NULL;
    if (fseek(f, 0, SEEK_END) == 0 && (end = ftell(f)) > offset && fseek(f, offset, SEEK_SET) == 0) {
        *size = (size_t)(end - offset);
        data = malloc(*size);
        if (data && fread(data, 1, *size, f) != *size) {
            free(data);
            data = NULL;
        }
    }
    fclose(f);
    return data;
}

KELO_PLUGIN_EXPORT int GetPicture(const char* buf, long len, unsigned int flag, void** info, void** bits,
                                  KeloProgressCallback progress, long data) {
    size_t size = 0, at = HEADER_BYTES;
    unsigned char* file;
    unsigned char* row;
    const unsigned char* palette;
    unsigned width, height, line, stride, x, y, i;
    KeloBitmapInfoHeader* header;
    KeloRgbQuad* table;
    unsigned char* pixels;
    (void)progress;
    (void)data;
    if ((flag & 7) != 0) return KELO_PLUGIN_ERROR_FORMAT; /* only files are read */
    file = read_file(buf, len, &size);
    if (!file) return KELO_PLUGIN_ERROR_READ;
    if (!is_pcx256(file, size) || size < HEADER_BYTES + PALETTE_BYTES || file[size - PALETTE_BYTES] != 12) {
        free(file);
        return KELO_PLUGIN_ERROR_FORMAT;
    }
    width = get16(file + 8) - get16(file + 4) + 1;
    height = get16(file + 10) - get16(file + 6) + 1;
    line = get16(file + 66);
    if (width > MAX_SIDE || height > MAX_SIDE) {
        free(file);
        return KELO_PLUGIN_ERROR_FORMAT;
    }
    stride = (width + 3) / 4 * 4;
    header = calloc(1, sizeof *header + 256 * sizeof *table);
    pixels = calloc((size_t)stride * height, 1);
    row = malloc(line);
    if (!header || !pixels || !row) {
        free(header);
        free(pixels);
        free(row);
        free(file);
        return KELO_PLUGIN_ERROR_MEMORY;
    }
    /* Rows top to bottom, each `line` bytes once decoded; stored bottom-up. */
    for (y = 0; y < height; ++y) {
        for (x = 0; x < line;) {
            unsigned count = 1, value;
            if (at >= size - PALETTE_BYTES) break;
            value = file[at++];
            if (value >= 0xC0) {
                count = value & 0x3F;
                if (at >= size - PALETTE_BYTES) break;
                value = file[at++];
            }
            for (; count > 0 && x < line; --count) row[x++] = (unsigned char)value;
        }
        if (x < line) {
            free(header);
            free(pixels);
            free(row);
            free(file);
            return KELO_PLUGIN_ERROR_BROKEN;
        }
        memcpy(pixels + (size_t)(height - 1 - y) * stride, row, width);
    }
    header->size = sizeof *header;
    header->width = (int32_t)width;
    header->height = (int32_t)height;
    header->planes = 1;
    header->bitCount = 8;
    header->sizeImage = stride * height;
    table = (KeloRgbQuad*)(header + 1);
    palette = file + size - PALETTE_BYTES + 1;
    for (i = 0; i < 256; ++i) {
        table[i].red = palette[3 * i];
        table[i].green = palette[3 * i + 1];
        table[i].blue = palette[3 * i + 2];
    }
    free(row);
    free(file);
    *info = header;
    *bits = pixels;
    return KELO_PLUGIN_OK;
}
