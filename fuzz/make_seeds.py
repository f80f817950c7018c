#!/usr/bin/env python3
"""Writes the seed corpus of each fuzz target (fuzz/corpus/<target>/).

Small, valid inputs of each shape the readers accept, so that the fuzzers
start from the formats rather than from noise. Run from anywhere; the files
are committed, so this is needed only to change them.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, "..", "resources")


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


PROFILES = {
    "lf.ini": b"[Screen Saver.Flash]\nPasswordProtected=1\nSpeed=0x10\n\n[Other]\nName=\"quoted value\"\n",
    "crlf.ini": b"; a comment\r\n[boot]\r\nshell=progman.exe\r\n  spaced key  =  spaced value  \r\n",
    "cr.ini": b"[a]\rk=1\r[b]\rk=-2\r",
    "duplicates.ini": b"[s]\nk=first\nK=second\n[S]\nk=third\n",
    "bom.ini": b"\xef\xbb\xbf[first]\nkey=value\n",
    "latin.ini": b"[\xc9t\xe9]\n\xe9l\xe9ment=\xe0 faire\n",
    "odd.ini": b"no section=yes\n[unclosed\n=novalue\n[x]\nnoequals\n",
}


def profiles():
    for name, text in PROFILES.items():
        write("profile_reader", name, text)
    writes = [
        (0, b"Screen Saver.Flash", b"Speed", b"5", PROFILES["lf.ini"]),
        (0, b"new", b"key", b" \"spaced\" ", PROFILES["crlf.ini"]),
        (0, b"s", b"k", b"changed", PROFILES["duplicates.ini"]),
        (1, b"S", b"K", b"", PROFILES["duplicates.ini"]),
        (2, b"s", b"", b"", PROFILES["duplicates.ini"]),
        (0, b"first", b"key", b"v", PROFILES["bom.ini"]),
        (0, b"b", b"new", b"3", PROFILES["cr.ini"]),
        (1, b"\xc9T\xc9", b"\xc9L\xc9MENT", b"", PROFILES["latin.ini"]),
    ]
    for i, (op, section, key, value, text) in enumerate(writes):
        write("profile_writer", "write%d" % i, bytes([op]) + section + b"\0" + key + b"\0" + value + b"\0" + text)


def res_id(value):
    if isinstance(value, int):
        return struct.pack("<HH", 0xFFFF, value)
    return value.encode("utf-16-le") + b"\0\0"


def res_entry(rtype, name, data, language=0x0409):
    header = res_id(rtype) + res_id(name)
    header += b"\0" * (-(8 + len(header)) % 4)
    header += struct.pack("<IHHII", 0, 0x1030, language, 0, 0)
    out = struct.pack("<II", len(data), 8 + len(header)) + header + data
    return out + b"\0" * (-len(out) % 4)


def resource_files():
    empty = res_entry(0, 0, b"", 0)
    write("resource_file", "strings.res",
          empty + res_entry(6, 1, struct.pack("<H", 5) + "Flash".encode("utf-16-le") + b"\0\0" * 15))
    write("resource_file", "named.res", empty + res_entry("BOLT", "\u00c9CLAIR", b"abc") + res_entry(2, 7, b"\0" * 40))
    write("resource_file", "empty.res", empty)


def dib(width, height, bits, palette_size, row_byte=0x5A):
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, 0, 0, 0, palette_size, 0)
    palette = b"".join(struct.pack("<BBBB", i * 40 % 256, i * 80 % 256, i * 20 % 256, 0) for i in range(palette_size))
    stride = (abs(width) * bits + 31) // 32 * 4
    return header + palette + bytes([row_byte]) * (stride * abs(height))


def dibs():
    write("dib", "mono.dib", dib(8, 8, 1, 2))
    write("dib", "four.dib", dib(5, 3, 4, 16))
    write("dib", "eight_top_down.dib", dib(3, -4, 8, 4))
    write("dib", "true.dib", dib(2, 2, 24, 0))
    write("dib", "quad.dib", dib(2, 3, 32, 0))
    write("dib", "icon_image.dib", dib(4, 8, 4, 16))   # colour and mask at half height each
    with open(os.path.join(RESOURCES, "bounce1.bmp"), "rb") as f:
        write("dib", "bounce1.dib", f.read()[14:])   # without the file header


def wave(channels, bits, rate, frames, extra=b""):
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * channels * bits // 8, channels * bits // 8, bits)
    data = bytes((i * 37) % 256 for i in range(frames * channels * bits // 8))
    body = b"WAVE" + extra + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def waves():
    write("wave", "mono8.wav", wave(1, 8, 11025, 16))
    write("wave", "stereo16.wav", wave(2, 16, 44100, 8))
    write("wave", "list_first.wav", wave(1, 16, 22050, 4, b"LIST" + struct.pack("<I", 5) + b"INFOx\0"))
    with open(os.path.join(RESOURCES, "sound.wav"), "rb") as f:
        write("wave", "sound.wav", f.read())


profiles()
resource_files()
dibs()
waves()
