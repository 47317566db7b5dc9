#!/usr/bin/env python3
"""Makes the editor's application icon: a 16 x 16 pixel-art palette (nine
swatches, the middle one chosen) in the colours of the toolbar icons
(scripts/make-icons.py), written as PNG files enlarged by whole pixels for
the sizes desktops ask for, and as an SVG of the same pixels.

    scripts/make-app-icon.py     writes kelo/shell/gui/icons/kelo-<size>.png and kelo.svg

The files are kept in the repository, so building needs no Python.
"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("icons", os.path.join(HERE, "make-icons.py"))
icons = importlib.util.module_from_spec(spec)
spec.loader.exec_module(icons)

PICTURE = """
    ................
    .##############.
    .#rrrryyyyGGGG#.
    .#rrrryyyyGGGG#.
    .#rrrryyyyGGGG#.
    .#rrrryyyyGGGG#.
    .#bbbbwwwwoooo#.
    .#bbbbwppwoooo#.
    .#bbbbwppwoooo#.
    .#bbbbwwwwoooo#.
    .#BBBBkkkkdddd#.
    .#BBBBkkkkdddd#.
    .#BBBBkkkkdddd#.
    .#BBBBkkkkdddd#.
    .##############.
    ................"""

SIZES = (16, 32, 48, 64, 128, 256)


def enlarged(pixels, factor):
    return [[p for p in row for _ in range(factor)] for row in pixels for _ in range(factor)]


def svg(lines):
    """One rectangle per run of equal pixels in a row."""
    rects = []
    for y, line in enumerate(lines):
        x = 0
        while x < len(line):
            c = line[x]
            end = x
            while end < len(line) and line[end] == c:
                end += 1
            colour = icons.PALETTE[c]
            if colour is not None:
                rects.append('  <rect x="%d" y="%d" width="%d" height="1" fill="#%02x%02x%02x"/>'
                             % (x, y, end - x, *colour))
            x = end
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 16 16" '
            'shape-rendering="crispEdges">\n' + "\n".join(rects) + "\n</svg>\n")


def main():
    lines = icons.rows(PICTURE)
    pixels = icons.to_rgba(lines)
    out = os.path.join(HERE, "..", "kelo", "shell", "gui", "icons")
    os.makedirs(out, exist_ok=True)
    for size in SIZES:
        with open(os.path.join(out, "kelo-%d.png" % size), "wb") as f:
            f.write(icons.png(enlarged(pixels, size // 16)))
    with open(os.path.join(out, "kelo.svg"), "w") as f:
        f.write(svg(lines))


if __name__ == "__main__":
    main()
