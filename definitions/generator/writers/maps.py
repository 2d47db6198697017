"""The multi map and the voice map."""

from pathlib import Path

from ..formats import blocks, library, memory, messages
from ..formats.styles import FIRST_MAP_STYLE, DisplayStyles, write_assign_styles
from ..model import Instrument, Map
from ..output import Output
from ..sections import SectionFile

MULTI_MAP = Path("QuillonMARLO.tpm")
VOICE_MAP = Path("Marlo(Voice)/SondryMARLO.tpm")


def display_styles(instrument: Instrument) -> DisplayStyles:
    """The multi map holds the styles of both maps."""
    return DisplayStyles(instrument.kinds.values(), FIRST_MAP_STYLE)


def _map_file(map_: Map, styles: DisplayStyles) -> SectionFile:
    file = SectionFile()
    file.section("common_info", edit_mode=1, preset_mode=bool(map_.with_role("preset")))
    messages.write_formats(file)
    blocks.write_blocks(file, map_.blocks, map_.links, styles)
    blocks.write_links(file, map_.links, styles)
    memory.write_voice_memory(file, map_)
    messages.write_bulk_tables(file, map_)
    return file


def multi_file(instrument: Instrument) -> SectionFile:
    """All but the sections on library files."""
    styles = display_styles(instrument)
    file = _map_file(instrument.multi, styles)
    memory.write_part_rules(file, instrument.part)
    memory.write_copy_rules(file, instrument)
    styles.write(file)
    write_assign_styles(file, len(instrument.boards))
    return file


def voice_file(instrument: Instrument) -> SectionFile:
    """All but the sections on library files."""
    return _map_file(instrument.voice, display_styles(instrument))


def write(instrument: Instrument, output: Output) -> None:
    multi, voice = multi_file(instrument), voice_file(instrument)
    library.write_plain_form(multi, instrument.multi, library.MULTI_FILE)
    library.write_plain_form(voice, instrument.voice, library.VOICE_FILE)
    output.add(output.editor_folder / MULTI_MAP, multi)
    output.add(output.editor_folder / VOICE_MAP, voice)
