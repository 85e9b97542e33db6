#!/usr/bin/env python3
"""Writes the C++ source of the 8 x 8 code page 437 font the PC screen is painted with.

Usage: gen_font8x8.py BASE.psf.gz FIX.psf.gz OUT.cpp

BASE is a 256-glyph PSF1 font indexed by the code page byte (Debian console-data's
cp865-8x8). Code page 865 differs from 437 at three bytes (9B, 9D, AF: o-slash,
currency sign and the Danish quotes instead of cent, yen and right guillemet);
those three glyphs are taken from FIX, a font with a Unicode table (console-setup's
Uni2-VGA8), by the character code page 437 has there.
"""
import gzip
import os
import struct
import sys

PSF1_MAGIC = b"\x36\x04"
PSF2_MAGIC = b"\x72\xb5\x4a\x86"
# The three bytes where code page 865 is not 437, and what 437 draws there.
CP437_AT = {0x9B: 0x00A2, 0x9D: 0x00A5, 0xAF: 0x00BB}


def fail(msg):
    sys.exit("gen_font8x8: " + msg)


def load_psf(path):
    """(glyphs, unicode -> glyph index) of an 8-pixel-wide, 8-row PSF font."""
    with gzip.open(path, "rb") as f:
        data = f.read()
    uni = {}
    if data[:2] == PSF1_MAGIC:
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        size = height
        glyph_at = 4
        width = 8
        table = data[glyph_at + count * size:] if mode & 6 else b""
        g = 0
        for i in range(0, len(table) - 1, 2):
            v = struct.unpack_from("<H", table, i)[0]
            if v == 0xFFFF:
                g += 1
            elif v == 0xFFFE:
                # sequences of several code points follow: none of them is a single character
                pass
            elif g < count:
                uni.setdefault(v, g)
    elif data[:4] == PSF2_MAGIC:
        _, _, header, flags, count, size, height, width = struct.unpack_from("<8I", data)
        glyph_at = header
        if flags & 1:
            for g, entry in enumerate(data[glyph_at + count * size:].split(b"\xff")[:count]):
                for ch in entry.split(b"\xfe")[0].decode("utf-8", "replace"):
                    uni.setdefault(ord(ch), g)
    else:
        fail(path + " is not a PSF font")
    if height != 8 or width != 8 or size != 8:
        fail(path + " is not an 8 x 8 font")
    glyphs = [data[glyph_at + g * size:glyph_at + (g + 1) * size] for g in range(count)]
    if len(glyphs[-1]) != 8:
        fail(path + " is cut short")
    return glyphs, uni


def main():
    if len(sys.argv) != 4:
        fail("usage: gen_font8x8.py BASE.psf.gz FIX.psf.gz OUT.cpp")
    base, _ = load_psf(sys.argv[1])
    fix, fix_uni = load_psf(sys.argv[2])
    if len(base) != 256:
        fail(sys.argv[1] + " does not hold 256 glyphs")
    font = [bytes(g) for g in base]
    for byte, cp in CP437_AT.items():
        if cp not in fix_uni:
            fail("%s has no glyph for U+%04X" % (sys.argv[2], cp))
        font[byte] = bytes(fix[fix_uni[cp]])
    lines = [
        "// Generated at build time by tools/gen_font8x8.py from Debian's console fonts; do not edit.",
        '#include "platform/font8x8.h"',
        "",
        "namespace plat {",
        "",
        "const std::uint8_t FONT8X8[256][8] = {",
    ]
    for b, g in enumerate(font):
        lines.append("    {%s},  // %02X" % (", ".join("0x%02X" % r for r in g), b))
    lines += ["};", "", "}  // namespace plat", ""]
    out = "\n".join(lines)
    with open(sys.argv[3] + ".tmp", "w") as f:
        f.write(out)
    os.replace(sys.argv[3] + ".tmp", sys.argv[3])


if __name__ == "__main__":
    main()
