"""Writes every picture of the editor as an SVG file, one folder and one resource list for each collection."""

import shutil
import sys
from pathlib import Path

import controls
import detail_pages
import icons
import mixer


def collections():
    def of_add_on(pictures):
        shared = {"knob1states": controls.knob(26), "OFF_KST": controls.on_off_switch()}
        return {f"kestra_{name}": picture for name, picture in (shared | pictures).items()}

    return {
        "mixer": of_add_on(mixer.pictures()),
        "commondetail": of_add_on(detail_pages.common_pictures()),
        "partdetail": of_add_on(detail_pages.part_pictures()),
        "dialogs": of_add_on(icons.dialog_pictures()),
        "component": icons.component_pictures(),
    }


def main(out):
    for collection, pictures in collections().items():
        folder = out / collection
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
        for name, picture in pictures.items():
            (folder / f"{name}.svg").write_text(picture.document())
        files = "".join(f"  <file>{name}.png</file>\n" for name in pictures)
        (folder / "images.qrc").write_text(
            f'<RCC><qresource prefix="/images/{collection}">\n{files}</qresource></RCC>\n')


if __name__ == "__main__":
    main(Path(sys.argv[1]))
