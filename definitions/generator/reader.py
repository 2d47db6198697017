"""Joins the tables into one checked description of the instrument."""

import tomllib
from dataclasses import replace
from pathlib import Path

from .console import read_console
from .contents import multi_contents, voice_contents
from .errors import TableError, reading
from .kinds import DATA_MAX, Kind, read_kinds
from .links import Effects, bank_link, listed_link
from .model import Bank, Block, Board, Category, Instrument, Layout, Map, Parameter, Part
from .names import VoiceNames
from .parameters import Rows, lay_out, make_setting, parse_address, read_multi_rows, read_voice_rows


def _load(path: Path) -> dict:
    with reading(path.name):
        return tomllib.loads(path.read_text(encoding="utf-8"))


def _blocks(table: dict) -> list[Block]:
    return [Block(name, parse_address(row[0]), row[1] if len(row) > 1 else 1) for name, row in table.items()]


def _multi_map(file: dict, rows: Rows, effects: Effects) -> Map:
    layout = Layout("multi", _blocks(file["blocks"]["multi"]), rows.parameters[file["multi"]["name"]])
    lay_out(layout.blocks, rows)
    category = Category("Multi", layout, "user", 1, file["multi"]["frame"])
    links = effects.links(layout.blocks)
    return Map([layout], [category], {category.name: [category]}, links, rows.symbols, rows.parameters)


def _voice_layout(name: str, file: dict, rows: Rows, multi: Map) -> Layout:
    table = file["layouts"][name]
    copies = [
        (rows.parameters[source], multi.parameters[destination])
        for destination, source in table.get("copies", {}).items()
    ]
    for source, destination in copies:
        if source.setting.kind is not destination.setting.kind:
            raise TableError(f"{source.place} is copied to {destination.place}, which is of another kind")
    name_parameter, category_parameter = rows.parameters[table["name"]], rows.parameters[table["category"]]
    blocks = _blocks(file["blocks"][name])
    return Layout(name, blocks, name_parameter, category_parameter, table["codes"], copies)


def _voice_map(file: dict, rows: Rows, effects: Effects, multi: Map) -> Map:
    layouts = {name: _voice_layout(name, file, rows, multi) for name in file["layouts"]}
    categories = {
        row["name"]: Category(row["name"], layouts[row["layout"]], row["role"], row["voices"], row["frame"])
        for row in file["voice_memory"]["categories"]
    }
    voice = Map(list(layouts.values()), list(categories.values()), {}, [], rows.symbols, rows.parameters)
    voice.transfers = {category.name: [category] for category in voice.with_role("user")}
    for name, members in file["voice_memory"]["transfers"].items():
        voice.transfers[name] = [categories[member] for member in members]
    lay_out(voice.blocks, rows)
    # Nothing edits a voice's effects, so they need their defaults but not their links.
    effects.links(voice.blocks)
    return voice


def _part(table: dict, multi: Map) -> Part:
    symbols = [table[key] for key in ("bank_msb", "bank_lsb", "program", "silence")]
    symbols += [table["exclusive"]["flag"], table["exclusive"]["key"]]
    parameters = [multi.parameters[symbol] for symbol in symbols]
    block = next(block for block in multi.blocks if parameters[0] in block.parameters)
    return Part(block.instances, *parameters)


def _banks(rows: list[dict], voice: Map) -> list[Bank]:
    categories = {category.name: category for category in voice.categories}
    return [Bank(row["short"], categories[row["category"]], row["msb"], row["lsb"]) for row in rows]


def _board(name: str, file: dict, replaced: Block, kinds: dict[str, Kind], names: VoiceNames) -> Board:
    table = file["boards"][name]
    controls = [
        Parameter("", replaced.address.at(low), make_setting(control, kinds[kind], default), name)
        for low, (control, kind, default) in enumerate(table["controls"])
    ]
    block = replace(replaced, parameters=controls)
    if not block.size == len(controls) == replaced.size:
        raise TableError(f"needs {replaced.size} controls of one byte")
    if max(table["identity"]) > DATA_MAX:
        raise TableError("its identity does not fit MIDI data bytes")
    voice_names = [voice for _, voice in names.bank(table["categories"], file["voices"])]
    return Board(name, bytes(table["identity"]), block, voice_names)


def _boards(file: dict, multi: Map, kinds: dict[str, Kind], names: VoiceNames) -> list[Board]:
    blocks = {block.name: block for block in multi.blocks}
    boards = []
    for name in file["boards"]:
        with reading(f"boards.toml, {name}"):
            boards.append(_board(name, file, blocks[file["block"]], kinds, names))
    return boards


def read_instrument(folder: Path) -> Instrument:
    """Raises a TableError that names the row at fault."""
    words = _load(folder / "words.toml")
    kinds = read_kinds(_load(folder / "kinds.toml"), words)
    effects = Effects(_load(folder / "effects.toml"), kinds)
    kinds |= effects.unit_kinds
    multi_rows = read_multi_rows(folder / "multi.csv", kinds)
    voice_rows = read_voice_rows(_load(folder / "voice.toml"), kinds)
    names = VoiceNames(words)

    file = _load(folder / "instrument.toml")
    with reading("instrument.toml"):
        multi = _multi_map(file, multi_rows, effects)
        voice = _voice_map(file, voice_rows, effects, multi)
        part = _part(file["part"], multi)
        banks = _banks(file["voice_memory"]["banks"], voice)
        hidden = {
            name: [multi.parameters[symbol] for symbol in layout.get("hides", [])]
            for name, layout in file["layouts"].items()
        }
        multi.links += [listed_link(row, multi.parameters, kinds) for row in file["links"]]
        multi.links.append(bank_link(part, banks, hidden))
        contents = {category: voice_contents(category, names) for category in voice.categories}
        contents[multi.categories[0]] = [multi_contents(file["power_on"], multi, part, banks, contents)]

    boards = _boards(_load(folder / "boards.toml"), multi, kinds, names)
    console_file = _load(folder / "console.toml")
    with reading("console.toml"):
        console = read_console(console_file, multi, part.count)
    return Instrument(kinds, multi, voice, part, banks, boards, console, contents)
