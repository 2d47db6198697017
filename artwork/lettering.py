"""Panel legends. They are five pixels high, where any outline font blurs, so they are set pixel by pixel."""

from svg import LEGEND, RULE, rect, shape

HEIGHT = 5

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
