#!/usr/bin/env python3
"""Writes the small seed corpora of the fuzz targets into fuzz/corpus/<target>/.

Each seed is a file the reader accepts, or one that is wrong in one known way, so the fuzzer
starts from every branch of the format. Run it again after a change of a format.
"""
import gzip
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data.encode("latin-1") if isinstance(data, str) else data)


def number(value):
    return ("-" if value < 0 else " ") + str(abs(value)) + " \r\n"


# --- setup files ---------------------------------------------------------------------------
def setup(first, values, end="\r\n"):
    return first + end + "".join(number(v).replace("\r\n", end) for v in values)


write("setup_file", "defaults", setup("", [10, 35, 10, 16, 14]))
write("setup_file", "carried_line", setup(' a "line", with commas', [12, 99, 1, 31, 20]))
write("setup_file", "negative", setup("x", [-5, -1, 0, -32768, 32767]))
write("setup_file", "lf_only", setup("unix", [1, 2, 3, 4, 5], "\n"))
write("setup_file", "cr_only", setup("mac", [1, 2, 3, 4, 5], "\r"))
write("setup_file", "fields", "line\r\n  7  ,8\r\n\r\n1.5e1\r\n2.5\r\n-0.5d0\r\n")
write("setup_file", "short", "only\r\n 10 \r\n 35 \r\n")
write("setup_file", "overflow", "big\r\n 40000 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n")
write("setup_file", "long_first_line", "L" * 300 + "\r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n")
write("setup_file", "letters", "abc\r\nten\r\nX1\r\n+\r\n.\r\ne5\r\n")


# --- saved games ---------------------------------------------------------------------------
def saved_game(first, rows, columns, mines, gold, states, color=10):
    """mines and gold: sets of (row, column); states: dict (row, column) -> state."""
    found = sum(1 for sq in gold if states.get(sq, 0) == 1)
    text = first + "\r\n" + "".join(
        number(v) for v in [color, len(mines), len(gold), columns, rows, found])
    for c in range(columns):
        for r in range(rows):
            adjacent = sum(1 for (mr, mc) in mines
                           if (mr, mc) != (r, c) and abs(mr - r) <= 1 and abs(mc - c) <= 1)
            text += number(1 if (r, c) in mines else 0) + number(states.get((r, c), 0))
            text += number(adjacent) + number(1 if (r, c) in gold else 0)
    return text


def with_line(text, line, content):
    """The file with its line `line` (from 1) holding `content` instead."""
    lines = text.split("\r\n")
    lines[line - 1] = content
    return "\r\n".join(lines)


small = saved_game("small", 3, 3, {(2, 2)}, {(0, 2)}, {(0, 0): 1})
write("saved_game", "small", small)
write("saved_game", "marks", saved_game("marks", 4, 5, {(0, 4), (3, 0)}, {(1, 1), (2, 3)},
                                        {(0, 0): 1, (1, 1): 1, (0, 4): 2, (3, 0): 3, (2, 2): 2},
                                        color=-7))
write("saved_game", "wide", saved_game("", 2, 31, {(0, 30)}, {(1, 15)}, {}))
write("saved_game", "tall", saved_game("tall", 20, 2, {(19, 1)}, {(0, 1)}, {}))
write("saved_game", "lf_only", small.replace("\r\n", "\n"))
write("saved_game", "truncated", "\r\n".join(small.split("\r\n")[:20]))
write("saved_game", "state_7", small.replace(" 1 \r\n 0 \r\n 0 \r\n", " 7 \r\n 0 \r\n 0 \r\n", 1))
write("saved_game", "extra_lines", small + " 0 \r\n")
write("saved_game", "won", saved_game("won", 3, 3, {(2, 2)}, {(0, 2)}, {(0, 2): 1}))
# Wrong in one way each: a square's count of mines (0, 0), an uncovered mine (2, 2), the gold
# found, COLOR, ROWS beyond every profile, a fraction where a whole number stands.
write("saved_game", "wrong_count", with_line(small, 10, " 1 "))
write("saved_game", "uncovered_mine", with_line(small, 41, " 1 "))
write("saved_game", "found_mismatch", with_line(small, 7, " 1 "))
write("saved_game", "colour_1000", with_line(small, 2, " 1000 "))
write("saved_game", "rows_21", with_line(small, 6, " 21 "))
write("saved_game", "fraction", with_line(small, 3, " 1.0 "))
# Line 1 holds 255 characters at most: a saved game with a longer one was never written here.
write("saved_game", "long_first_line", with_line(small, 1, "L" * 255 + "  10 ").replace(
    "\r\n 10 \r\n", "\r\n", 1))
