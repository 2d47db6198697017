"""The console's pages, as console.toml describes them."""

from dataclasses import dataclass

from .errors import TableError
from .model import Console, Element, Group, Map

FIELDS = 8
EFFECT_PARAMETERS = 16
EFFECT_WIDTH = 2

# The editor's switches that are bits of real parameters.
INSERTION_SWITCH, INSERTION_MASK = "kPartInsert", "kCommInsertPartSw"
RECEIVE_SWITCH_BLOCK, RECEIVE_BITS = 2, "kPartRcvSw{}"


@dataclass
class _Reader:
    multi: Map
    parts: int

    def element(self, row: str | dict) -> Element:
        row = {"symbol": row} if isinstance(row, str) else row
        symbol = row["symbol"]
        look = {key: row[key] for key in ("width", "role", "label") if key in row}
        if symbol == INSERTION_SWITCH:
            address = self.multi.parameters[INSERTION_MASK].address
            return Element(address, row.get("text", "Insert"), role="insertion", bit=row.get("part"), **look)
        if symbol in self.multi.parameters:
            parameter = self.multi.parameters[symbol]
            kind = parameter.setting.kind
            look |= {
                "toggles": (kind.minimum, kind.maximum) == (0, 1),
                "is_character": kind.name == "character",
            }
            return Element(parameter.address, row.get("text", ""), **look)

        switch = next(
            (each for table in self.multi.symbols.values() for each in table if each.name == symbol), None
        )
        if not switch or switch.address.high != RECEIVE_SWITCH_BLOCK:
            raise TableError(f"the console cannot edit {symbol}")
        byte, bit = divmod(switch.address.low, 8)
        address = self.multi.parameters[RECEIVE_BITS.format(byte + 1)].address
        return Element(address, row.get("text", switch.label), bit=bit, **look)

    def page(self, rows: list, group: str) -> list[Element]:
        page = [self.element(row) for row in rows]
        if sum(element.width for element in page) > FIELDS:
            raise TableError(f"a page of {group} is wider than the display")
        return page

    def detail_group(self, table: dict) -> Group:
        pages = list(table["pages"])
        if "effect" in table:
            rows = [
                {"symbol": f"{table['effect']}{n + 1}", "width": EFFECT_WIDTH}
                for n in range(EFFECT_PARAMETERS)
            ]
            pages += _in_runs(rows, FIELDS // EFFECT_WIDTH)
        if table.get("insertion_parts"):
            rows = [
                {"symbol": INSERTION_SWITCH, "part": n, "text": f"Part{n + 1:2}"} for n in range(self.parts)
            ]
            pages = _in_runs(rows, FIELDS) + pages
        return Group(
            table["name"], [self.page(rows, table["name"]) for rows in pages], table.get("shift_page")
        )

    def mixer_group(self, table: dict) -> Group:
        return Group(table["name"], [[self.element(row)] for row in table["pages"]], key=table["key"])


def _in_runs(rows: list, length: int) -> list[list]:
    return [rows[start : start + length] for start in range(0, len(rows), length)]


def read_console(file: dict, multi: Map, parts: int) -> Console:
    reader = _Reader(multi, parts)
    return Console(
        part=[reader.detail_group(table) for table in file["part"]],
        master=[reader.detail_group(table) for table in file["master"]],
        mixer=[reader.mixer_group(table) for table in file["mixer"]],
        arpeggios=[tuple(row) for row in file["arpeggios"]],
        **{key: file[key] for key in ("first_key_id", "display_time", "absent", "effects_key")},
    )
