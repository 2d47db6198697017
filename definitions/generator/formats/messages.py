"""The instrument's messages, and the tables by which the editor requests and sends dumps."""

from ..model import Address, Category, Layout, Map
from ..sections import SectionFile
from . import MIDI_TYPE

ABSENT = -1
HEADER = 0x0E
FOOTER = 0x0F
MULTIPLE_FRAME = 0x70
NUMBER_POSITION = 2
FRAMED = 1
TIME_OUT_MS = 4000

# The template, and where the byte count, the address and the sum start.
FORMATS = {
    "Parameter Change": ("F07D104B", ABSENT, 4, ABSENT),
    "Dump Request": ("F07D204B", ABSENT, 4, ABSENT),
    "Bulk Dump": ("F07D004B", 4, 6, 4),
}


def write_formats(file: SectionFile) -> None:
    change, request, dump = range(len(FORMATS))
    file.listing("midi_format", [(change, change, request, dump)])
    file.listing("midi_format_list", FORMATS)
    for name, (template, count_position, address_position, sum_start) in FORMATS.items():
        file.section(
            name,
            midi_type=0,
            midi_format=(len(template) // 2, template),
            device_num_pos=2,
            byte_count_pos=count_position,
            adrs_pos=address_position,
            checksum=(sum_start, 0),
            header=0,
            adrsLen=len(Address._fields),
            modify_flag=0,
        )


def _span(first: Address, last: Address) -> tuple:
    return MIDI_TYPE, bytes(first), bytes(first), bytes(last)


def _frames(high: int, category: Category) -> tuple:
    first = Address(high, category.frame)
    return _span(first, first.at(category.voices - 1))


def _write_requests(file: SectionFile, name: str, entries: dict[str, list[Category]]) -> None:
    file.listing(name, [f"Request {entry}" for entry in entries], time_out=TIME_OUT_MS, ReqWaitTime=0)
    for entry, categories in entries.items():
        items = [(*_frames(HEADER, category), FRAMED) for category in categories]
        file.listing(f"Request {entry}", items, name=entry)


def _write_dump(file: SectionFile, name: str, category: Category, **keys: int) -> None:
    layout = category.layout
    file.listing(
        name,
        [_span(block.address, block.addresses[-1]) for block in layout.blocks],
        header=_frames(HEADER, category),
        hooter=_frames(FOOTER, category),
        blkSize=len(layout.addresses),
        **keys,
    )


def _current_category(map_: Map, layout: Layout) -> Category:
    """The multi has no category for its edit buffer, and goes out in its own frame."""
    return next(each for each in [*map_.with_role("current"), *map_.categories] if each.layout is layout)


def write_bulk_tables(file: SectionFile, map_: Map) -> None:
    for name, high in (("header", HEADER), ("hooter", FOOTER)):
        file.listing(
            name, [(*_frames(high, each), NUMBER_POSITION, kind) for kind, each in enumerate(map_.categories)]
        )
    _write_requests(file, "bulk_req_list", map_.transfers)

    user = map_.with_role("user")
    file.listing(
        "bulk_out_list",
        [(name, len(members), *map(user.index, members)) for name, members in map_.transfers.items()],
    )
    file.listing("bulk_out_item_list", [f"Dump {category.name}" for category in user])
    for category in user:
        _write_dump(file, f"Dump {category.name}", category, LibCateNo=map_.categories.index(category))
    file.listing("bulk_out_current_list", [f"Dump current {layout.name}" for layout in map_.layouts])
    for layout in map_.layouts:
        _write_dump(file, f"Dump current {layout.name}", _current_category(map_, layout))
    file.listing("EditBuffSelPrmChngList", [])

    if len(user) > 1:
        header, footer = Address(HEADER, MULTIPLE_FRAME), Address(FOOTER, MULTIPLE_FRAME)
        file.section(
            "multiple_bulk_control",
            WaitTime=0,
            header0=(*_span(header, header), 0),
            footer0=(*_span(footer, footer), 0),
        )
    if presets := map_.with_role("preset"):
        file.section("preset_info", preset_file="MARLOPRESETS")
        _write_requests(file, "preset_bulk_req_list", {"Presets": presets})
