"""The stored voices, and the rules that tie a part to the voice that it plays."""

from ..model import Address, Instrument, Layout, Map, Parameter, Part
from ..names import NAME_LENGTH
from ..sections import SectionFile
from . import MIDI_TYPE

NO_STEP = bytes(Address(0, 0))
PART_STEP = bytes(Address(0, 1))
VOICE_NUMBER_STYLE = 3
EXCLUSIVE_FLAG_FUNCTION = 100


def _typed(parameter: Parameter) -> tuple:
    return MIDI_TYPE, bytes(parameter.address)


def _block_rows(layout: Layout) -> list[tuple]:
    return [(MIDI_TYPE, bytes(address)) for address in layout.addresses]


def _header_rows(layout: Layout) -> list[tuple]:
    """How a list shows a voice: by name, number and category."""

    def row(is_text: bool, parameter: Parameter, label: str) -> tuple:
        address = bytes(parameter.address)
        return is_text, len(address), MIDI_TYPE, address, address, parameter.size, 0, label

    rows = [row(True, layout.name_parameter, "Name")]
    if layout.category_parameter:
        rows.append((False, 0, MIDI_TYPE, NO_STEP, NO_STEP, 1, VOICE_NUMBER_STYLE, "Number"))
        rows.append(row(False, layout.category_parameter, "Category"))
    return rows


def write_voice_memory(file: SectionFile, map_: Map) -> None:
    file.listing("LibHdrTplList", [f"Header of {layout.name}" for layout in map_.layouts])
    file.listing("bank_block_adrs_list", [f"Blocks of {layout.name}" for layout in map_.layouts])
    for layout in map_.layouts:
        file.listing(f"Header of {layout.name}", _header_rows(layout))
        file.listing(f"Blocks of {layout.name}", _block_rows(layout))

    file.listing("voice_memory_category", [f"Category {category.name}" for category in map_.categories])
    for category in map_.categories:
        name_field = (*_typed(category.layout.name_parameter), NAME_LENGTH, 0)
        # The multi has no category of its own; the editor reads only the address's length there.
        category_parameter = category.layout.category_parameter or category.layout.name_parameter
        category_field = (*_typed(category_parameter), category_parameter.size, 0)
        file.listing(
            f"Category {category.name}",
            _block_rows(category.layout),
            name=category.name,
            current=0,
            edit=category.role == "user",
            preset_voice=category.role == "preset",
            template=map_.layouts.index(category.layout),
            voice_num=category.voices,
            voice_name_adrs=name_field,
            voice_cate_adrs=category_field,
        )


def write_part_rules(file: SectionFile, part: Part) -> None:
    addresses = [bytes(part.silence.address.instance(number)) for number in range(part.count)]
    file.listing("solo_mute_info", addresses, solo_mode=1, mute_mode=1, midi_format=MIDI_TYPE)

    file.listing("param_special_func", ["Arpeggio Switch"])
    file.section(
        "Arpeggio Switch",
        func_type=EXCLUSIVE_FLAG_FUNCTION,
        repeat_cnt=part.count,
        repeat_address=(PART_STEP, NO_STEP),
    )
    file.items([(*_typed(part.exclusive_flag), *_typed(part.exclusive_key))], "param_size")


def write_copy_rules(file: SectionFile, instrument: Instrument) -> None:
    part = instrument.part
    file.section(
        "PrmCopyInfo",
        repeat_cnt=part.count,
        repeat_address=(MIDI_TYPE, PART_STEP),
        BankMSB=_typed(part.bank_msb),
        BankLSB=_typed(part.bank_lsb),
        Trigger=_typed(part.program),
    )
    number = instrument.voice.categories.index
    rows = [
        (bytes([bank.msb]), bytes([bank.lsb]), number(bank.category), bank.category.layout.name.title())
        for bank in instrument.banks
    ]
    file.items(rows, "bank_size")
    for layout in dict.fromkeys(bank.category.layout for bank in instrument.banks):
        file.section(f"Info{layout.name.title()}", repeat_address=(NO_STEP, PART_STEP))
        pairs = [(*_typed(source), *_typed(target)) for source, target in layout.copies]
        file.items(pairs, "copy_param_size")