# The largest board, with mines at the corners and edges, gold bars and every state.
largest_mines = {(0, 30), (19, 0), (19, 30), (10, 15), (10, 16), (11, 15), (0, 12), (7, 30)}
largest_gold = {(5, 5), (12, 20), (19, 10)}
write("saved_game", "largest", saved_game(
    "largest", 20, 31, largest_mines, largest_gold,
    {(0, 0): 1, (0, 1): 1, (1, 0): 1, (5, 5): 1, (10, 15): 2, (19, 30): 3, (3, 3): 2, (4, 4): 3}))


# --- scripts -------------------------------------------------------------------------------
write("script", "menu", "# comment\nwait 0.5\nkey p\nwait 1\nclick left 300 200\nkey s\n")
write("script", "every_command",
      "key Enter\nkey F12\nkey ?\ntext hello, world\nmove 10 -20\npress left\n"
      "release left\npress right\nrelease right\nclick right\nclick left 639 479\n"
      "wait 0.0000005\nwait 12\ndump a.pgm\ndump b.PNG\n")
write("script", "crlf", "wait 1\r\nkey Esc\r\n\r\n  key  x  \r\n")
write("script", "errors", "key\nmove 1\nwait -1\nfly\n")
write("script", "long_wait", "wait 999999999\nwait 1\nclick left\n")
write("script", "key_names", "\n".join("key " + k for k in [
    "Esc", "Space", "Tab", "Backspace", "Up", "Down", "Left", "Right", "Home", "End", "PgUp",
    "PgDn", "Ins", "Del", "F1", "F10", "F11", "enter", "a", "Z", "9"]) + "\n")


# --- bytes no reader may take for blanks or line ends ----------------------------------------
# NUL, CR, DEL and bytes above 127 after a field (the first one of line 2) and after the last
# line of an accepted file of each text target, and blank lines after it: mutation seldom
# brings such a byte just there while keeping the rest whole. (The dictionaries fuzz/<target>.dict hold the same bytes, for
# every field.)
ODD_BYTES = {"nul": "\x00", "cr": "\r", "del": "\x7f", "128": "\x80", "255": "\xff"}


def after_first_field_of_line_2(text, byte):
    start = text.index("\n") + 1
    while text[start] == " ":
        start += 1
    end = start
    while end < len(text) and text[end] not in " \r\n":
        end += 1
    return text[:end] + byte + text[end:]


def odd_bytes(target, name, text):
    for label, byte in ODD_BYTES.items():
        write(target, f"{name}_then_{label}", text + byte)
        write(target, f"{name}_{label}_after_a_field", after_first_field_of_line_2(text, byte))
    # Blank lines after the last one: a byte changed anywhere among them is one after the end.
    write(target, f"{name}_then_blank_lines", text + " \r\n" * 100)


odd_bytes("setup_file", "defaults", setup("", [10, 35, 10, 16, 14]))
odd_bytes("saved_game", "small", small)
odd_bytes("script", "menu", "wait 0.5\nkey p\nwait 1\nclick left 300 200\n")


# --- PSF fonts -----------------------------------------------------------------------------
def glyph_rows(index, height, row_bytes):
    return bytes(((index * 7 + r * 13) >> (8 * b)) & 0xFF
                 for r in range(height) for b in range(row_bytes))


def psf1(height, glyphs=256, table=True):
    mode = (1 if glyphs == 512 else 0) | (2 if table else 0)
    data = bytes([0x36, 0x04, mode, height])
    data += b"".join(glyph_rows(i, height, 1) for i in range(glyphs))
    if table:
        for i in range(glyphs):
            entry = struct.pack("<H", i) if i < 256 else b""
            if i == 65:
                entry += struct.pack("<HHH", 0xFFFE, 0x41, 0x301)  # a sequence, left out
            data += entry + struct.pack("<H", 0xFFFF)
    return data


def psf2(width, height, glyphs, table=True):
    row_bytes = (width + 7) // 8
    header = struct.pack("<IIIIIIII", 0x864AB572, 0, 32, 1 if table else 0, glyphs,
                         row_bytes * height, height, width)
    data = header + b"".join(glyph_rows(i, height, row_bytes) for i in range(glyphs))
    if table:
        for i in range(glyphs):
            entry = chr(i).encode("utf-8") if i < 0xD800 else b""
            if i == 0xE9:
                entry += b"\xfe" + "e\u0301".encode("utf-8")
            data += entry + b"\xff"
    return data


write("psf_font", "psf1_8x2", psf1(2))
write("psf_font", "psf1_512_no_table", psf1(1, 512, table=False))
write("psf_font", "psf2_8x3", psf2(8, 3, 256))
write("psf_font", "psf2_9x2_no_table", psf2(9, 2, 16, table=False))
write("psf_font", "psf1_8x2.gz", gzip.compress(psf1(2), mtime=0))
write("psf_font", "psf2_truncated", psf2(8, 3, 256)[:400])
