from collections.abc import Iterator

from ..kinds import DATA_MAX, pack
from ..model import Address, Block, Link, Parameter, Setting
from ..sections import SectionFile
from . import MIDI_TYPE
from .styles import DisplayStyles

NO_LINK = -1
KEEP_VALUE = b"\xff"
KEEP_INSTANCE = bytes([0x00, 0xFF, 0x00])


def _byte_columns(setting: Setting) -> Iterator[tuple[bytes, ...]]:
    """The minimum, maximum and value of each byte."""
    kind = setting.kind
    value = KEEP_VALUE * kind.size if setting.value is None else setting.value
    for column in zip(pack(kind.minimum, kind.size), pack(kind.maximum, kind.size), value):
        yield tuple(bytes([byte]) for byte in column)


def _parameter_lines(parameter: Parameter, styles: DisplayStyles, link: int) -> Iterator[tuple]:
    kind = parameter.setting.kind
    for low, column in enumerate(_byte_columns(parameter.setting), parameter.address.low):
        place = (bytes(parameter.address.at(low)), 0, low, kind.size)
        yield *place, *column, kind.packing, styles.number(kind), link, parameter.setting.name


def _item_lines(setting: Setting, styles: DisplayStyles) -> Iterator[tuple]:
    kind = setting.kind
    for column in _byte_columns(setting):
        yield bytes([kind.size]), *column, kind.packing, styles.number(kind), setting.name


def write_blocks(file: SectionFile, blocks: list[Block], links: list[Link], styles: DisplayStyles) -> None:
    link_numbers = {link.source: number for number, link in enumerate(links)}
    file.listing("block_list", [f"Block {block.name}" for block in blocks])
    for block in blocks:
        addresses = bytes(block.address), bytes(block.addresses[-1].at(DATA_MAX))
        counters = bytes(Address(0, 0)), bytes(Address(0, block.instances - 1))
        file.section(
            f"Block {block.name}",
            Name=block.name,
            MemSize=block.size * block.instances,
            midi=MIDI_TYPE,
            adrsInfoSize=1,
            info0=(*addresses, *counters, block.size),
            BlkPrmSize=len(block.parameters),
        )
        file.items(
            line
            for parameter in block.parameters
            for line in _parameter_lines(parameter, styles, link_numbers.get(parameter, NO_LINK))
        )


def write_links(file: SectionFile, links: list[Link], styles: DisplayStyles) -> None:
    """No set is transmitted: the instrument makes the same changes by itself."""
    choices = {choice.name: choice for link in links for choice in link.choices.values()}
    numbers = {name: number for number, name in enumerate(choices)}

    file.listing("InitLinkList", [(number, number) for number in range(len(links))])
    file.listing("Init adrs", [f"Targets of {link.source.symbol}" for link in links])
    file.listing("InitDataMapList", [f"Values of {link.source.symbol}" for link in links])
    file.listing("Init data", choices)
    for link in links:
        rows = [(MIDI_TYPE, bytes(target.address._replace(mid=0)), KEEP_INSTANCE) for target in link.targets]
        file.listing(f"Targets of {link.source.symbol}", rows)
        rows = [(value, numbers[choice.name]) for value, choice in link.choices.items()]
        file.listing(f"Values of {link.source.symbol}", rows)
    for name, choice in choices.items():
        file.section(name, prmSize=(len(choice.settings), 0))
        file.items(line for setting in choice.settings for line in _item_lines(setting, styles))
