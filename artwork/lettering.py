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
FINE_STYLE = "Condensed Bold"
# The outline of each sign drawn alone, which keeps the place and width of its pixels.
FINE_SIGNS = {"+": "+", "-": "\u2212"}


class Font:
    """The bold outline font, as its file's own tables measure it."""

    def __init__(self, path):
        with open(path, "rb") as file:
            self.data = file.read()
        self.path = path
        count = self.unpack(">H", 4)[0]
        self.tables = {self.data[12 + 16 * i:16 + 16 * i].decode("latin-1"): self.unpack(">I", 20 + 16 * i)[0]
                       for i in range(count)}
        self.units = self.unpack(">H", self.table("head") + 18)[0]
        self.cmap = self.character_map()

    def unpack(self, layout, at):
        return struct.unpack_from(layout, self.data, at)

    def table(self, name):
        if name not in self.tables:
            raise SystemExit(f"{self.path}: the font has no '{name}' table, which the legends need")
        return self.tables[name]

    def character_map(self):
        cmap = self.table("cmap")
        subtables = {self.unpack(">HH", cmap + 4 + 8 * i): self.unpack(">I", cmap + 8 + 8 * i)[0]
                     for i in range(self.unpack(">H", cmap + 2)[0])}
        if (3, 1) not in subtables:
            raise SystemExit(f"{self.path}: the font maps no characters of Unicode's basic plane")
        table = cmap + subtables[(3, 1)]  # Format 4.
        segments = self.unpack(">H", table + 6)[0] // 2
        ends, starts, deltas, offsets = (self.unpack(f">{segments}H", table + at)
                                         for at in (14, 16 + 2 * segments, 16 + 4 * segments, 16 + 6 * segments))

        def glyph(code):
            for i in range(segments):
                if starts[i] <= code <= ends[i]:
                    if offsets[i] == 0:
                        return (code + deltas[i]) & 0xFFFF
                    at = table + 16 + 6 * segments + 2 * i + offsets[i] + 2 * (code - starts[i])
                    index = self.unpack(">H", at)[0]
                    return (index + deltas[i]) & 0xFFFF if index else 0
            return 0

        return glyph

    def advance(self, character):
        """In ems."""
        metrics = self.unpack(">H", self.table("hhea") + 34)[0]
        index = self.cmap(ord(character))
        return self.unpack(">H", self.table("hmtx") + 4 * min(index, metrics - 1))[0] / self.units

    def capitals(self):
        """The height of the capitals, in ems: the top of the H's outline. Many fonts, this one among them,
        carry an 'OS/2' table too old to give it."""
        return self.ink("H")[3]

    def ink(self, character):
        """The box of the character's outline, left, bottom, right, top, in ems above the baseline."""
        index = self.cmap(ord(character))
        long_offsets = self.unpack(">h", self.table("head") + 50)[0]
        loca = self.table("loca")
        at = self.unpack(">I", loca + 4 * index)[0] if long_offsets else 2 * self.unpack(">H", loca + 2 * index)[0]
        return tuple(value / self.units for value in self.unpack(">4h", self.table("glyf") + at + 2))


@functools.cache
def font():
    """The bold outline font, which must be the one asked for: fontconfig answers another where it lacks it."""
    found = subprocess.run(["fc-match", "-f", "%{family}|%{style}|%{file}", f"{FINE_FONT}:bold"],
                           capture_output=True, text=True, check=True).stdout
    families, styles, path = found.split("|", 2)
    if FINE_FONT not in families.split(",") or FINE_STYLE not in styles.split(","):
        raise SystemExit(f"the legends need the font {FINE_FONT} {FINE_STYLE}; fontconfig offers only "
                         f"{families} {styles} ({path})")
    return Font(path)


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


def fine_sign(x, top, character, colour):
    """A sign in the outline font, centred on its pixels and as large as fits within them: a picture cut to
    the pixels' ink would clip anything beyond."""
    rows = GLYPHS[character].split()
    inked = [row for row, line in enumerate(rows) if "#" in line]
    left, bottom, right, top_of_ink = font().ink(FINE_SIGNS[character])
    width = len(rows[0])
    size = min(width / (right - left), (inked[-1] + 1 - inked[0]) / (top_of_ink - bottom))
    centre = x + width / 2
    middle = top + (inked[0] + inked[-1] + 1) / 2
    return (f'<text x="{centre - (left + right) / 2 * size:.3f}" y="{middle + (bottom + top_of_ink) / 2 * size:.3f}" '
            f'font-family="{FINE_FONT}" font-size="{size:.3f}" font-weight="bold" '
            f'fill="{colour}">{FINE_SIGNS[character]}</text>')


def legend(x, top, text, colour=LEGEND):
    if fine and any(character.isalnum() for character in text):
        # On the place of the pixel legend, with capitals as high, and as wide.
        size = HEIGHT / font().capitals()
        natural = size * sum(font().advance(character) for character in text)
        return (f'<g transform="translate({x} {top + HEIGHT}) scale({width_of(text) / natural:.4f} 1)">'
                f'<text x="0" y="0" font-family="{FINE_FONT}" font-size="{size:.2f}" font-weight="bold" '
                f'fill="{colour}">{text}</text></g>')
    # Signs alone, which the font would squeeze into a narrow legend, take the place of their pixels.
    if fine and all(character in FINE_SIGNS for character in text):
        drawn = ""
        for character in text:
            drawn += fine_sign(x, top, character, colour)
            x += len(GLYPHS[character].split()[0]) + 1
        return drawn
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
