/* Benchmark peer: decodes every frame of a GIF file with giflib's DGifSlurp,
   as a plain C program would, and exits. Used by bench/whole_process.py to
   time whole processes against kelo --batch. */
#include <gif_lib.h>
#include <stdio.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: gif_slurp FILE.gif\n");
        return 2;
    }
    int error = 0;
    GifFileType* gif = DGifOpenFileName(argv[1], &error);
    if (!gif) {
        fprintf(stderr, "gif_slurp: %s\n", GifErrorString(error));
        return 1;
    }
    const int ok = DGifSlurp(gif) == GIF_OK;
    long pixels = 0;
    for (int i = 0; ok && i < gif->ImageCount; ++i)
        pixels += (long)gif->SavedImages[i].ImageDesc.Width * gif->SavedImages[i].ImageDesc.Height;
    if (!ok) fprintf(stderr, "gif_slurp: %s\n", GifErrorString(gif->Error));
    DGifCloseFile(gif, &error);
    return ok && pixels > 0 ? 0 : 1;
}
