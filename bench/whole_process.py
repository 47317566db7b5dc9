#!/usr/bin/python3
"""Whole-process measurements of the kelo program against plain peers.

Each case starts fresh processes, as a user would run them, and times them
in pairs (ours and the peer alternately, so that both see the same machine
load); it prints medians, the median of the paired ratios and peak memory:

  gif    kelo --batch X.gif --save-as out.kel   against  a C program decoding
         X.gif with giflib's DGifSlurp (peer_gif_slurp); files written by
         Pillow, art and noise at 2000 and 4000 pixels a side.
  kel    kelo --batch X.kel --save-as out.kel (read and write of 4000 x 4000
         x 16 layers)  against  zstd -1 compressing the same raw planes and
         zstd -d decompressing them.
  info   kelo --info of a tiny file.
  start  the windowed editor's start-up: exec to its main window mapped on
         an Xvfb display (peer_map_wait); needs Xvfb.

With --baseline BUILD (may be repeated) every kelo case is also run with BUILD's kelo, paired
the same way, for before/after figures in one run. The gif and kel cases
also run this build's kelo with fsync made a no-op (peer_no_sync preloaded:
"kelo-nosync"), to show how much of a save waits for the disk.

Inputs are made once under BUILD/bench-data (Pillow, python3-pil).
"""
import argparse
import os
import random
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import time

KIB = 1024


PRELOAD = "LD_PRELOAD="


def split_env(argv):
    """A leading "LD_PRELOAD=lib" goes into the environment."""
    env = os.environ
    if argv and argv[0].startswith(PRELOAD):
        env = dict(os.environ, LD_PRELOAD=argv[0][len(PRELOAD):])
        argv = argv[1:]
    return argv, env


def spawn(argv):
    """Runs argv to its end; returns the seconds it took."""
    argv, env = split_env(argv)
    actions = [(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0)]
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, env, file_actions=actions)
    _, status, _ = os.wait4(pid, 0)
    seconds = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed ({os.waitstatus_to_exitcode(status)}): {' '.join(argv)}")
    return seconds


def peak_kib(argv):
    """The peak resident memory of argv, in KiB, as GNU time reports it (a
    process started by this script would count the script's own memory)."""
    argv, env = split_env(argv)
    with tempfile.NamedTemporaryFile("r", prefix="kelo-peak-") as report:
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name] + argv, check=True, env=env,
                       stdout=subprocess.DEVNULL)
        return int(report.read().split()[-1])


def paired(runs, sides, outputs=()):
    """sides: name -> list of argv lists (run one after the other, times
    added). Returns name -> (times, peak KiB); the sides take turns in
    changing order, and one more run of each measures its peak memory.
    The files in `outputs` are removed before every run, outside the time
    (a run then writes a new file rather than replacing the last run's)."""
    def clean():
        for path in outputs:
            if os.path.exists(path):
                os.remove(path)
    times = {name: [] for name in sides}
    names = list(sides)
    for r in range(runs):
        for name in (names if r % 2 == 0 else names[::-1]):
            total = 0.0
            for argv in sides[name]:
                if argv is sides[name][0]:
                    clean()
                total += spawn(argv)
            times[name].append(total)
    peaks = {}
    for name in sides:
        clean()
        peaks[name] = max(peak_kib(argv) for argv in sides[name])
    return {name: (times[name], peaks[name]) for name in sides}


def ratio(a, b):
    """Median of the paired ratios a[i] / b[i]."""
    return statistics.median(x / y for x, y in zip(a, b))


def ms(values):
    return f"{statistics.median(values) * 1e3:9.1f} ms"


# ---- inputs ----------------------------------------------------------------

def palette256(rng):
    return [rng.randrange(256) for _ in range(256 * 3)]


