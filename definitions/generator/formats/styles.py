from collections.abc import Iterable

from ..kinds import BOARD_NAME, HIDDEN, STYLE_BY_OFFSET, Kind
from ..sections import SectionFile

FIRST_MAP_STYLE = 100
FIRST_BOARD_STYLE = 500

NO_BOARD = bytes(BOARD_NAME.size)
NO_BOARD_TEXT = "----------"

# The editor completes these sections with the boards that it finds.
BOARD_STYLES = [BOARD_NAME.style_name, "PlugInVoiceFileName"]
BOARD_PATTERNS = "PlugInBoardType"


class DisplayStyles:
    """Numbers the kinds that have texts of their own."""

    def __init__(self, kinds: Iterable[Kind], first_number: int):
        self._kinds = {kind.style_name: kind for kind in kinds if kind.style_name}
        self._numbers = {name: number for number, name in enumerate(self._kinds, first_number)}

    def number(self, kind: Kind) -> int:
        if kind.hidden:
            return HIDDEN
        return self._numbers[kind.style_name] if kind.style_name else STYLE_BY_OFFSET[kind.offset]

    def write(self, file: SectionFile) -> None:
        board_styles = BOARD_STYLES if BOARD_NAME in self._kinds.values() else []
        file.listing("DispStyleList", dict.fromkeys([*self._kinds, *board_styles]))
        for name in board_styles:
            file.listing(name, [(NO_BOARD, NO_BOARD_TEXT)], szPrm=len(NO_BOARD))
        for name, kind in self._kinds.items():
            if kind.texts:
                # The shortest key serves parameters of one byte and of two.
                size = (kind.maximum.bit_length() + 7) // 8
                rows = [(value.to_bytes(size), text) for value, text in kind.texts.items()]
                file.listing(name, rows, szPrm=size)


def write_assign_styles(file: SectionFile, boards: int) -> None:
    file.listing("AssignStyleList", [(0, boards, 0)])
    file.listing("AssignStyleDataList", [BOARD_PATTERNS])
    file.listing(BOARD_PATTERNS, [NO_BOARD], prmSize=len(NO_BOARD))
