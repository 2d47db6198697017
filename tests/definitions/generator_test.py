"""Runs the generator on changed copies of the tables."""

import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

DEFINITIONS = Path(__file__).parents[2] / "definitions"


def generate(table: str = "multi.csv", old: str = "", new: str = "") -> tuple[int, str, dict[str, bytes]]:
    """The exit status, the messages and the files, after one text in one table was replaced."""
    with tempfile.TemporaryDirectory() as name:
        folder = Path(name)
        tables = shutil.copytree(DEFINITIONS / "tables", folder / "tables")
        text = (tables / table).read_text()
        assert old in text, f"{table} has no {old!r}"
        (tables / table).write_text(text.replace(old, new, 1))

        output = folder / "output"
        arguments = ["--tables", tables, "--stage", output, "--generated", output]
        command = [sys.executable, "-B", "-m", "generator", *arguments]
        run = subprocess.run(command, cwd=DEFINITIONS, capture_output=True, text=True, check=False)
        files = {str(path.relative_to(output)): path.read_bytes() for path in output.rglob("*.*")}
        return run.returncode, run.stderr, files


class Generator(unittest.TestCase):
    def test_one_changed_row_reaches_the_map_the_dictionary_and_the_instrument_and_nothing_else(self):
        _, _, before = generate()
        status, _, after = generate("multi.csv", "36 00 49", "36 00 4B")
        self.assertEqual(status, 0)
        self.assertEqual(
            {name for name in before if before[name] != after[name]},
            {
                "KVEDITOR/Marlo/QuillonMARLO.tpm",
                "container_sample/KVEDITOR/Marlo/QuillonMARLO.tpm",
                "console/description/symbol_rows.cpp",
                "standins/instrument/model_data.cpp",
            },
        )
        multi_map = after["KVEDITOR/Marlo/QuillonMARLO.tpm"]
        self.assertIn(b"=36004B,0,75,1,00,7F,40,5,8,-1,Asgn2 Value\r\n", multi_map)
        self.assertIn(b'{"kCommAssign2", 0x3600, 0x4B}', after["console/description/symbol_rows.cpp"])

    def test_a_faulty_row_is_named_and_nothing_is_written(self):
        cases = [
            ("multi.csv", "37 nn 12", "37 nn 11", r"multi.csv:\d+ \(kPartRevSend\): overlaps .*kPartDetune"),
            ("multi.csv", "tempo,             120", "tempo, 301", r"kCommARPTempo\): .* outside the range"),
            ("multi.csv", "36 00 64", "36 00 7F", r"multi.csv:\d+ \(kCommInsEFPlugin\): .* longer than 127"),
            ("multi.csv", "39 00 05", "39 01 05", r"kInputOutputSel\): lies in no block"),
            ("multi.csv", "detune,", "detuned,", r"kPartDetune\): 'detuned' is missing or unknown"),
            ("multi.csv", "Master Vol,", "Master; Vol,", r"'Master; Vol' cannot stand in a definition file"),
            ("effects.toml", "Decay = 7.5", "Decay = 75", r"effects.toml, Cathedral: 75 is outside"),
            ("instrument.toml", '["39 00"]', '["38 02"]', r"Audio Input overlaps Board Part"),
        ]
        for table, old, new, message in cases:
            with self.subTest(new):
                status, messages, files = generate(table, old, new)
                self.assertEqual(status, 1)
                self.assertRegex(messages, message)
                self.assertEqual(files, {})


if __name__ == "__main__":
    unittest.main()
