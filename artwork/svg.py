"""The palette, and the few SVG shapes that all pictures are made of. Units are pixels."""

from dataclasses import dataclass

CHASSIS = "#171b20"
PANEL = "#2a3038"  # Every knob stands on exactly this colour, because its frames are cut out by it.
PANEL_EDGE = "#3b434e"
RECESS = "#0c0e11"
DISPLAY = "#000000"
FAINT = "#323b46"
RULE = "#56616f"
LEGEND = "#aab4c0"
BRIGHT = "#eef2f6"
CYAN = "#3fe0e8"
DIM_CYAN = "#2a8790"
ORANGE = "#ff7a2e"
YELLOW = "#ffd23f"

# Top to bottom.
GRADIENTS = {
    "metal": ("#dfe4ea", "#7d8793"),
    "cap": ("#aeb7c2", "#c9d0d8"),
    "key": ("#515b68", "#3b434e"),
    "header": ("#343c46", "#232830"),
}


@dataclass
class Picture:
    width: int
    height: int
    body: str
    cropped: bool = False  # Stored without its transparent margins, with the offset of what is left.

    def document(self):
        gradients = "".join(
            f'<linearGradient id="{name}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>'
            for name, (top, bottom) in GRADIENTS.items())
        crop = ' data-crop="margins"' if self.cropped else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
                f'width="{self.width}" height="{self.height}" viewBox="0 0 {self.width} {self.height}"{crop}>'
                f"<defs>{gradients}</defs>\n{self.body}\n</svg>\n")


def picture(width, height, *shapes, cropped=False):
    return Picture(width, height, "\n".join(shapes), cropped)


def strip(width, height, frames):
    """Frames of one size, stacked from top to bottom."""
    return picture(width, height * len(frames),
                   *(moved(0, height * i, frame) for i, frame in enumerate(frames)))


def gradient(name):
    return f"url(#{name})"


def moved(x, y, *shapes, scale=1, angle=0):
    return f'<g transform="translate({x} {y}) scale({scale}) rotate({angle:.3f})">{"".join(shapes)}</g>'


def rect(x, y, width, height, fill, radius=0):
    return f'<rect x="{x}" y="{y}" width="{width}" height="{height}" rx="{radius}" fill="{fill}"/>'


def framed(x, y, width, height, fill, edge, radius=0):
    """A rectangle with a border of one pixel inside its bounds."""
    return (rect(x, y, width, height, edge, radius)
            + rect(x + 1, y + 1, width - 2, height - 2, fill, max(radius - 1, 0)))


def disc(x, y, radius, fill):
    return f'<circle cx="{x}" cy="{y}" r="{radius}" fill="{fill}"/>'


def shape(outline, fill, opacity=1):
    return f'<path d="{outline}" fill="{fill}" fill-opacity="{opacity}"/>'


def stroke(outline, colour, width=1):
    return (f'<path d="{outline}" fill="none" stroke="{colour}" stroke-width="{width}" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


def title(x, baseline, text, size, colour=BRIGHT, anchor="start", weight="bold"):
    return (f'<text x="{x}" y="{baseline}" font-family="Liberation Sans" font-size="{size}" '
            f'font-weight="{weight}" fill="{colour}" text-anchor="{anchor}">{text}</text>')
