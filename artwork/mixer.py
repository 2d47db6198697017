"""The part mixer. The positions are those of the controls in the strips' forms."""

import controls
import icons
from lettering import centred, heading, legend
from svg import (BRIGHT, CHASSIS, CYAN, DIM_CYAN, DISPLAY, LEGEND, ORANGE, PANEL, PANEL_EDGE, RECESS, RULE,
                 YELLOW, framed, moved, picture, rect, strip, title)

KNOB = 26
FADER_HEIGHT, THUMB_HEIGHT = 132, 33
HEADER_WIDTH, HEADER_HEIGHT = 43, 70


def fader_track(middle, top):
    """The slot, and a scale along the way of the thumb's mark."""
    first = top + THUMB_HEIGHT // 2
    travel = FADER_HEIGHT - THUMB_HEIGHT
    shapes = [rect(middle - 2, first - 6, 4, travel + 13, RECESS, 2)]
    for step in range(9):
        y = first + round(travel * step / 8)
        length, colour = (5, LEGEND) if step % 4 == 0 else (3, RULE)
        shapes += [rect(middle - 10 - length, y, length, 1, colour), rect(middle + 10, y, length, 1, colour)]
    return "".join(shapes)


def channel_strip():
    middle = 21
    knobs = {"HIGH": 89, "MID": 120, "LOW": 151, "REV": 206, "CHO": 237}
    return picture(43, 501, framed(0, 0, 43, 501, PANEL, PANEL_EDGE), heading(3, 40, 79, "EQ", CYAN),
                   *(centred(middle, top + KNOB, text) for text, top in knobs.items()),
                   rect(3, 186, 37, 1, RULE), rect(3, 274, 37, 1, RULE),
                   legend(5, 343, "L"), centred(middle, 343, "PAN"), legend(34, 343, "R"),
                   fader_track(middle, 350))


def channel_header(name_row, lead):
    """The voice name is wider than its strip, so a lead ties it to the part that it belongs to."""
    category_bottom = 34
    return "".join([
        rect(0, 0, HEADER_WIDTH, HEADER_HEIGHT, PANEL), rect(41, 0, 2, HEADER_HEIGHT, PANEL_EDGE),
        framed(2, 2, 38, 15, DISPLAY, RECESS), framed(4, 21, 33, 13, DISPLAY, RECESS),
        rect(lead, category_bottom, 1, name_row - category_bottom, DIM_CYAN),
        rect(0, name_row, 1, 11, CYAN)])


def master_strip():
    knobs = {"HIGH": 16, "HI MID": 47, "LO MID": 78, "LOW": 109}
    popups = {"REVERB": 149, "CHORUS": 173, "MASTER FX": 208}
    return picture(91, 428, framed(0, 0, 91, 428, PANEL, PANEL_EDGE), heading(4, 87, 5, "EQ", CYAN),
                   *(legend(60, top + 11, text) for text, top in knobs.items()),
                   *(heading(4, 87, top - 9, text, CYAN) + rect(8, top - 1, 73, 13, RECESS)
                     for text, top in popups.items()),
                   centred(45, 236, "SWITCH"), heading(4, 87, 267, "VOLUME", CYAN), fader_track(45, 276),
                   legend(9, 416, "COMMON"))


def background():
    return picture(841, 511, rect(0, 0, 841, 511, CHASSIS), moved(746, 9, icons.mark(), scale=0.875),
                   title(779, 22, "MARLO", 13), title(779, 36, "Quillon", 13, CYAN, weight="normal"),
                   legend(779, 67, "MASTER", ORANGE))


def pictures():
    odd, even = channel_header(39, 20), channel_header(55, 32)
    return {
        "MainMixerView": background(),
        "ChannelStrip": channel_strip(),
        "ChannelHeaders": strip(HEADER_WIDTH, HEADER_HEIGHT, [odd, even, odd]),
        "MasterStrip": master_strip(),
        "knob2states": controls.knob(36),
        "INS_EF": controls.switch(5, "INS", CYAN),
        "MuteBtn": controls.switch(6, "MUTE", ORANGE),
        "SoloBtn": controls.switch(6, "SOLO", YELLOW),
        "Detail": controls.switch(6, "DETAIL", None),
        "SliderKnob": controls.fader_thumb(BRIGHT),
        "MasterSliderKnob": controls.fader_thumb(ORANGE),
    }
