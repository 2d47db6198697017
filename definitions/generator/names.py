"""Long lists of names, composed from words.toml in the same way on every run."""

from itertools import product
from zlib import crc32

from .errors import TableError

NAME_LENGTH = 10


def scatter(*keys: object) -> int:
    """A number that looks random but depends on the keys alone."""
    return crc32(str(crc32(" ".join(map(str, keys)).encode())).encode())


def arpeggio_names(words: dict) -> list[str]:
    table = words["arpeggios"]
    combinations = product(table["styles"], table["figures"], range(1, table["variations"] + 1))
    names = [f"{style} {figure} {number}" for style, figure, number in combinations]
    if len(names) < table["count"]:
        raise TableError("too few words for the arpeggio types")
    return names[: table["count"]]


class VoiceNames:
    """Hands out each name once."""

    def __init__(self, words: dict):
        table = words["voices"]
        self._unused = {
            code: sorted((self._join(*pair) for pair in product(table["adjectives"], nouns)), key=scatter)
            for code, nouns in table["nouns"].items()
        }

    def bank(self, codes: list[str], count: int) -> list[tuple[str, str]]:
        """The category code and the name of each voice of a bank, grouped by category."""
        spread = (codes[voice * len(codes) // count] for voice in range(count))
        return [(code, self._take(code)) for code in spread]

    def _take(self, code: str) -> str:
        if not self._unused.get(code):
            raise TableError(f"words.toml: too few words for the voices of category {code}")
        return self._unused[code].pop()

    @staticmethod
    def _join(adjective: str, noun: str) -> str:
        name = f"{adjective} {noun}"
        return name if len(name) <= NAME_LENGTH else (adjective + noun)[:NAME_LENGTH]
