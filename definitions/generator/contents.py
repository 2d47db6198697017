"""What the simulated instrument holds at power-on."""

from .errors import reading
from .kinds import VOICE_NAME, pack
from .model import Address, Bank, Category, Layout, Map, Parameter, Part
from .names import NAME_LENGTH, VoiceNames, scatter

UNCATEGORISED = "--"


class Image:
    """The bytes of one voice or multi, from the defaults on."""

    def __init__(self, layout: Layout):
        self.bytes = bytearray()
        self._starts: dict[Address, int] = {}
        for block in layout.blocks:
            defaults = block.defaults
            for address in block.addresses:
                self._starts[address] = len(self.bytes)
                self.bytes += defaults

    def start(self, parameter: Parameter, instance: int = 0) -> int:
        return self._starts[parameter.address.instance(instance).at(0)] + parameter.address.low

    def get(self, parameter: Parameter, instance: int = 0) -> bytes:
        start = self.start(parameter, instance)
        return bytes(self.bytes[start : start + parameter.size])

    def set(self, parameter: Parameter, value: bytes, instance: int = 0) -> None:
        start = self.start(parameter, instance)
        self.bytes[start : start + len(value)] = value


def _varied(parameter: Parameter, voice_name: str) -> bytes:
    """A value within a third of the range of the default, or either state of a switch."""
    kind = parameter.setting.kind
    default = parameter.setting.value[0]
    reach = max(1, (kind.maximum - kind.minimum) // 3)
    values = range(max(kind.minimum, default - reach), min(kind.maximum, default + reach) + 1)
    return pack(values[scatter(voice_name, parameter.symbol) % len(values)], kind.size)


def voice_contents(category: Category, names: VoiceNames) -> list[bytes]:
    layout = category.layout
    codes = layout.codes
    if category.role == "user" and len(codes) > 1:
        codes = [*codes, UNCATEGORISED]

    image = Image(layout)
    voices = []
    for code, name in names.bank(codes, category.voices):
        image.set(layout.name_parameter, name.encode("ascii").ljust(VOICE_NAME.size))
        image.set(layout.category_parameter, layout.category_parameter.setting.kind.encode(code))
        for source, _ in layout.copies:
            image.set(source, _varied(source, name))
        voices.append(bytes(image.bytes))
    return voices


def multi_contents(
    table: dict, multi: Map, part: Part, banks: list[Bank], voices: dict[Category, list[bytes]]
) -> bytes:
    """The multi of the table, with the linked and copied values that the instrument itself would set."""
    (layout,) = multi.layouts
    image = Image(layout)
    image.set(layout.name_parameter, table["name"].encode("ascii").ljust(NAME_LENGTH, b"\0")[:NAME_LENGTH])
    for symbol, shown in table["values"].items():
        with reading(symbol):
            parameter = multi.parameters[symbol]
            for instance, value in enumerate(shown if isinstance(shown, list) else [shown]):
                image.set(parameter, parameter.setting.kind.encode(value), instance)

    for link in multi.links:
        if link.source is not part.bank_lsb:
            for target, setting in zip(link.targets, link.choices[image.get(link.source)].settings):
                image.set(target, setting.value)

    categories = {bytes([bank.msb, bank.lsb]): bank.category for bank in banks}
    for number in range(part.count):
        category = categories[image.get(part.bank_msb, number) + image.get(part.bank_lsb, number)]
        voice = Image(category.layout)
        voice.bytes[:] = voices[category][image.get(part.program, number)[0]]
        for source, destination in category.layout.copies:
            image.set(destination, voice.get(source), number)
    return bytes(image.bytes)
