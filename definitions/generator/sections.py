"""The syntax of a definition file (docs/definition-files.md)."""

import re
from collections.abc import Iterable

from .errors import TableError

MAX_SECTION_NAME = 63
MAX_VALUE = 255

# Printable ASCII, without what would end a field, start a comment or open a section.
_FIELD = re.compile(r"(?:(?![,;\[\]])[ -~])+")

Field = int | str | bytes
Value = Field | tuple[Field, ...]


def _field(field: Field) -> str:
    if isinstance(field, bytes):
        return field.hex().upper()
    if isinstance(field, int):
        return str(int(field))
    if not _FIELD.fullmatch(field):
        raise TableError(f"the text {field!r} cannot stand in a definition file")
    return field


class SectionFile:
    """Numbers are written in decimal, bytes in hexadecimal, and a tuple as fields between commas."""

    def __init__(self) -> None:
        self._lines = ["; Generated from the instrument's tables."]
        self._names: set[str] = set()

    def section(self, name: str, /, **keys: Value) -> None:
        if name in self._names or len(name) > MAX_SECTION_NAME:
            raise TableError(f"the section name {name!r} is too long or already taken")
        self._names.add(name)
        self._lines += ["", f"[{_field(name)}]"]
        for key, value in keys.items():
            self.key(key, value)

    def subsection(self, name: str) -> None:
        """A section whose name recurs, and that belongs to the one before it."""
        self._lines.append(f"[{_field(name)}]")

    def key(self, key: int | str, value: Value) -> None:
        text = ",".join(map(_field, value)) if isinstance(value, tuple) else _field(value)
        if len(text) > MAX_VALUE:
            raise TableError(f"the value {text!r} is too long")
        self._lines.append(f"{key}={text}")

    def items(self, items: Iterable[Value], count_key: str = "size", first: int = 0) -> None:
        """Adds a count and numbered keys to the last section."""
        items = list(items)
        self.key(count_key, len(items))
        for number, item in enumerate(items, first):
            self.key(number, item)

    def listing(self, name: str, items: Iterable[Value], /, **keys: Value) -> None:
        self.section(name, **keys)
        self.items(items)

    def __bytes__(self) -> bytes:
        return "".join(line + "\r\n" for line in self._lines).encode("ascii")
