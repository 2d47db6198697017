"""The product's mark, the toolbar's icons, the title bars' buttons and the logos of the about box, for light and
dark desktops."""

from lettering import centred
from svg import (BRIGHT, CHASSIS, CYAN, DIM_CYAN, LEGEND, ORANGE, PANEL, RULE, YELLOW, disc, framed, moved,
                 picture, rect, shape, strip, stroke, title)

STEEL = "#6f7d8d"
# The toolbar lies on the desktop's colours, light or dark. An icon reads on both when it has a light part and
# a dark one, each large enough: a dark edge for light desktops, a light body for dark ones.
EDGE = "#1f252c"
LIGHT_STEEL = "#c3ccd6"
FOLDER = "#a8700f"


def edged(outline, fill, width=1.2):
    return (f'<path d="{outline}" fill="{fill}" stroke="{EDGE}" stroke-width="{width}" '
            'stroke-linejoin="round"/>')


def mark(accent=CYAN):
    """32 pixels square: a knob whose pointer makes it a Q."""
    return (rect(0, 0, 32, 32, PANEL, 6) + disc(15.5, 15.5, 10.5, accent) + disc(15.5, 15.5, 7, PANEL)
            + stroke("M17 17L25.5 25.5", PANEL, 7) + stroke("M17 17L25.5 25.5", BRIGHT, 3.2))


def application_icon(size):
    return picture(size, size, rect(0, 0, size, size, PANEL), moved(0, 0, mark(), scale=size / 32))


def instrument():
    return framed(0, 7, 16, 9, LIGHT_STEEL, EDGE, 1) + "".join(rect(x, 10, 2, 4, EDGE) for x in range(2, 15, 3))


def sheet(x, y, colour):
    lines = "".join(rect(x + 2, y + row, 5, 1, colour) for row in (3, 5, 7))
    return framed(x, y, 9, 12, BRIGHT, STEEL) + lines


def down_arrow(colour):
    return shape("M6 0h4v4h3l-5 5l-5 -5h3z", colour)


def edged_arrow(colour):
    return edged("M6 0.5h4v4h3l-5 5l-5 -5h3z", colour)


def gear():
    teeth = "".join(moved(8, 8, rect(-2, -8, 4, 16, EDGE, 1), angle=angle) for angle in range(0, 180, 45))
    faces = "".join(moved(8, 8, rect(-1, -7, 2, 14, LIGHT_STEEL), angle=angle) for angle in range(0, 180, 45))
    return teeth + disc(8, 8, 6, EDGE) + faces + disc(8, 8, 5, LIGHT_STEEL) + disc(8, 8, 2.2, EDGE)


def toolbar_icons():
    faders = (rect(x + 1, 3, 1, 10, LEGEND) + rect(x, y, 3, 3, CYAN) for x, y in ((3, 8), (7, 4), (11, 6)))
    tray = stroke("M1.5 9.5v5h13v-5", STEEL, 1.6)
    return {
        "Open": edged("M0.5 1.5h5.5l1 2h7v10h-13.5z", FOLDER) + edged("M3 6h12.5l-2.5 8.5h-13z", YELLOW),
        "Save": (shape("M0 1h13l2 2v12h-15z", DIM_CYAN) + rect(3, 1, 8, 5, BRIGHT) + rect(8, 2, 2, 3, PANEL)
                 + rect(2, 9, 11, 5, BRIGHT)),
        "Setup": gear(),
        "TransmitMulti": instrument() + edged_arrow(ORANGE),
        "ReceiveMulti": instrument() + moved(16, 9, edged_arrow(CYAN), angle=180),
        # Opaque: a dark face in a light rim.
        "MixerIcon": framed(0, 0, 16, 16, PANEL, LEGEND) + "".join(faders),
        "Edit": stroke("M5 11L13 3", ORANGE, 4) + shape("M1 15l1.5 -5l3.5 3.5z", STEEL),
        "Store": tray + moved(0, 2, down_arrow(ORANGE)),
        "Compare": sheet(0, 0, ORANGE) + sheet(7, 4, DIM_CYAN),
        "Monitor": (shape("M1 5h3l4 -4v14l-4 -4h-3z", STEEL)
                    + stroke("M10 5q2 3 0 6M12.5 3q4 5 0 10", DIM_CYAN, 1.4)),
        "Library": rect(1, 2, 4, 13, DIM_CYAN) + rect(6, 4, 4, 11, ORANGE) + rect(11, 1, 4, 14, STEEL),
        "Import": tray + moved(0, 2, down_arrow(DIM_CYAN)),
    }


def logo(height, emblem, name, tagline):
    return picture(64, height, rect(0, 0, 64, height, CHASSIS, 5), emblem,
                   title(32, height - 11, name, 10, anchor="middle"), centred(32, height - 8, tagline))


def dialog_pictures():
    def pennant(colour):
        return stroke("M25 4v13", LEGEND, 1.4) + shape("M27 4l14 4.5l-14 4.5z", colour)

    weave = stroke("M18 13q7 -12 14 -3t14 -3", CYAN, 2) + stroke("M18 7q7 12 14 3t14 3", ORANGE, 2)
    pictures = {f"Toolbar{name}": picture(15 if name == "Save" else 16, 16, drawing)
                for name, drawing in toolbar_icons().items()}
    return pictures | {
        "Halyard": logo(39, pennant(CYAN), "Halyard", "HOSTED"),
        "Halyard2": logo(39, pennant(ORANGE), "Halyard", "EDITOR"),
        "DWRecall": logo(37, weave, "Deckweave", "RECALL"),
        "Marlo_Quillon_apri__win16-256_icon": application_icon(16),
        "Marlo_Quillon_apri__win32-256_icon": application_icon(32),
    }


TITLE_BUTTON = 18


def title_buttons():
    """The buttons of a window's title bar in the workspace: at rest, under the pointer and pressed. Each has
    a dark face of its own, so that it reads on the title bar of an active window and of an inactive one, and
    fills its square, so that nothing of the bar shows through."""
    size = TITLE_BUTTON
    signs = {
        "Minimize": stroke("M5.5 12.5h7", "{ink}", 2),
        "Maximize": stroke("M5.5 5.5h7v7h-7z", "{ink}", 1.6),
        "Restore": stroke("M7.5 5.5h5v5", "{ink}", 1.4) + stroke("M5.5 7.5h5v5h-5z", "{ink}", 1.4),
        "Close": stroke("M5.5 5.5l7 7M12.5 5.5l-7 7", "{ink}", 2),
    }
    looks = ((PANEL, LEGEND, BRIGHT), (PANEL, CYAN, CYAN), (CHASSIS, RULE, LEGEND))
    return {f"Title{name}": strip(size, size, [framed(0, 0, size, size, face, edge) + sign.format(ink=ink)
                                               for face, edge, ink in looks])
            for name, sign in signs.items()}


def component_pictures():
    return {"image_off": picture(32, 32, mark(RULE)), "image_on": picture(32, 32, mark())}
