import argparse
import sys
from pathlib import Path

from . import writers
from .errors import TableError
from .output import Output
from .reader import read_instrument


def main() -> int:
    parser = argparse.ArgumentParser(prog="generator", description="Writes the definition files.")
    parser.add_argument("--tables", type=Path, required=True, help="the folder of the tables")
    parser.add_argument("--stage", type=Path, required=True, help="the folder of the editor's libraries")
    parser.add_argument("--generated", type=Path, required=True, help="the folder for sources and test data")
    arguments = parser.parse_args()

    output = Output(arguments.stage, arguments.generated)
    try:
        instrument = read_instrument(arguments.tables)
        for writer in writers.ALL:
            writer.write(instrument, output)
    except TableError as error:
        print(f"error: {error}", file=sys.stderr)
        return 1
    output.commit()
    return 0


if __name__ == "__main__":
    sys.exit(main())
