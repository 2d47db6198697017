"""The data that standins/instrument/model.h declares."""

from collections.abc import Iterable, Iterator

from ..model import Address, Instrument, Layout, Link
from ..output import Output


def _address(address: Address) -> str:
    return f"0x{bytes(address).hex().upper()}"


def _hex(data: bytes) -> str:
    return f'"{data.hex().upper()}"sv'


def _record(*fields: object) -> str:
    return "{" + ", ".join(map(str, fields)) + "}"


def _array(element: str, name: str, rows: Iterable[str]) -> list[str]:
    return [f"constexpr {element} {name}[] = {{", *(f"    {row}," for row in rows), "};", ""]


def _blocks(layout: Layout) -> Iterator[str]:
    for block in layout.blocks:
        sizes = _hex(bytes(parameter.size for parameter in block.parameters))
        yield from (_record(_address(address), sizes) for address in block.addresses)


def _copies(layout: Layout) -> Iterator[str]:
    for source, target in layout.copies:
        yield _record(_address(source.address), target.address.low, target.size)


def _links(links: list[Link]) -> Iterator[str]:
    for link in links:
        for value, choice in link.choices.items():
            for target, setting in zip(link.targets, choice.settings):
                if setting.value is not None:
                    source = _address(link.source.address)
                    yield _record(source, _hex(value), _address(target.address), _hex(setting.value))


def write(instrument: Instrument, output: Output) -> None:
    lines = ['#include "standins/instrument/model.h"', "", "namespace instrument::model {", "namespace {", ""]
    lines += ["using namespace std::string_view_literals;", ""]
    for layout in instrument.multi.layouts + instrument.voice.layouts:
        lines += _array("Block", f"k{layout.name.title()}Blocks", _blocks(layout))
    for layout in dict.fromkeys(bank.category.layout for bank in instrument.banks):
        lines += _array("Copy", f"k{layout.name.title()}Copies", _copies(layout))

    memories = []
    for category in instrument.multi.categories + instrument.voice.categories:
        contents = f"kContents{category.frame:02X}"
        lines += _array("Hex", contents, map(_hex, instrument.contents[category]))
        memories.append(_record(category.frame, f"k{category.layout.name.title()}Blocks", contents))
    banks = [
        _record(bank.msb, bank.lsb, bank.category.frame, f"k{bank.category.layout.name.title()}Copies")
        for bank in instrument.banks
    ]
    lines += _array("Memory", "kMemories", memories)
    lines += _array("Link", "kLinks", _links(instrument.multi.links))
    lines += _array("Bank", "kBanks", banks)

    flag = _record(instrument.part.exclusive_flag.address.low, instrument.part.exclusive_key.address.low)
    lines += [
        "} // namespace",
        "",
        "std::span<const Memory> memories() { return kMemories; }",
        "std::span<const Link> links() { return kLinks; }",
        "std::span<const Bank> banks() { return kBanks; }",
        f"ExclusiveFlag exclusiveFlag() {{ return {flag}; }}",
        "",
        "} // namespace instrument::model",
    ]
    output.add_source("standins/instrument/model_data.cpp", lines)
