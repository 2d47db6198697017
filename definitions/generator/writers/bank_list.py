"""parts.ini: the banks that a part can select, and the console's ranges of arpeggio types."""

from ..formats.styles import FIRST_MAP_STYLE
from ..model import Instrument
from ..output import Output
from ..sections import SectionFile
from .maps import display_styles

HELD_IN_VOICE_MEMORY = 1


def write(instrument: Instrument, output: Output) -> None:
    number = instrument.voice.categories.index
    rows = [
        (HELD_IN_VOICE_MEMORY, bank.category.name, bank.short_name, number(bank.category), bank.msb, bank.lsb)
        for bank in instrument.banks
    ]
    file = SectionFile()
    file.section("VoiceSelectType0")
    file.items(rows, "CategoryNum", first=1)

    arpeggio = instrument.multi.parameters["kCommARPType"].setting.kind
    style = display_styles(instrument).number(arpeggio) - FIRST_MAP_STYLE
    file.section("ParamSelectType1")
    file.items([(*row, style) for row in instrument.console.arpeggios], "CategoryNum", first=1)
    output.add(output.editor_folder / "parts.ini", file)
