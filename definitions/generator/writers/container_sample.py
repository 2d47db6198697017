"""Test data: both maps with few voices, and with library files in the chunked container form.

The folder "container_sample" among the generated files can stand in for the folder of the libraries.
"""

import struct
from dataclasses import replace
from pathlib import Path

from ..formats import library
from ..model import Instrument, Map
from ..output import EDITOR_FOLDER, Output
from ..sections import SectionFile
from . import maps

VOICES_PER_CATEGORY = 2
TEMPLATE = "Container.bin"

FILE_HEADER = b"KVBX sample".ljust(15, b"\0")
CATALOGUE_ITEM = struct.Struct(">4sI")
ENTRY_SIZE = 32
DATA_ENTRY = struct.Struct(">8xI20x")
ROOT_CHUNK = "ROOT"
ROOT_ATTRIBUTE_OFFSET = 4


def _chunk(chunk_id: str, body: bytes) -> bytes:
    return chunk_id.encode("ascii").ljust(ENTRY_SIZE, b"\0") + body


def _data_chunk(chunk_id: str, voices: int, voice_size: int) -> bytes:
    """Each entry holds the distance from the start of the chunk to the bytes of its voice."""
    first = ENTRY_SIZE * (1 + voices)
    entries = b"".join(DATA_ENTRY.pack(first + voice * voice_size) for voice in range(voices))
    return _chunk(chunk_id, entries + bytes(voices * voice_size))


def _template(chunks: dict[str, bytes]) -> tuple[bytes, int]:
    """The empty container, and the size of its catalogue, whose items follow one spare byte."""
    catalogue_size = 1 + CATALOGUE_ITEM.size * len(chunks)
    catalogue, offset = bytes(1), len(FILE_HEADER) + catalogue_size
    for chunk_id, chunk in chunks.items():
        catalogue += CATALOGUE_ITEM.pack(chunk_id.encode("ascii"), offset)
        offset += len(chunk)
    return FILE_HEADER + catalogue + b"".join(chunks.values()), catalogue_size


def _add_map(output: Output, path: Path, file: SectionFile, map_: Map, file_type: library.FileType) -> None:
    # Each layout has a chunk of names and one of data, which its categories share.
    voices = [0] * len(map_.layouts)
    data_rows = []
    for category in map_.with_role("user"):
        row = map_.layouts.index(category.layout)
        data_rows.append((row, voices[row]))
        voices[row] += category.voices

    chunk_rows = [(f"LST{row}", f"DAT{row}") for row in range(len(map_.layouts))]
    chunks = {ROOT_CHUNK: _chunk(ROOT_CHUNK, bytes(ENTRY_SIZE * (1 + sum(voices))))}
    for (list_id, data_id), count, layout in zip(chunk_rows, voices, map_.layouts):
        chunks[list_id] = _chunk(list_id, bytes(ENTRY_SIZE * count))
        chunks[data_id] = _data_chunk(data_id, count, layout.size)
    template, catalogue_size = _template(chunks)

    file.section("libraryfile_Com", **file_type.keys, fileSize=len(template), fileFormat="KVBX")
    file.section(
        "KVBX_Format",
        DataFile=TEMPLATE,
        DuplicateFile=TEMPLATE,
        FileHeaderSize=len(FILE_HEADER),
        ChunkInformationSize=catalogue_size,
    )
    file.listing("KVBX_CHUNK_INFO", chunk_rows, root=("Root", ROOT_CHUNK, ROOT_ATTRIBUTE_OFFSET))
    file.listing("KVBX_DATA_INFO", data_rows)
    output.add(path, file)
    output.add(path.with_name(TEMPLATE), template)


def _with_few_voices(instrument: Instrument) -> Instrument:
    voice = instrument.voice
    small = {each: replace(each, voices=min(each.voices, VOICES_PER_CATEGORY)) for each in voice.categories}
    transfers = {name: [small[each] for each in members] for name, members in voice.transfers.items()}
    return replace(
        instrument,
        voice=replace(voice, categories=list(small.values()), transfers=transfers),
        banks=[replace(bank, category=small[bank.category]) for bank in instrument.banks],
    )


def write(instrument: Instrument, output: Output) -> None:
    sample = _with_few_voices(instrument)
    folder = output.generated_folder / "container_sample" / EDITOR_FOLDER
    _add_map(output, folder / maps.MULTI_MAP, maps.multi_file(sample), sample.multi, library.MULTI_FILE)
    _add_map(output, folder / maps.VOICE_MAP, maps.voice_file(sample), sample.voice, library.VOICE_FILE)
