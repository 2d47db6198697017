"""The two detail panels. A page's cells lie on a grid of eight columns; plates group them by meaning."""

from dataclasses import dataclass, field

import controls
import diagrams
import icons
from lettering import legend
from svg import (CHASSIS, CYAN, DIM_CYAN, DISPLAY, LEGEND, PANEL, PANEL_EDGE, RECESS, framed, gradient, moved,
                 picture, rect, title)

WIDTH = 616
COLUMNS, CELL_WIDTH, CELL_HEIGHT = 8, 76, 68
# A caption is as wide as a cell but starts five pixels into it, towards the plate's right edge. With one pixel
# between the plates, the longest captions keep clear of that edge.
PLATE_LEFT, PLATE_TOP, PLATE_GAP = 5, 20, 1
FIRST_COLUMN_MARGIN = 2


@dataclass
class Page:
    name: str
    tab: str
    plates: list  # (first cell, last cell), in reading order; one in the top row may add its heading.
    diagram: str = ""  # Explains the page as a whole.
    explained: list = field(default_factory=list)  # (first cell, last cell, diagram): explains those cells.


def plate(first, last, heading=""):
    """Around the places of the cells from `first` to `last`: cells on more than one row take whole rows."""
    (top, left), (bottom, right) = divmod(first, COLUMNS), divmod(last, COLUMNS)
    if top != bottom:
        left, right = 0, COLUMNS - 1
    x, y = PLATE_LEFT + left * CELL_WIDTH, PLATE_TOP + top * CELL_HEIGHT
    width, height = (right - left + 1) * CELL_WIDTH - PLATE_GAP, (bottom - top + 1) * CELL_HEIGHT - PLATE_GAP
    if left == 0:  # The popups and the name stand further left than a knob.
        x, width = x - FIRST_COLUMN_MARGIN, width + FIRST_COLUMN_MARGIN
    return (framed(x, y, width, height, PANEL, PANEL_EDGE, 3)
            + (legend(x + 3, y - 10, heading, CYAN) if heading else ""))


def diagram_place(height, description):
    rows = max(last for _, last, *_ in description.plates) // COLUMNS + 1
    used = PLATE_TOP + rows * CELL_HEIGHT
    return (WIDTH - diagrams.WIDTH) // 2, (used + height - diagrams.HEIGHT) // 2


def page(height, description):
    left, top = diagram_place(height, description)
    return picture(WIDTH, height, rect(0, 0, WIDTH, height, CHASSIS),
                   *(plate(*cells) for cells in description.plates), moved(left, top, description.diagram),
                   *(moved(left, top, drawing) for *_, drawing in description.explained))


def layered_page(name, height, description):
    """A bare page, and for each plate and each explaining diagram a picture that shows only that, cut from one
    of the page's size. The panel hides a plate whose cells are all hidden, and a diagram when one of its cells
    is.
    """
    left, top = diagram_place(height, description)
    pictures = {name: picture(WIDTH, height, rect(0, 0, WIDTH, height, CHASSIS),
                              moved(left, top, description.diagram))}
    for kind, first, last, drawing in layers(description):
        pictures[f"{name}{kind}{first}-{last}"] = picture(
            WIDTH, height, drawing if kind == "Plate" else moved(left, top, drawing), cropped=True)
    return pictures


def layers(description):
    """(kind, first cell, last cell, drawing) of a layered page's pictures, bottom first."""
    return ([("Plate", first, last, plate(first, last, *heading)) for first, last, *heading in description.plates]
            + [("Diagram", first, last, drawing) for first, last, drawing in description.explained])


def header(text, *extras):
    return picture(WIDTH, 40, rect(0, 0, WIDTH, 40, gradient("header")), rect(0, 39, WIDTH, 1, DIM_CYAN),
                   title(9, 24, text, 14), legend(543, 28, "MARLO QUILLON", LEGEND), *extras)


def panel(prefix, tab_prefix, height, header_picture, pages, layered=False):
    pictures = {f"{prefix}Tab": header_picture}
    for number, description in enumerate(pages):
        name = prefix + description.name
        pictures |= layered_page(name, height, description) if layered else {name: page(height, description)}
        pictures[f"{tab_prefix}-{number}-TabBtn"] = controls.tab(description.tab)
    return pictures


