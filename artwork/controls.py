"""The frame strips of knobs, switches, tabs and fader thumbs."""

from lettering import centred
from svg import (BRIGHT, CHASSIS, CYAN, LEGEND, PANEL, RECESS, RULE, disc, framed, gradient, moved, picture,
                 rect, strip, stroke)

KNOB_FRAMES = 29
KNOB_SWEEP = 270
SWITCH_WIDTH, SWITCH_HEIGHT = 31, 10
TAB_WIDTH, TAB_HEIGHT = 56, 17


def knob(size):
    """From the minimum to the maximum. Only the pointer turns, so all frames share one outline."""
    middle = size / 2
    rim = middle - 1.5
    body = rim - 2.5
    face = (rect(0, 0, size, size, PANEL) + disc(middle, middle, rim, RECESS)
            + disc(middle, middle, body, gradient("metal"))
            + disc(middle, middle, body - 1.6, gradient("cap")))
    pointer = (stroke(f"M0 -1.5V{1 - body}", CHASSIS, size / 13)
               + stroke(f"M0 {-body - 0.8}V{1.3 - rim}", CYAN, 2))
    angles = (KNOB_SWEEP * (frame / (KNOB_FRAMES - 1) - 0.5) for frame in range(KNOB_FRAMES))
    return strip(size, size, [face + moved(middle, middle, pointer, angle=angle) for angle in angles])


def key(width, height, text, fill, ink):
    return framed(0, 0, width, height, fill, RECESS) + centred(width / 2, (height - 4) // 2, text, ink)


def switch(frame_count, text, lit, lit_text=None):
    """Unlit, lit and pressed; further frames are never shown. Without `lit` the first two look alike."""
    size = (SWITCH_WIDTH, SWITCH_HEIGHT)
    unlit = key(*size, text, gradient("key"), BRIGHT)
    frames = [unlit, key(*size, lit_text or text, lit, RECESS) if lit else unlit,
              key(*size, text, CHASSIS, LEGEND)]
    return strip(*size, frames + [unlit] * (frame_count - len(frames)))


def on_off_switch():
    return switch(5, "OFF", CYAN, "ON")


def tab(text):
    """Selected, not selected and pressed."""
    size = (TAB_WIDTH, TAB_HEIGHT)
    return strip(*size, [key(*size, text, CYAN, RECESS), key(*size, text, gradient("key"), BRIGHT),
                         key(*size, text, CHASSIS, LEGEND)])


def fader_thumb(mark):
    grips = (rect(2, y, 12, 1, RULE) + rect(2, y + 1, 12, 1, BRIGHT) for y in (4, 8, 23, 27))
    return picture(16, 33, framed(0, 0, 16, 33, gradient("metal"), RECESS), *grips,
                   rect(1, 14, 14, 5, CHASSIS), rect(1, 16, 14, 1, mark))
