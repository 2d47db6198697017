"""Panel legends. They are five pixels high, where any outline font blurs, so they are set pixel by pixel. Drawn
at twice the size they have ten pixels, enough for the outline font of the panels' texts, which takes the same
place."""

import functools
import struct
import subprocess

from svg import LEGEND, RULE, rect, shape

HEIGHT = 5

# Whether legends are drawn in the outline font, for the pictures at twice the size.
fine = False
FINE_FONT = "DejaVu Sans Condensed"
# Of the font's size, the height of its capitals.
FINE_CAPITALS = 0.72


@functools.cache
def advances():
    """The bold outline font's advance of each character, in ems: the font file's own, from its tables."""
    path = subprocess.run(["fc-match", "-f", "%{file}", f"{FINE_FONT}:bold"], capture_output=True, text=True,
                          check=True).stdout
    with open(path, "rb") as file:
        font = file.read()
    count = struct.unpack_from(">H", font, 4)[0]
    tables = {font[12 + 16 * i:16 + 16 * i].decode("latin-1"): struct.unpack_from(">I", font, 20 + 16 * i)[0]
              for i in range(count)}
    units = struct.unpack_from(">H", font, tables["head"] + 18)[0]
    metrics = struct.unpack_from(">H", font, tables["hhea"] + 34)[0]
    cmap = tables["cmap"]
    subtables = {struct.unpack_from(">HH", font, cmap + 4 + 8 * i): struct.unpack_from(">I", font, cmap + 8 + 8 * i)[0]
                 for i in range(struct.unpack_from(">H", font, cmap + 2)[0])}
    table = cmap + subtables[(3, 1)]  # Unicode's basic plane, format 4.
    segments = struct.unpack_from(">H", font, table + 6)[0] // 2
    ends, starts, deltas, offsets = (struct.unpack_from(f">{segments}H", font, table + at)
                                     for at in (14, 16 + 2 * segments, 16 + 4 * segments, 16 + 6 * segments))

    def glyph(code):
        for i in range(segments):
            if starts[i] <= code <= ends[i]:
                if offsets[i] == 0:
                    return (code + deltas[i]) & 0xFFFF
                at = table + 16 + 6 * segments + 2 * i + offsets[i] + 2 * (code - starts[i])
                return (struct.unpack_from(">H", font, at)[0] + deltas[i]) & 0xFFFF if font[at:at + 2] != b"\0\0" else 0
        return 0

    def advance(index):
        return struct.unpack_from(">H", font, tables["hmtx"] + 4 * min(index, metrics - 1))[0] / units

    return {character: advance(glyph(ord(character))) for character in GLYPHS}

GLYPHS = {
    "A": ".##. #..# #### #..# #..#", "B": "###. #..# ###. #..# ###.", "C": ".### #... #... #... .###",
    "D": "###. #..# #..# #..# ###.", "E": "### #.. ### #.. ###", "F": "### #.. ### #.. #..",
    "G": ".### #... #.## #..# .###", "H": "#..# #..# #### #..# #..#", "I": "# # # # #",
    "K": "#..# #.#. ##.. #.#. #..#", "L": "#.. #.. #.. #.. ###", "M": "#...# ##.## #.#.# #...# #...#",
    "N": "#..# ##.# #.## #..# #..#", "O": ".##. #..# #..# #..# .##.", "P": "###. #..# ###. #... #...",
    "Q": ".##. #..# #..# #.#. .#.#", "R": "###. #..# ###. #.#. #..#", "S": ".### #... .##. ...# ###.",
    "T": "### .#. .#. .#. .#.", "U": "#..# #..# #..# #..# .##.", "V": "#...# #...# .#.#. .#.#. ..#..",
    "W": "#...# #...# #.#.# ##.## #...#", "X": "#.# #.# .#. #.# #.#", "Y": "#.# #.# .#. .#. .#.",
    "Z": "### ..# .#. #.. ###", "/": "..# ..# .#. #.. #..", " ": ". . . . .",
    "0": ".#. #.# #.# #.# .#.", "1": ".#. ##. .#. .#. ###", "2": "##. ..# .#. #.. ###",
    "+": "... .#. ### .#. ...", "-": "... ... ### ... ...",
}


def width_of(text):
    return sum(len(GLYPHS[character].split()[0]) + 1 for character in text) - 1


def legend(x, top, text, colour=LEGEND):
    # A sign alone keeps its pixels, which the font would squeeze.
    if fine and any(character.isalnum() for character in text):
        # On the place of the pixel legend, with capitals as high, and as wide.
        size = HEIGHT / FINE_CAPITALS
        natural = size * sum(advances()[character] for character in text)
        return (f'<g transform="translate({x} {top + HEIGHT}) scale({width_of(text) / natural:.4f} 1)">'
                f'<text x="0" y="0" font-family="{FINE_FONT}" font-size="{size:.2f}" font-weight="bold" '
                f'fill="{colour}" kerning="0">{text}</text></g>')
    pixels = []
    for character in text:
        rows = GLYPHS[character].split()
        pixels += [f"M{x + column} {top + row}h1v1h-1z"
                   for row, line in enumerate(rows) for column, mark in enumerate(line) if mark == "#"]
        x += len(rows[0]) + 1
    return shape("".join(pixels), colour)


def centred(middle, top, text, colour=LEGEND):
    return legend(int(middle - width_of(text) / 2 + 0.5), top, text, colour)


def heading(left, right, top, text, colour=LEGEND):
    """A legend in the middle of a rule."""
    gap = 3
    start = (left + right - width_of(text)) // 2
    end = start + width_of(text) + gap
    middle = top + HEIGHT // 2
    return (rect(left, middle, start - gap - left, 1, RULE) + legend(start, top, text, colour)
            + rect(end, middle, right - end, 1, RULE))
