"""What a parameter can hold and how it is displayed (kinds.toml)."""

from dataclasses import dataclass, field, replace

from .errors import TableError, reading
from .names import NAME_LENGTH, arpeggio_names

DATA_BITS = 7
DATA_MAX = 0x7F

# The editor's packing types by byte count, and its built-in display styles by the offset that they add.
PACKING_BY_SIZE = {1: 5, 2: 4, 3: 7, 4: 8}
UNPACKED = 0
STYLE_BY_OFFSET = {0: 0, -64: 8, 1: 22}
HIDDEN = -1
FIRST_ASSIGN_STYLE = 100


def pack(value: int, size: int) -> bytes:
    """The device bytes of a value: seven bits in each, the highest first."""
    return bytes((value >> DATA_BITS * place) & DATA_MAX for place in reversed(range(size)))


def unpack(device_bytes: bytes) -> int:
    return sum(byte << DATA_BITS * place for place, byte in enumerate(reversed(device_bytes)))


@dataclass(frozen=True, eq=False)
class Kind:
    name: str
    minimum: int
    maximum: int
    size: int = 1
    packing: int = PACKING_BY_SIZE[1]
    offset: int = 0
    hidden: bool = False
    texts: dict[int, str] = field(default_factory=dict)
    numbers: dict[int, float] = field(default_factory=dict)
    """What the texts say, where they are numbers."""
    style_name: str = ""
    """The section of the texts; empty without any."""

    def resized(self, size: int) -> "Kind":
        return replace(self, size=size, packing=PACKING_BY_SIZE[size])

    def encode(self, shown: str | float) -> bytes:
        """The device bytes of the value that is displayed so. A number between two steps takes the nearer."""
        value = self._value(shown)
        if value is None or not self.minimum <= value <= self.maximum:
            raise TableError(f"{shown!r} is outside the range of {self.name}")
        return pack(value, self.size)

    def _value(self, shown: str | float) -> int | None:
        for value, text in self.texts.items():
            if text == str(shown):
                return value
        try:
            number = float(shown)
        except ValueError:
            return None
        if not self.texts:
            return int(number) - self.offset
        if self.numbers and min(self.numbers.values()) <= number <= max(self.numbers.values()):
            return min(self.numbers, key=lambda value: abs(self.numbers[value] - number))
        return None


def _filled(byte: int, size: int) -> int:
    return unpack(bytes([byte] * size))


RESERVED = Kind("reserved", 0, DATA_MAX, hidden=True)
EFFECT_PARAMETER = Kind("effect-parameter", 0, DATA_MAX, hidden=True).resized(2)
VOICE_NAME = Kind("voice-name", _filled(0x20, NAME_LENGTH), _filled(0x7E, NAME_LENGTH), NAME_LENGTH, UNPACKED)

# The three bytes that identify a board: as its place among the boards found, or displayed as its name.
BOARD_TYPE = Kind("board-type", 0, _filled(DATA_MAX, 3), 3, FIRST_ASSIGN_STYLE)
BOARD_NAME = replace(BOARD_TYPE, name="board-name", packing=UNPACKED, style_name="PlugInBoardName")


def listed(name: str, texts: list[str]) -> Kind:
    return Kind(name, 0, len(texts) - 1, texts=dict(enumerate(texts)), style_name=f"Style {name}")


def _pan(value: int) -> str:
    distance = value - 64
    return "C" if distance == 0 else f"{'L' if distance < 0 else 'R'}{abs(distance)}"


def _note(value: int) -> str:
    octave, step = divmod(value, 12)
    return "C C# D D# E F F# G G# A A# B".split()[step] + str(octave - 2)


def _composed_texts(row: dict, values: range, words: dict) -> list[str]:
    rules = {
        "pan": lambda: map(_pan, values),
        "note": lambda: map(_note, values),
        "channel": lambda: [*(str(value + 1) for value in values[:-1]), row["last"]],
        "category": lambda: words["voices"]["nouns"],
        "arpeggio": lambda: arpeggio_names(words),
    }
    return list(rules[row["rule"]]())


def _numbers(row: dict, values: range) -> list[float]:
    fractions = [step / (len(values) - 1) for step in range(len(values))]
    if "linear" in row:
        first, last = row["linear"]
        # Adding 0.0 turns a rounded -0.0 into 0.0.
        return [round(first + (last - first) * fraction, 6) + 0.0 for fraction in fractions]
    first, last = row["curve"]
    return [float(f"{first * (last / first) ** fraction:.{row['digits']}g}") for fraction in fractions]


def _number_text(pattern: str, number: float) -> str:
    text = pattern.format(number)
    return text.removeprefix("+") if number == 0 else text


def _read_kind(name: str, row: dict, words: dict) -> Kind:
    if "texts" in row:
        return listed(name, row["texts"])

    minimum, maximum = row["range"]
    size = row.get("size", 1 if maximum <= DATA_MAX else 2)
    if not 0 <= minimum < maximum <= _filled(DATA_MAX, size):
        raise TableError("the range is empty or does not fit the size")
    kind = Kind(name, minimum, maximum, offset=row.get("offset", 0)).resized(size)
    if kind.offset not in STYLE_BY_OFFSET:
        raise TableError(f"the editor cannot display an offset of {kind.offset}")

    values = range(minimum, maximum + 1)
    numbers = _numbers(row, values) if "format" in row else []
    if "rule" in row:
        texts = _composed_texts(row, values, words)
    elif numbers:
        texts = [_number_text(row["format"], number) for number in numbers]
    else:
        return kind
    if len(set(texts)) < len(texts):
        raise TableError("two values are displayed alike")
    return replace(
        kind, texts=dict(zip(values, texts)), numbers=dict(zip(values, numbers)), style_name=f"Style {name}"
    )


def read_kinds(table: dict, words: dict) -> dict[str, Kind]:
    kinds = {kind.name: kind for kind in (EFFECT_PARAMETER, BOARD_TYPE, BOARD_NAME)}
    for name, row in table.items():
        with reading(f"kinds.toml, {name}"):
            kinds[name] = _read_kind(name, row, words)
    return kinds
