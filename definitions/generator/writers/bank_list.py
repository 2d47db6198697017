"""parts.ini: the banks that a part can select."""

from ..model import Instrument
from ..output import Output
from ..sections import SectionFile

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
    output.add(output.editor_folder / "parts.ini", file)