def common_pictures():
    parameters = (8, 39)
    name_plate = moved(196, 18, icons.mark(), scale=2) + title(274, 47, "MARLO", 24) + title(
        274, 72, "Quillon", 24, CYAN, weight="normal")
    return panel("CommonDetail", "Com", 359, header("Common Detail"), [
        Page("Arpeggiator", "ARPEGGIO", [(0, 1, "PATTERN"), (2, 7, "PLAYBACK"), (8, 11), (12, 15), (16, 19)],
             diagrams.arpeggio()),
        Page("Reverb", "REVERB", [(0, 1, "REVERB"), (2, 7, "OUTPUT"), parameters]),
        Page("Chorus", "CHORUS", [(0, 1, "CHORUS"), (2, 7, "OUTPUT"), parameters]),
        Page("MEQ", "MASTER EQ", [(0, 3, "MASTER EQUALIZER"), (4, 7), (8, 11), (12, 15), (16, 19)],
             diagrams.equalizer("LOW", "LOW MID", "MID", "HIGH MID", "HIGH")),
        Page("MasterEffect", "MASTER FX", [(0, 1, "MASTER EFFECT"), (2, 7), parameters]),
        Page("InsertionSw", "INSERTION", [(0, 15, "INSERTION EFFECT FOR UP TO EIGHT PARTS"), (16, 19)],
             diagrams.signal_path("PART", "INSERTION", "REVERB/CHORUS", "MASTER")),
        Page("ControlNumber", "CONTROL",
             [(0, 1, "KNOBS"), (2, 3, "FOOT CONTROLLERS"), (4, 5, "BREATH AND RIBBON")],
             diagrams.signal_path("CONTROLLER", "CONTROL NUMBER", "RECEIVE SWITCH", "PART")),
        Page("Name", "NAME", [(0, 1, "MULTI")], name_plate),
    ])


PART = "PartDetail"


def part_layers():
    """(page's picture, kind, first cell, last cell) of every layer of the part detail panel, bottom first."""
    return [(PART + page.name, kind, first, last) for page in part_pages() for kind, first, last, _ in layers(page)]


def part_pictures():
    """Layered, because a part's kind of voice hides the cells that it lacks."""
    number_display = legend(149, 17, "PART") + framed(171, 9, 24, 20, DISPLAY, RECESS)
    return panel(PART, "Prt", 223, header("Part Detail", number_display), part_pages(), layered=True)


def part_pages():
    return [
        Page("General", "GENERAL", [(0, 2, "VOICE"), (3, 4, "MIDI"), (5, 7, "OUTPUT")],
             diagrams.signal_path("MIDI IN", "VOICE", "PART EQ", "OUTPUT")),
        Page("NoteVelo", "NOTE/VEL",
             [(0, 1, "NOTE RANGE"), (2, 3, "VELOCITY RANGE"), (4, 5, "VELOCITY SENSITIVITY")],
             explained=[(0, 1, diagrams.keyboard())]),
        Page("Pitch", "PITCH", [(0, 1, "TUNING"), (2, 3, "PITCH BEND"), (4, 6, "PORTAMENTO")],
             explained=[(4, 6, diagrams.glide())]),
        Page("AEG", "AMP ENV", [(0, 3, "AMPLITUDE ENVELOPE")], explained=[(0, 3, diagrams.amplitude())]),
        Page("FEG", "FILTER", [(0, 2, "FILTER"), (4, 7, "FILTER ENVELOPE")],
             explained=[(0, 1, diagrams.filter_response()), (4, 7, diagrams.filter_envelope())]),
        Page("PartEQ", "PART EQ", [(0, 1, "LOW"), (2, 3, "HIGH"), (4, 6, "MID")],
             explained=[(0, 6, diagrams.equalizer("LOW", "MID", "HIGH"))]),
        Page("RcvSw", "RECEIVE", [(0, 17, "RECEIVE SWITCHES")]),
    ]
