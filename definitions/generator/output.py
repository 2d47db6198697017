from pathlib import Path

from .sections import SectionFile

EDITOR_FOLDER = Path("KVEDITOR/Marlo")


class Output:
    """Holds every file back until all are complete, so that a refused table leaves the last build intact."""

    def __init__(self, stage: Path, generated: Path):
        self.editor_folder = stage / EDITOR_FOLDER
        self.generated_folder = generated
        self._files: dict[Path, bytes] = {}

    def add(self, path: Path, content: bytes | SectionFile) -> None:
        self._files[path] = bytes(content)

    def add_source(self, name: str, lines: list[str]) -> None:
        notice = "// Generated from definitions/tables. Do not edit.\n\n"
        self.add(self.generated_folder / name, (notice + "\n".join(lines) + "\n").encode("ascii"))

    def commit(self) -> None:
        """Leaves an unchanged file alone, so that nothing is compiled again without need."""
        for path, content in self._files.items():
            if not path.exists() or path.read_bytes() != content:
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_bytes(content)
