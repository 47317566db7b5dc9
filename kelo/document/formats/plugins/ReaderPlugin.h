/*
 * The reader plug-in interface of the kelo editor ("00IN").
 *
 * A reader plug-in is a shared object ("*.so") in the plug-in folder (the
 * option m_SpiDir; empty: the folder of the kelo program; a relative folder
 * is taken from the program's folder). It brings in picture formats the
 * editor does not read itself. It exports three functions with C linkage:
 *
 *   GetPluginInfo   describes the plug-in and its file types;
 *   IsSupported     says whether it can read a file, from its first bytes;
 *   GetPicture      decodes the file into a bitmap of 1, 4 or 8 bits per pixel.
 *
 * The editor calls every function in a separate process of its own
 * (kelo-spi-host), one process per call: a plug-in that crashes, hangs or
 * returns nonsense costs that process only, and the editor says so
 * ("原因不明のエラーが発生しました。…").
 *
 * Memory returned by GetPicture is allocated with malloc(); the editor frees it
 * with free(). All integers are in the machine's byte order (little-endian
 * on the machines the editor runs on); structures have no padding.
 *
 * This header is plain C; a plug-in needs nothing else of the editor. Build:
 *   cc -shared -fPIC -o myformat.so myformat.c -I<kelo source folder>
 */
#ifndef KELO_READER_PLUGIN_H
#define KELO_READER_PLUGIN_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Information string 0 starts with these four characters. */
#define KELO_PLUGIN_INTERFACE "00IN"

/* How much of the file IsSupported is shown at most. */
#define KELO_PLUGIN_HEAD_BYTES 2048

/* The result codes of GetPicture: 0 success, anything else a failure the
 * editor shows as "画像読み込みに失敗しました：Spi error %d". */
#define KELO_PLUGIN_OK 0
#define KELO_PLUGIN_ERROR_FORMAT 2  /* not a file of this plug-in's formats */
#define KELO_PLUGIN_ERROR_BROKEN 3  /* the data is damaged */
#define KELO_PLUGIN_ERROR_MEMORY 4  /* memory could not be had */
#define KELO_PLUGIN_ERROR_READ 6    /* the file could not be read */

/* The three entry points must be exported; with -fvisibility=hidden, mark
 * their definitions with this. */
#define KELO_PLUGIN_EXPORT __attribute__((visibility("default")))

/* The header at the start of the information block of GetPicture: the
 * Windows bitmap information header, 40 bytes. */
typedef struct KeloBitmapInfoHeader {
    uint32_t size;          /* 40 (the colour table follows after `size` bytes) */
    int32_t width;          /* 1 … 4000 */
    int32_t height;         /* 1 … 4000: rows bottom-up; negative: rows top-down */
    uint16_t planes;        /* 1 */
    uint16_t bitCount;      /* 1, 4 or 8 */
    uint32_t compression;   /* 0 */
    uint32_t sizeImage;     /* may be 0 */
    int32_t xPelsPerMeter;  /* may be 0 */
    int32_t yPelsPerMeter;  /* may be 0 */
    uint32_t clrUsed;       /* entries of the colour table; 0: 1 << bitCount */
    uint32_t clrImportant;  /* ignored */
} KeloBitmapInfoHeader;

/* One colour table entry. */
typedef struct KeloRgbQuad {
    uint8_t blue, green, red, reserved;
} KeloRgbQuad;

/* Reports progress; a non-zero return asks the plug-in to stop. The editor
 * passes no callback (NULL): plug-ins must accept that. */
typedef int (*KeloProgressCallback)(int done, int total, long data);

/*
 * Information string `infono` into `buf` (at most `buflen` bytes with the
 * terminating NUL); returns the string's length, 0 when there is no such
 * string. The editor asks for 0, 1, 2, … with a 128-byte buffer (buflen 127)
 * until 0 is returned, and keeps the plug-in when there are at least four:
 *   0  the interface: "00IN" (a version may follow, "00IN" is compared)
 *   1  the plug-in's name and version
 *   2  a file pattern, "*.pcx" (several: "*.pcx;*.dcx")
 *   3  the description of that type, "PCX形式"
 *   4, 5 …  further pattern and description pairs
 */
KELO_PLUGIN_EXPORT int GetPluginInfo(int infono, char* buf, int buflen);

/*
 * Non-zero when the plug-in reads the file. `head` holds the first `size`
 * bytes of the file from the place its data would start (at most
 * KELO_PLUGIN_HEAD_BYTES). The editor asks first from the start of the file,
 * then from byte 128 (for files carrying a 128-byte header before their data).
 */
KELO_PLUGIN_EXPORT int IsSupported(const char* filename, const unsigned char* head, size_t size);

/*
 * Decodes the picture. The editor calls it with `buf` the file name, `len`
 * the byte at which the data starts (0 or 128), `flag` 0 (read from the
 * file), no callback and `data` 0. On success it returns KELO_PLUGIN_OK and
 * sets
 *   *info  a block from malloc(): a KeloBitmapInfoHeader, then the colour
 *          table (clrUsed or 1 << bitCount KeloRgbQuad entries);
 *   *bits  a block from malloc(): the rows, each padded to 4 bytes, bottom-up
 *          (top-down for a negative height); 1-bit and 4-bit rows hold the
 *          leftmost pixel in the highest bits.
 */
KELO_PLUGIN_EXPORT int GetPicture(const char* buf, long len, unsigned int flag, void** info, void** bits,
                                  KeloProgressCallback progress, long data);

#ifdef __cplusplus
}
#endif

#endif /* KELO_READER_PLUGIN_H */
