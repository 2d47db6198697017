"""The instrument as the writers see it. All bytes are device bytes."""

from dataclasses import dataclass, field
from typing import Literal, NamedTuple

from .kinds import Kind


class Address(NamedTuple):
    high: int
    mid: int
    low: int = 0

    def at(self, low: int) -> "Address":
        return self._replace(low=low)

    def instance(self, number: int) -> "Address":
        return self._replace(mid=self.mid + number)


@dataclass(frozen=True)
class Symbol:
    """A row of the symbol dictionary."""

    name: str
    address: Address
    repeated: bool
    label: str = ""
    """Of one of the editor's switches, which have no parameter."""


@dataclass(frozen=True)
class Setting:
    """What a parameter is called and can hold, and a value: its default, or none to keep the present one."""

    name: str
    kind: Kind
    value: bytes | None


@dataclass(eq=False)
class Parameter:
    symbol: str
    address: Address
    """Of the first instance."""
    setting: Setting
    place: str
    """Its row, for messages."""

    @property
    def size(self) -> int:
        return self.setting.kind.size


@dataclass(eq=False)
class Block:
    name: str
    address: Address
    instances: int
    parameters: list[Parameter] = field(default_factory=list)
    """In address order, without gaps."""

    @property
    def size(self) -> int:
        return sum(parameter.size for parameter in self.parameters)

    @property
    def addresses(self) -> list[Address]:
        return [self.address.instance(number) for number in range(self.instances)]

    @property
    def defaults(self) -> bytes:
        return b"".join(parameter.setting.value for parameter in self.parameters)


@dataclass(frozen=True)
class Choice:
    """The settings that the targets of a link take together."""

    name: str
    settings: tuple[Setting, ...]


@dataclass(eq=False)
class Link:
    """The value of one parameter decides the settings of others in its block."""

    source: Parameter
    targets: list[Parameter]
    choices: dict[bytes, Choice]


@dataclass(eq=False)
class Layout:
    """The blocks that make up the multi, or one kind of voice."""

    name: str
    blocks: list[Block]
    name_parameter: Parameter
    category_parameter: Parameter | None = None
    codes: list[str] = field(default_factory=list)
    copies: list[tuple[Parameter, Parameter]] = field(default_factory=list)
    """From a parameter of the voice to one of the part that selects it."""

    @property
    def addresses(self) -> list[Address]:
        return [address for block in self.blocks for address in block.addresses]

    @property
    def size(self) -> int:
        return sum(block.size * block.instances for block in self.blocks)


@dataclass(eq=False)
class Category:
    name: str
    layout: Layout
    role: Literal["user", "preset", "current"]
    voices: int
    frame: int
    """The middle byte of the header and footer of its dumps."""


@dataclass(eq=False)
class Map:
    """What one parameter map of the editor holds."""

    layouts: list[Layout]
    categories: list[Category]
    transfers: dict[str, list[Category]]
    links: list[Link]
    symbols: dict[str, list[Symbol]]
    parameters: dict[str, Parameter]

    @property
    def blocks(self) -> list[Block]:
        return [block for layout in self.layouts for block in layout.blocks]

    def parameter_at(self, address: Address) -> Parameter:
        return next(parameter for parameter in self.parameters.values() if parameter.address == address)

    def with_role(self, role: str) -> list[Category]:
        return [category for category in self.categories if category.role == role]


@dataclass(frozen=True)
class Bank:
    short_name: str
    category: Category
    msb: int
    lsb: int


@dataclass(frozen=True)
class Part:
    """The parameters of a part that mean something to the editor or the instrument itself."""

    count: int
    bank_msb: Parameter
    bank_lsb: Parameter
    program: Parameter
    silence: Parameter
    exclusive_flag: Parameter
    exclusive_key: Parameter


@dataclass(frozen=True)
class Board:
    name: str
    identity: bytes
    block: Block
    voice_names: list[str]


@dataclass(frozen=True)
class Element:
    """What one encoder of the console edits."""

    address: Address
    """Of the first instance."""
    text: str
    width: int = 1
    role: str = ""
    label: str = ""
    toggles: bool = False
    is_character: bool = False
    bit: int | None = None


@dataclass(frozen=True)
class Group:
    """The console's pages for one topic."""

    name: str
    pages: list[list[Element]]
    shift_page: int | None = None
    key: int | None = None


@dataclass(frozen=True)
class Console:
    part: list[Group]
    master: list[Group]
    mixer: list[Group]
    arpeggios: list[tuple]
    first_key_id: int
    display_time: int
    absent: str
    effects_key: dict


@dataclass(frozen=True)
class Instrument:
    kinds: dict[str, Kind]
    multi: Map
    voice: Map
    part: Part
    banks: list[Bank]
    boards: list[Board]
    console: Console
    contents: dict[Category, list[bytes]]
    """What the simulated instrument holds at power-on: for each voice, its blocks joined."""
