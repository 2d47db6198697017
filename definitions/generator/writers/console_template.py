"""The Corvan console's template."""

from itertools import accumulate

from ..console import FIELDS
from ..model import Console, Element, Group, Instrument
from ..output import Output
from ..sections import SectionFile

MIDI_TYPE = 0
NONE = -1

KEYS, FADERS = 61, 9
FIRST_PUSH_KEY, VIEW_KEY, REMOTE_ON_KEY, QUICK_WALK_KEY = 18, 26, 41, 49
FIELD_PITCH, SECOND_LINE = 7, 0x40

# The kinds of special element, which stand above their argument.
SPECIAL_KINDS = {"": 0, "arpeggio": 17, "voice": 33, "bank": 34, "not-for-drums": 35, "insertion": 37}

# Trees of one format have one shape, so each kind of tree has a format of its own. Its value is the type of
# its windows: 0 shows one parameter of eight parts, 1 several parameters.
PART_FORMAT, MASTER_FORMAT, MIXER_FORMAT = range(3)
FORMAT_TYPES = [1, 1, 0]

# Lamp 26 is lit on the mixer's pages.
DETAIL_LAMP, MIXER_LAMP = 0, 1
MIXER_DISPLAY = 0

SWITCH_STYLE, CHARACTER_STYLE = range(2)
# What cannot stand in a definition file goes by its name.
CHARACTER_NAMES = {0: "End", 32: "Space", 44: "Comma", 59: "Semi", 91: "LBrack", 93: "RBrack"}


def _lamp(console: Console, key: int, lit: bool) -> tuple:
    return 3, bytes([0x90, console.first_key_id + key, 0x7F if lit else 0x00])


def _element_fields(element: Element, part: int | None, field: int) -> tuple:
    """From the knob to the display style. `part` is none on the master's pages."""
    insertion = element.role == "insertion"
    mask = NONE if insertion or element.bit is None else element.bit
    switch = insertion or mask != NONE
    argument = (part if element.bit is None else element.bit) if insertion else 0
    address = element.address if insertion or part is None else element.address.instance(part)
    special = f"{SPECIAL_KINDS[element.role] << 16 | argument:X}"
    style = SWITCH_STYLE if switch else CHARACTER_STYLE if element.is_character else NONE
    return field, switch or element.toggles, field, element.width, bytes(address), special, mask, style


