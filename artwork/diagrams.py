"""Printed diagrams that explain a page, as on an instrument's front panel. Each fills `WIDTH` by `HEIGHT`."""

import math

from lettering import centred, legend, width_of
from svg import CHASSIS, FAINT, RULE, framed, rect, shape, stroke

WIDTH, HEIGHT = 560, 100
BASE = 86
LABELS = BASE + 7
INK = "#7b8896"  # Grey throughout: colour is for what follows the instrument.


def axis(y=BASE):
    return rect(0, y, WIDTH, 1, RULE)


def curve(points, base=BASE):
    line = "M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in points)
    return shape(f"{line}V{base}H{points[0][0]}z", RULE, 0.14) + stroke(line, RULE, 1.5)


def plot(function, left=0, right=WIDTH, base=BASE):
    return curve([(x, function(x)) for x in range(left, right + 1, 2)], base)


def stages(edges, names):
    return ("".join(rect(x, 4, 1, BASE - 4, FAINT) for x in edges[1:-1])
            + "".join(centred((left + right) / 2, LABELS, name, INK)
                      for left, right, name in zip(edges, edges[1:], names)))


def envelope(left=0):
    edges = [round(left + (WIDTH - left) * share) for share in (0, 0.2, 0.45, 0.76, 1)]
    return (stages(edges, ["ATTACK", "DECAY", "SUSTAIN", "RELEASE"])
            + curve(list(zip(edges, (BASE, 8, 44, 44, BASE)))))


def amplitude():
    return axis() + envelope()


FILTER_RIGHT, ENVELOPE_LEFT = 230, 280


def filter_response():
    """A low-pass filter, to show what the cutoff is: the knobs are not drawn into it."""
    def response(x):
        ratio = 2 ** ((x - 140) / 40)
        return BASE - 36 / math.hypot(1 - ratio ** 2, ratio / 2.1)

    return (rect(0, BASE, FILTER_RIGHT, 1, RULE) + rect(140, 4, 1, BASE - 4, FAINT)
            + centred(140, LABELS, "CUTOFF", INK) + plot(response, right=FILTER_RIGHT))


def filter_envelope():
    return rect(ENVELOPE_LEFT, BASE, WIDTH - ENVELOPE_LEFT, 1, RULE) + envelope(left=ENVELOPE_LEFT)


def equalizer(*bands):
    """The bands without a response: their gains are the knobs', so the line stays at 0 dB."""
    middle = BASE // 2
    centres = [round(WIDTH * (index + 0.5) / len(bands)) for index in range(len(bands))]
    marks = (rect(x, 4, 1, BASE - 4, FAINT) + centred(x, LABELS, band, INK)
             for x, band in zip(centres, bands))
    scale = legend(0, 4, "+", INK) + legend(0, middle - 9, "0 DB", INK) + legend(0, BASE - 8, "-", INK)
    return "".join(marks) + scale + rect(0, middle, WIDTH, 1.5, RULE)


def keyboard():
    """All keys alike: the limits are the knobs', so no range is lit."""
    keys, width = 56, 10
    whites = (rect(key * width, 26, width - 1, BASE - 26, RULE) for key in range(keys))
    blacks = (rect(key * width - 4, 26, 7, 36, CHASSIS) for key in range(1, keys) if key % 7 not in (0, 3))
    right = keys * width - 1
    ends = rect(0, 18, 1, 6, INK) + rect(right - 1, 18, 1, 6, INK)
    return ("".join(whites) + "".join(blacks) + ends + legend(0, LABELS, "LOW LIMIT", INK)
            + legend(right - width_of("HIGH LIMIT"), LABELS, "HIGH LIMIT", INK))


def glide():
    return (stages([0, 180, 380, WIDTH], ["FIRST NOTE", "PORTAMENTO TIME", "NEXT NOTE"]) + axis()
            + plot(lambda x: 42 - 26 * math.tanh((x - 280) / 45)))


def arpeggio():
    pattern = (0, 2, 4, 6, 5, 3, 1, 3)
    beats = "".join(rect(x, 4, 1, BASE - 4, FAINT) for x in range(0, WIDTH, 70))
    notes = "".join(rect(step * 35 + 2, 72 - 10 * pattern[step % len(pattern)], 24, 6, RULE, 2)
                    for step in range(16))
    return beats + axis() + notes + legend(2, LABELS, "GATE", INK)


def signal_path(*stops):
    width, height, middle = 84, 26, BASE // 2
    pitch = (WIDTH - width) // (len(stops) - 1)
    shapes = [rect(0, middle, pitch * (len(stops) - 1), 1, RULE)]
    for index, stop in enumerate(stops):
        x = index * pitch
        shapes += [framed(x, middle - height // 2, width, height, CHASSIS, RULE, 3),
                   centred(x + width / 2, middle - 2, stop, INK)]
        if index:
            shapes.append(shape(f"M{x} {middle + 0.5}l-7 -4v8z", RULE))
    return "".join(shapes)
