"""The rows of the symbol dictionaries that console/description/symbol_dictionary.h declares."""

from ..model import Instrument, Symbol
from ..output import Output


def _row(symbol: Symbol) -> str:
    high, mid, low = symbol.address
    word = high if symbol.repeated else high << 8 | mid
    return f'        {{"{symbol.name}", 0x{word:04X}, 0x{low:02X}}},'


def _dictionary(function: str, tables: dict[str, list[Symbol]]) -> list[str]:
    lines = ["", f"const SymbolDictionary& {function}()", "{"]
    for name, symbols in tables.items():
        lines += [f"    static constexpr PRM_SYMBOL {name}[] = {{", *map(_row, symbols), "    };"]
    lines += ["    static const SymbolDictionary dictionary = {"]
    lines += [f'        {{"{name}", {name}}},' for name in tables]
    return [*lines, "    };", "    return dictionary;", "}"]


def write(instrument: Instrument, output: Output) -> None:
    output.add_source(
        "console/description/symbol_rows.cpp",
        [
            '#include "console/description/symbol_dictionary.h"',
            *_dictionary("multiBlockSymbols", instrument.multi.symbols),
            *_dictionary("voiceBlockSymbols", instrument.voice.symbols),
        ],
    )
