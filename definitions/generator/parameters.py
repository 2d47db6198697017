"""Reads the parameter rows (multi.csv, voice.toml) and lays them out in blocks."""

import csv
import re
from collections.abc import Iterator
from dataclasses import dataclass, field
from pathlib import Path

from .errors import TableError, reading
from .kinds import DATA_MAX, EFFECT_PARAMETER, RESERVED, VOICE_NAME, Kind
from .model import Address, Block, Parameter, Setting, Symbol

MAX_BLOCK_SIZE = 127
REPEATED = "nn"
UNUSED_EFFECT_PARAMETER = Setting("Unused", EFFECT_PARAMETER, bytes(EFFECT_PARAMETER.size))


def parse_address(text: str) -> Address:
    numbers = bytes.fromhex(text.replace(REPEATED, "00"))
    if len(numbers) not in (2, 3) or max(numbers) > DATA_MAX:
        raise TableError(f"{text!r} is no address")
    return Address(*numbers)


@dataclass
class Rows:
    symbols: dict[str, list[Symbol]] = field(default_factory=dict)
    parameters: dict[str, Parameter] = field(default_factory=dict)

    def add_symbol(self, table: str, name: str, address: Address, address_text: str, label: str = "") -> None:
        self.symbols.setdefault(table, []).append(Symbol(name, address, REPEATED in address_text, label))

    def add_parameter(self, parameter: Parameter) -> None:
        if self.parameters.setdefault(parameter.symbol, parameter) is not parameter:
            raise TableError(f"{parameter.symbol} is defined twice")


def make_setting(name: str, kind: Kind, default: str | float) -> Setting:
    return UNUSED_EFFECT_PARAMETER if kind is EFFECT_PARAMETER else Setting(name, kind, kind.encode(default))


def _csv_rows(path: Path) -> Iterator[tuple[str, dict[str, str]]]:
    lines = enumerate(path.read_text(encoding="utf-8").splitlines(), 1)
    (_, columns), *rows = [
        (number, [cell.strip() for cell in next(csv.reader([line]))])
        for number, line in lines
        if line.strip() and not line.startswith("#")
    ]
    for number, cells in rows:
        yield f"{path.name}:{number}", dict(zip(columns, cells))


def _expand(row: dict[str, str]) -> Iterator[dict[str, str]]:
    """The rows that one with {1..n} in its symbol stands for."""
    series = re.fullmatch(r"(\w+)\{1\.\.(\d+)\}", row["symbol"])
    if not series:
        yield row
        return
    count = int(series[2])
    is_text = row["kind"] == "character"
    defaults = row["default"].encode("ascii").ljust(count, b"\0") if is_text else [row["default"]] * count
    for number, default in zip(range(1, count + 1), defaults, strict=True):
        yield row | {"symbol": f"{series[1]}{number}", "name": row["name"].format(number), "default": default}


def read_multi_rows(path: Path, kinds: dict[str, Kind]) -> Rows:
    rows = Rows()
    for line, written in _csv_rows(path):
        with reading(f"{line} ({written.get('symbol')})"):
            address = parse_address(written["address"])
            for row in _expand(written):
                if row["table"]:
                    rows.add_symbol(row["table"], row["symbol"], address, row["address"], row["name"])
                if row["kind"] != "editor-switch":
                    setting = make_setting(row["name"], kinds[row["kind"]], row["default"])
                    place = f"{line} ({row['symbol']})"
                    rows.add_parameter(Parameter(row["symbol"], address, setting, place))
                    address = address.at(address.low + setting.kind.size)
    return rows


def _name_from_symbol(symbol: str) -> str:
    """kNrmElmAEGDecay1Time is called "AEG Decay1 Time"."""
    return " ".join(re.findall(r"[A-Z]+\d*(?![a-z])|[A-Z][a-z]+\d*", symbol)[2:])


def _read_voice_table(rows: Rows, name: str, table: dict, rules: list, kinds: dict[str, Kind]) -> None:
    block = parse_address(table["block"])
    if "name" in table:
        for low, symbol in enumerate(table["name"]):
            rows.add_symbol(name, symbol, block.at(low), table["block"])
        text = table["initial_name"].encode("ascii").ljust(VOICE_NAME.size)[: VOICE_NAME.size]
        setting = Setting("Name", VOICE_NAME, text)
        rows.add_parameter(Parameter(table["name"][0], block, setting, f"voice.toml, {name}"))

    for start, symbols in table["at"].items():
        low = int(start, 16)
        for symbol in symbols:
            rows.add_symbol(name, symbol, block.at(low), table["block"])
            if table.get("overlay"):
                low += RESERVED.size
                continue
            _, kind, default = next(rule for rule in rules if re.search(rule[0], symbol))
            with reading(symbol):
                setting = make_setting(_name_from_symbol(symbol), kinds[kind], default)
            rows.add_parameter(Parameter(symbol, block.at(low), setting, f"voice.toml, {name} ({symbol})"))
            low += setting.kind.size


def read_voice_rows(file: dict, kinds: dict[str, Kind]) -> Rows:
    rows = Rows()
    for name, table in file["tables"].items():
        with reading(f"voice.toml, {name}"):
            _read_voice_table(rows, name, table, file["rules"], kinds)
    return rows


def _append(block: Block, parameter: Parameter) -> None:
    if parameter.address.low < block.size:
        raise TableError(f"overlaps {block.parameters[-1].place}")
    for low in range(block.size, parameter.address.low):
        reserved = Setting("Reserved", RESERVED, bytes(RESERVED.size))
        block.parameters.append(Parameter("", block.address.at(low), reserved, "a reserved byte"))
    block.parameters.append(parameter)
    if block.size > MAX_BLOCK_SIZE:
        raise TableError(f"makes the block {block.name} longer than {MAX_BLOCK_SIZE} bytes")


def lay_out(blocks: list[Block], rows: Rows) -> None:
    """Puts each parameter into its block, with reserved bytes in the gaps."""
    owners: dict[Address, Block] = {}
    for block in blocks:
        for address in block.addresses:
            if owners.setdefault(address, block) is not block:
                raise TableError(f"the block {block.name} overlaps {owners[address].name}")

    first_instances = {block.address: block for block in blocks}
    for parameter in sorted(rows.parameters.values(), key=lambda parameter: parameter.address):
        with reading(parameter.place):
            if parameter.address.at(0) not in first_instances:
                raise TableError("lies in no block")
            _append(first_instances[parameter.address.at(0)], parameter)
