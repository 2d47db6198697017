"""The layout of a map's image in documents, projects and library files."""

from dataclasses import dataclass

from ..model import Map
from ..sections import SectionFile

HEADER_SIZE = 32
ENTRY_SIZE = 16
VOICE_HEADER = "MARLO-DATA"


@dataclass(frozen=True)
class FileType:
    extension: str
    description: str
    header: str

    @property
    def keys(self) -> dict[str, str]:
        file_filter = f"{self.description} (*.{self.extension})"
        return {"file_extension": self.extension, "file_filter_w": file_filter, "file_filter_r": file_filter}


MULTI_FILE = FileType("kpx", "Marlo Quillon files", "MARLO-MULTI-1")
VOICE_FILE = FileType("kvx", "Marlo voice files", "MARLO-VOICES-1")


def write_plain_form(file: SectionFile, map_: Map, file_type: FileType) -> None:
    """Two header texts, a directory of names, and the voices of the user categories, which come first."""
    directory_rows, data_rows = [], []
    directory_size = data_size = 0
    for number, category in enumerate(map_.with_role("user")):
        layout = category.layout
        directory_rows.append((number, category.voices, directory_size))
        data_rows.append((number, category.voices, data_size, layout.size, map_.layouts.index(layout)))
        directory_size += category.voices * ENTRY_SIZE
        data_size += category.voices * layout.size

    directory_start = 2 * HEADER_SIZE
    data_start = directory_start + directory_size
    file.section("libraryfile_Com", **file_type.keys, fileSize=data_start + data_size)
    file.section("libraryfile_Header", mem_offset=0, mem_size=HEADER_SIZE, header=file_type.header)
    file.section("libraryfile_VoiceHeader", mem_offset=HEADER_SIZE, mem_size=HEADER_SIZE, header=VOICE_HEADER)
    file.listing(
        "libraryfile_Directory",
        directory_rows,
        mem_offset=directory_start,
        mem_size=directory_size,
        directorySize=ENTRY_SIZE,
    )
    file.listing("library_Voice_Data", data_rows, mem_offset=data_start, mem_size=data_size)