def art_image(side, seed, background=None):
    """Flat pixel-art shapes in 32 colours: bands (or one background index),
    then rectangles and discs whose size follows the side."""
    from PIL import Image, ImageDraw
    rng = random.Random(seed)
    im = Image.new("P", (side, side), 0 if background is None else background)
    draw = ImageDraw.Draw(im)
    if background is None:
        for band in range(16):
            draw.rectangle([0, band * side // 16, side, (band + 1) * side // 16], fill=band)
    for _ in range(400 * (side // 1000) ** 2):
        cx, cy = rng.randrange(side), rng.randrange(side)
        r = max(1, (10 + rng.randrange(90)) * side // 2000)
        box = [cx - r, cy - r, cx + r, cy + r]
        colour = 1 + rng.randrange(31)
        if rng.randrange(2):
            draw.ellipse(box, fill=colour)
        else:
            draw.rectangle(box, fill=colour)
    im.putpalette(palette256(rng))
    return im


def noise_image(side, seed):
    from PIL import Image
    rng = random.Random(seed)
    im = Image.frombytes("P", (side, side), rng.randbytes(side * side))
    im.putpalette(palette256(rng))
    return im


def make_gif(path, kind, side):
    im = art_image(side, 7) if kind == "art" else noise_image(side, 7)
    im.save(path, format="GIF", optimize=False)


def make_planes(kind, side, layers):
    """Raw planes, top layer first."""
    if kind == "noise":
        rng = random.Random(11)
        return [rng.randbytes(side * side) for _ in range(layers)]
    return [art_image(side, 100 + k, background=0).tobytes() for k in range(layers)]


def write_literal_kel(path, planes, side):
    """A native file whose planes are stored as literals only (the program
    rewrites it in its own compressed form)."""
    with open(path, "wb") as f:
        f.write(b"KELO" + bytes(6))
        f.write(struct.pack("<iiHB", side, side, len(planes), 0))
        f.write(bytes(range(256)) * 3)
        for k, plane in enumerate(planes):
            name = f"layer{k:03d}".encode()
            f.write(name + bytes(80 - len(name)) + b"\x01")
            f.write(struct.pack("<I", 0))
            f.write(struct.pack("<I", len(plane)))
            f.write(plane)


def prepare(data, kelo):
    os.makedirs(data, exist_ok=True)
    made = {}
    for kind in ("art", "noise"):
        for side in (2000, 4000):
            path = os.path.join(data, f"{kind}_{side}.gif")
            if not os.path.exists(path):
                print(f"making {path}", flush=True)
                make_gif(path + ".tmp", kind, side)
                os.replace(path + ".tmp", path)
            made[("gif", kind, side)] = path
        raw = os.path.join(data, f"{kind}_4000x16.raw")
        kel = os.path.join(data, f"{kind}_4000x16.kel")
        if not (os.path.exists(raw) and os.path.exists(kel)):
            print(f"making {raw} and {kel}", flush=True)
            planes = make_planes(kind, 4000, 16)
            with open(raw + ".tmp", "wb") as f:
                for p in planes:
                    f.write(p)
            literal = os.path.join(data, "literal.kel")
            write_literal_kel(literal, planes, 4000)
            spawn([kelo, "--batch", literal, "--save-as", kel])
            os.remove(literal)
            os.replace(raw + ".tmp", raw)
        made[("raw", kind)] = raw
        made[("kel", kind)] = kel
    tiny = os.path.join(data, "tiny.kel")
    if not os.path.exists(tiny):
        write_literal_kel(tiny, [bytes(16 * 16)], 16)
    made["tiny"] = tiny
    return made


# ---- the editor's window start-up ------------------------------------------

def start_xvfb():
    for number in range(90, 120):
        if os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
            continue
        proc = subprocess.Popen(["Xvfb", f":{number}", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                return proc, f":{number}"
            if proc.poll() is not None:
                break
            time.sleep(0.05)
        proc.kill()
    return None, None


def startup_times(programs, runs, map_wait):
    """programs: name -> kelo path. Seconds from exec to the first mapped
    window, on an Xvfb display of this script's own (started again should it
    go away)."""
    home = tempfile.mkdtemp(prefix="kelo-start-")
    results = {name: [] for name in programs}
    proc, display = None, None
    try:
        names = list(programs)
        for r in range(runs + 1):
            for name in (names if r % 2 == 0 else names[::-1]):
                for attempt in range(3):
                    if proc is None or proc.poll() is not None:
                        proc, display = start_xvfb()
                        if not proc:
                            print("start: no Xvfb display, skipped")
                            return None
                    env = dict(os.environ, DISPLAY=display, HOME=home,
                               XDG_CONFIG_HOME=os.path.join(home, ".config"), QT_QPA_PLATFORM="xcb")
                    out = subprocess.run([map_wait, programs[name]], env=env, capture_output=True, text=True,
                                         timeout=60)
                    if out.returncode == 0:
                        break
                else:
                    sys.exit(f"start: {programs[name]} mapped no window: {out.stderr.strip()}")
                if r > 0:  # the first round warms the file cache
                    results[name].append(float(out.stdout) / 1e3)
    finally:
        if proc:
            proc.send_signal(signal.SIGTERM)
            proc.wait()
        shutil.rmtree(home, ignore_errors=True)
    return results


# ---- main ------------------------------------------------------------------

def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build", help="build folder (default: build)")
    parser.add_argument("--baseline", action="append", default=[],
                        help="another build folder whose kelo is measured alongside (may be repeated)")
    parser.add_argument("--runs", type=int, default=5, help="paired runs per case (default 5)")
    parser.add_argument("--cases", default="gif,kel,info,start", help="comma-separated cases")
    args = parser.parse_args()

    kelo = os.path.abspath(os.path.join(args.build, "kelo", "kelo"))
    slurp = os.path.abspath(os.path.join(args.build, "bench", "peer_gif_slurp"))
    no_sync = os.path.abspath(os.path.join(args.build, "bench", "libpeer_no_sync.so"))
    map_wait = os.path.abspath(os.path.join(args.build, "bench", "peer_map_wait"))
    zstd = shutil.which("zstd")
    cases = set(args.cases.split(","))
    data = os.path.join(args.build, "bench-data")
    made = prepare(data, kelo)
    out = tempfile.mkdtemp(prefix="kelo-bench-")
    ours = {"kelo": kelo}
    for k, folder in enumerate(args.baseline):
        name = "baseline" if len(args.baseline) == 1 else f"baseline{k + 1}"
        ours[name] = os.path.abspath(os.path.join(folder, "kelo", "kelo"))
        print(f"{name}: {ours[name]}")
    # The savers: ours, and this build without its waits for the disk.
    savers = dict(ours)
    if os.path.exists(no_sync):
        savers["kelo-nosync"] = kelo

    def save_argv(name, program, source):
        argv = [program, "--batch", source, "--save-as", os.path.join(out, name + ".kel")]
        return ([PRELOAD + no_sync] if name == "kelo-nosync" else []) + argv

    try:
        tiny_peak = {}
        if "info" in cases or "gif" in cases:
            res = paired(args.runs, {n: [[p, "--info", made["tiny"]]] for n, p in ours.items()})
            for n in ours:
                tiny_peak[n] = res[n][1]
            if "info" in cases:
                print("\n== kelo --info of a tiny file")
                for n in ours:
                    print(f"  {n:9s} {ms(res[n][0])}   peak {res[n][1] / KIB:6.1f} MiB")
                for n in ours:
                    if n != "kelo":
                        print(f"  {n} / kelo: {ratio(res[n][0], res['kelo'][0]):.2f}x")

        if "gif" in cases:
            print("\n== GIF (Pillow) to .kel: kelo --batch X.gif --save-as out.kel  vs  giflib DGifSlurp")
            for kind in ("art", "noise"):
                for side in (2000, 4000):
                    gif = made[("gif", kind, side)]
                    sides = {n: [save_argv(n, p, gif)] for n, p in savers.items()}
                    sides["giflib"] = [[slurp, gif]]
                    res = paired(args.runs, sides, [os.path.join(out, n + ".kel") for n in savers])
                    pixels = side * side
                    print(f"  {kind} {side}x{side} ({os.path.getsize(gif) / 2**20:.1f} MiB file):")
                    for n in list(savers) + ["giflib"]:
                        line = f"    {n:11s} {ms(res[n][0])}   peak {res[n][1] / KIB:7.1f} MiB"
                        if n in savers:
                            extra = (res[n][1] - tiny_peak[n if n in ours else "kelo"]) * KIB - pixels
                            line += f"   {extra / pixels:5.2f} B/px above the plane"
                            line += f"   giflib / {n}: {ratio(res['giflib'][0], res[n][0]):.2f}x"
                        print(line)

        if "kel" in cases:
            if not zstd:
                print("\n== .kel: zstd not installed, skipped")
            else:
                print("\n== .kel 4000x4000x16 read + write: kelo --batch X.kel --save-as out.kel"
                      "  vs  zstd -1 and zstd -d on the raw planes")
                for kind in ("art", "noise"):
                    raw, kel = made[("raw", kind)], made[("kel", kind)]
                    zst, back = os.path.join(out, "planes.zst"), os.path.join(out, "planes.raw")
                    sides = {n: [save_argv(n, p, kel)] for n, p in savers.items()}
                    sides["zstd"] = [[zstd, "-1", "-q", "-f", raw, "-o", zst], [zstd, "-d", "-q", "-f", zst, "-o", back]]
                    res = paired(args.runs, sides, [os.path.join(out, n + ".kel") for n in savers] + [zst, back])
                    print(f"  {kind} ({os.path.getsize(kel) / 2**20:.1f} MiB .kel, "
                          f"{os.path.getsize(zst) / 2**20:.1f} MiB .zst):")
                    for n in list(savers) + ["zstd"]:
                        line = f"    {n:11s} {ms(res[n][0])}   peak {res[n][1] / KIB:7.1f} MiB"
                        if n in savers:
                            line += f"   zstd / {n}: {ratio(res['zstd'][0], res[n][0]):.2f}x"
                        print(line)

        if "start" in cases:
            if not os.path.exists(map_wait) or not shutil.which("Xvfb"):
                print("\n== start: peer_map_wait or Xvfb missing, skipped")
            else:
                res = startup_times(ours, args.runs, map_wait)
                if res:
                    print("\n== editor window start-up: exec to the main window mapped (Xvfb)")
                    for n in ours:
                        print(f"  {n:11s} {ms(res[n])}")
                    names = list(ours)
                    for i, a in enumerate(names):
                        for b in names[i + 1:]:
                            print(f"  {b} / {a}: {ratio(res[b], res[a]):.2f}x")
    finally:
        shutil.rmtree(out, ignore_errors=True)


if __name__ == "__main__":
    main()
