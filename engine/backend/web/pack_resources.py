#!/usr/bin/env python3
"""Copies the resources for the web package, each PNG deflated anew at the
highest level (the same filtered rows, so the same pixels, in fewer bytes):
some pictures are stored nearly uncompressed, and a phone downloads them.

Usage: pack_resources.py SRC_DIR OUT_DIR   (OUT_DIR is made anew)
"""
import os
import shutil
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunks(data):
    at = len(SIGNATURE)
    while at + 8 <= len(data):
        n, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + n]
        at += 12 + n


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def repack_png(data):
    """The PNG with its image data in one chunk, deflated at level 9; None when it is not a PNG."""
    if not data.startswith(SIGNATURE):
        return None
    parts = list(chunks(data))
    if not parts or parts[-1][0] != b"IEND":
        return None
    rows = zlib.decompress(b"".join(body for kind, body in parts if kind == b"IDAT"))
    packer = zlib.compressobj(9, zlib.DEFLATED, 15, 9)
    idat = packer.compress(rows) + packer.flush()
    out, wrote = [SIGNATURE], False
    for kind, body in parts:
        if kind == b"IDAT":
            if not wrote:
                out.append(chunk(b"IDAT", idat))
                wrote = True
        else:
            out.append(chunk(kind, body))
    return b"".join(out)


def main():
    src, out = sys.argv[1], sys.argv[2]
    tmp = out + ".tmp"
    shutil.rmtree(tmp, ignore_errors=True)
    for folder, _, files in os.walk(src):
        rel = os.path.relpath(folder, src)
        os.makedirs(os.path.join(tmp, rel), exist_ok=True)
        for name in files:
            with open(os.path.join(folder, name), "rb") as f:
                data = f.read()
            if name.lower().endswith(".png"):
                smaller = repack_png(data)
                if smaller is not None and len(smaller) < len(data):
                    data = smaller
            with open(os.path.join(tmp, rel, name), "wb") as f:
                f.write(data)
    shutil.rmtree(out, ignore_errors=True)
    os.replace(tmp, out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
