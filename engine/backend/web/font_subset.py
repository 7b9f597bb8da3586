#!/usr/bin/env python3
"""Cuts the fonts the web build ships down to the characters the game can draw.

The set: printable ASCII and Latin-1 (numbers and player-visible names never
miss a glyph), and every character of the game's texts: each text file under
resources/ (the localizations, the levels and their names, the layouts) and
each source file of the game and the engine (the few texts drawn from code).
Hinting is dropped: the game asks FreeType for light hinting, which is made
by its auto-hinter, not by the font's own instructions. The old kerning
table stays: SDL_ttf without HarfBuzz kerns with it.

Usage: font_subset.py --root SRC --out DIR FONT...   (writes DIR/<font's name>)
       font_subset.py --root SRC --chars             (prints the set)
Exits 3 when fontTools (Debian: python3-fonttools) is missing.
"""
import argparse
import os
import pathlib
import sys

TEXT_FILES = {"resources": ("*.json", "*.xml", "*.txt"), "game": ("*.cpp", "*.h"), "engine": ("*.cpp", "*.h")}


def characters(root):
    chars = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))
    for folder, patterns in TEXT_FILES.items():
        for pattern in patterns:
            for f in sorted(pathlib.Path(root, folder).rglob(pattern)):
                chars.update(ord(c) for c in f.read_text("utf-8") if ord(c) >= 0x20)
    return sorted(chars)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--out")
    ap.add_argument("--chars", action="store_true")
    ap.add_argument("fonts", nargs="*")
    a = ap.parse_args()
    chars = characters(a.root)
    if a.chars:
        print("".join(chr(c) for c in chars))
        return 0
    try:
        import logging

        from fontTools import subset
        logging.getLogger("fontTools").setLevel(logging.ERROR)
    except ImportError:
        print("font_subset: fontTools is missing (Debian: apt-get install python3-fonttools)", file=sys.stderr)
        return 3
    os.makedirs(a.out, exist_ok=True)
    options = subset.Options()
    options.hinting = False
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.legacy_kern = True
    options.drop_tables += ["FFTM", "MATH"]
    for font_path in a.fonts:
        font = subset.load_font(font_path, options)
        sub = subset.Subsetter(options)
        sub.populate(unicodes=chars)
        sub.subset(font)
        out = os.path.join(a.out, os.path.basename(font_path))
        tmp = out + ".tmp"
        subset.save_font(font, tmp, options)
        os.replace(tmp, out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
