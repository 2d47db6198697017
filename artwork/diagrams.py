"""Printed diagrams that explain a page, as on an instrument's front panel. Each fills `WIDTH` by `HEIGHT`."""

import math

from lettering import centred, legend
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


def filter_and_envelope():
    def response(x):
        ratio = 2 ** ((x - 140) / 40)
        return BASE - 36 / math.hypot(1 - ratio ** 2, ratio / 2.1)

    return axis() + rect(140, 4, 1, BASE - 4, FAINT) + centred(140, LABELS, "CUTOFF", INK) + plot(
        response, right=230) + envelope(left=280)


def equalizer(*bands):
    middle = BASE // 2
    centres = [round(WIDTH * (index + 0.5) / len(bands)) for index in range(len(bands))]

    def response(x):
        return middle - sum((-1) ** index * 32 * math.exp(-((x - centre) * len(bands) / 190) ** 2)
                            for index, centre in enumerate(centres))

    marks = (rect(x, 4, 1, BASE - 4, FAINT) + centred(x, LABELS, band, INK)
             for x, band in zip(centres, bands))
    return "".join(marks) + axis(middle) + plot(response, base=middle)


def keyboard():
    keys, width, low, high = 56, 10, 14, 42
    whites = (rect(key * width, 26, width - 1, BASE - 26, RULE if low <= key < high else FAINT)
              for key in range(keys))
    blacks = (rect(key * width - 4, 26, 7, 36, CHASSIS) for key in range(1, keys) if key % 7 not in (0, 3))
    return ("".join(whites) + "".join(blacks) + centred(low * width, LABELS, "LOW LIMIT", INK)
            + centred(high * width, LABELS, "HIGH LIMIT", INK))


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
