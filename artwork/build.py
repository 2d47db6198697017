"""Writes every picture of the editor as an SVG file, one folder and one resource list for each collection."""

import shutil
import sys
from pathlib import Path

import controls
import detail_pages
import icons
import lettering
import mixer


def of_add_on(name):
    return f"kestra_{name}"


def collections():
    def of_add_on_pictures(pictures):
        shared = {"knob1states": controls.knob(26), "OFF_KST": controls.on_off_switch()}
        return {of_add_on(name): picture for name, picture in (shared | pictures).items()}

    return {
        "mixer": of_add_on_pictures(mixer.pictures()),
        "commondetail": of_add_on_pictures(detail_pages.common_pictures()),
        "partdetail": of_add_on_pictures(detail_pages.part_pictures()),
        "dialogs": of_add_on_pictures(icons.dialog_pictures()),
        "component": icons.component_pictures(),
        "workspace": {of_add_on(name): picture for name, picture in icons.title_buttons().items()},
    }


def main(out):
    lettering.fine = True
    fine = collections()
    lettering.fine = False
    for collection, pictures in collections().items():
        folder = out / collection
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
        for name, picture in pictures.items():
            (folder / f"{name}.svg").write_text(picture.document())
            # Drawn otherwise at twice the size, where it has legends.
            if (document := fine[collection][name].document()) != picture.document():
                (folder / f"{name}@2x.svg").write_text(document)
        # Each picture also at twice its size, under the name that Qt gives such a picture, in a resource of
        # its own.
        for resource, size in (("images", ""), ("images@2x", "@2x")):
            files = "".join(f"  <file>{name}{size}.png</file>\n" for name in pictures)
            (folder / f"{resource}.qrc").write_text(
                f'<RCC><qresource prefix="/images/{collection}">\n{files}</qresource></RCC>\n')
    # The part detail panel hides the layers of the cells that a voice lacks: it takes them from here.
    (out / "partdetail_layers.inc").write_text("".join(
        f'{{"{of_add_on(page)}.png", {{{kind}, {first}, {last}}}}},\n'
        for page, kind, first, last in detail_pages.part_layers()))


if __name__ == "__main__":
    main(Path(sys.argv[1]))