class _Template:
    def __init__(self, instrument: Instrument):
        self.instrument = instrument
        self.console = instrument.console
        self.parts = instrument.part.count
        self.file = SectionFile()
        self.windows: list[tuple[int, str]] = []

    def detail_window(self, name: str, title: str, page: list[Element], part: int | None) -> None:
        self.file.section(name, MidiFormat=MIDI_TYPE, SendMsg1Size=0, SendMsg2Size=0, ConstantStr=(0, title))
        fields = accumulate((element.width for element in page), initial=0)
        rows = [
            _element_fields(element, part, field) + ((True, element.text) if element.text else (False,))
            for element, field in zip(page, fields)
        ]
        self.file.items(rows, "ParamSize")

    def mixer_window(self, name: str, element: Element, key: int) -> None:
        self.file.section(name, MidiFormat=MIDI_TYPE)
        self.file.items([_lamp(self.console, key, True)], "SendMsg1Size")
        self.file.items([_lamp(self.console, key, False)], "SendMsg2Size")

        places = [divmod(part, FIELDS) for part in range(self.parts)]
        labels = [
            (bank, field, f"{element.label:3}{part + 1:3}") for part, (bank, field) in enumerate(places)
        ]
        title = element.text or self.instrument.multi.parameter_at(element.address).setting.name
        titles = [
            (bank, 0, f"{title} of parts {bank * FIELDS + 1} to {(bank + 1) * FIELDS}")
            for bank in range(self.parts // FIELDS)
        ]
        rows = [
            (bank, *_element_fields(element, part, field), False) for part, (bank, field) in enumerate(places)
        ]
        for mode, constants in (("DispModeValue", labels), ("DispModeName", titles)):
            self.file.subsection(mode)
            self.file.items(constants, "ConstantSize")
            self.file.items(rows, "VariableSize")

    def tree(self, title: str, groups: list[Group], window_format: int, part: int | None = None) -> str:
        """Writes the tree with its groups and windows, and returns its name."""
        tree = title.replace(" ", "")
        group_names = [f"{tree}.{group.name}" for group in groups]
        self.listing(tree, group_names)
        for name, group in zip(group_names, groups):
            windows = [f"{name.replace(' ', '')}.{number + 1}" for number in range(len(group.pages))]
            self.listing(
                name, windows, **({} if group.shift_page is None else {"DispShiftNum": group.shift_page})
            )
            for number, (window, page) in enumerate(zip(windows, group.pages)):
                self.windows.append((window_format, window))
                if window_format == MIXER_FORMAT:
                    self.mixer_window(window, page[0], group.key)
                else:
                    count = f" {number + 1}/{len(windows)}" if len(windows) > 1 else ""
                    self.detail_window(window, f"{title}: {group.name}{count}", page, part)
        return tree

    def listing(self, name: str, items, **keys) -> None:
        self.file.section(name, **keys)
        self.file.items(items, "Size")

    def trees(self) -> None:
        """The parts' trees come first, so that a tree's position is its part."""
        console, rows = self.console, []
        for part in range(self.parts):
            bank, position = divmod(part, FIELDS)
            name = self.tree(f"Part {part + 1}", console.part, PART_FORMAT, part)
            rows.append((part + 1, name, PART_FORMAT, DETAIL_LAMP, position, bank))
        master = self.tree("Common", console.master, MASTER_FORMAT)
        rows.append((self.parts + 1, master, MASTER_FORMAT, DETAIL_LAMP, FIELDS, NONE))
        mixer = self.tree("Mixer", console.mixer, MIXER_FORMAT)
        rows.append((MIXER_DISPLAY, mixer, MIXER_FORMAT, MIXER_LAMP, NONE, NONE))

        self.listing("WindowFormat", FORMAT_TYPES)
        self.listing("WindowList", self.windows)
        self.listing("WindowTreeList", rows)
        self.listing("InitDispWindowTree", ["0-0-0"])

    def jumps(self) -> None:
        """Every jump that applies is made in turn, so the one with the shift key comes last."""
        console, master, mixer = self.console, self.parts, self.parts + 1
        rows = []
        for number, group in enumerate(console.mixer):
            rows.append((NONE, group.key, NONE, f"{mixer}-{number}-0"))
            if len(group.pages) > 1:
                rows.append((NONE, group.key, QUICK_WALK_KEY, f"{mixer}-{number}-1"))

        effects = console.effects_key
        for lamp, tree, groups, name in (
            (DETAIL_LAMP, mixer, console.mixer, effects["mixer_group"]),
            (MIXER_LAMP, master, console.master, effects["master_group"]),
        ):
            rows.append(
                (lamp, effects["key"], NONE, f"{tree}-{[group.name for group in groups].index(name)}-0")
            )
        self.listing("KeyOnJump", rows)

    def hardware(self) -> None:
        console = self.console
        self.listing("Support", ["Corvan"])
        self.file.section("InitItem", Standalone="StartUp")
        # A full refresh returns to the first part's pages without leaving the mixer's, whose lamps must go out.
        mixer_keys = [VIEW_KEY, *(group.key for group in console.mixer)]
        self.listing("StartUp", [_lamp(console, key, key == REMOTE_ON_KEY) for key in (REMOTE_ON_KEY, *mixer_keys)])
        self.listing("KeyIDList", [bytes([console.first_key_id + key]) for key in range(KEYS)])
        self.listing("FaderIDList", range(FADERS))
        self.listing("EncoderIDList", range(FIELDS))
        self.listing("KnobCombination", [(FIRST_PUSH_KEY + knob, knob) for knob in range(FIELDS)])
        columns = [field * FIELD_PITCH for field in range(FIELDS)]
        self.listing(
            "LcdAddrStruct", [(bytes([column]), bytes([SECOND_LINE + column])) for column in columns]
        )

    def values(self) -> None:
        volume = self.instrument.part.silence.address
        pairs = [
            (bytes(volume.instance(part)), bytes(volume.instance(part + FIELDS))) for part in range(FIELDS)
        ]
        master_volume = self.instrument.multi.parameters["kCommMasterVol"].address
        self.file.section("BankGroup", Size=self.parts // FIELDS)
        self.listing("FaderValueDisplay", pairs, MidiFormat=MIDI_TYPE)
        self.listing("FaderMasterValueDisplay", [bytes(master_volume)], MidiFormat=MIDI_TYPE)
        self.file.section("DisplayTime", Time=self.console.display_time)
        self.listing("InvalidChar", [(1, self.console.absent)])
        self.listing("DispStyleList", ["Switch", "Character"])
        characters = {code: chr(code) for code in range(33, 127)} | CHARACTER_NAMES
        self.listing("Character", characters.items(), ParamSize=1)
        self.listing("Switch", [(0, "Off"), (1, "On")], ParamSize=1)
        self.listing("BitMaskPattern", [(1, bytes([1 << bit])) for bit in range(7)])


def write(instrument: Instrument, output: Output) -> None:
    template = _Template(instrument)
    template.hardware()
    template.values()
    template.jumps()
    template.trees()
    output.add(output.editor_folder / "Corvan.tpr", template.file)
