"""A definition file and a voice file for each expansion board."""

from ..formats.blocks import write_blocks
from ..formats.styles import FIRST_BOARD_STYLE, DisplayStyles
from ..model import Board, Instrument
from ..output import Output
from ..sections import SectionFile

LINES_ARE_VOICES = 2


def _definition(board: Board, voice_file: str) -> SectionFile:
    msb, lsb, product = board.identity
    kinds = [parameter.setting.kind for parameter in board.block.parameters]
    styles = DisplayStyles(kinds, FIRST_BOARD_STYLE)
    file = SectionFile()
    file.section("PlugInBorad", Name=board.name, MSB=msb, LSB=lsb, ProductNo=product, VoiceFile=voice_file)
    write_blocks(file, [board.block], [], styles)
    styles.write(file)
    file.listing("AssignStyleList", [])
    file.listing("AssignStyleDataList", [])
    return file


def _voices(board: Board) -> SectionFile:
    msb, lsb, _ = board.identity
    file = SectionFile()
    file.listing("vce_list", [(msb, "Voices")])
    rows = [(number, lsb, name) for number, name in enumerate(board.voice_names)]
    file.listing("Voices", rows, type=LINES_ARE_VOICES)
    return file


def write(instrument: Instrument, output: Output) -> None:
    folder = output.editor_folder / "PlugIn"
    for board in instrument.boards:
        voice_file = f"{board.name}.vce"
        output.add(folder / f"{board.name}.tpm", _definition(board, voice_file))
        output.add(folder / voice_file, _voices(board))
