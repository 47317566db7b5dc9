/* Benchmark aid, preloaded into a measured process (LD_PRELOAD): fsync and
   fdatasync return at once, so that bench/whole_process.py can show how much
   of a save's time is spent waiting for the disk. Never used outside the
   benchmark. */
int fsync(int fd) {
    (void)fd;
    return 0;
}

int fdatasync(int fd) {
    (void)fd;
    return 0;
}
