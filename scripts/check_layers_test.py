#!/usr/bin/env python3
"""The include checker over small trees of its own: one include planted at a time in a tree that
passes, with the rule it must break (or the silence it must keep), and tables it must refuse."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

TABLES = """# A tree

Some prose with a table that is not ours:

| folder | what it holds |
|---|---|
| `elsewhere/` | nothing |

<!-- layers: begin -->
| folder | may include | why |
|---|---|---|
| `base/` | — | the bottom |
| `base/gui/` | `base/` | the toolkit's side |
| `core/` | `base/` | |
| `app/` | `core/`, `base/` | |
| `side/` | `base/` | |

| files | may also include | why |
|---|---|---|
| `side/*_test.cpp` | `core/` | a test that reaches across |

| library headers | may be included in | why |
|---|---|---|
| `wx/*` | `*/gui/*` | the toolkit at the edges |

| files | OS headers | why |
|---|---|---|
| `base/*` | `*` | the platform |
| `core/clock.cpp` | `unistd.h` | one file, one header |
<!-- layers: end -->
"""

# A tree every rule allows.
CLEAN_TREE = {
    "base/b.h": "#pragma once\n#include <unistd.h>\n#include <dlfcn.h>\n",
    "base/gui/w.h": '#include "base/b.h"\n#include <wx/app.h>\n#include <gtk/gtk.h>\n',
    "core/c.h": '#include "base/b.h"\n#include "core/other.h"\n#include <cstdio>\n#include <stdint.h>\n',
    "core/other.h": "#include <vector>\n",
    "core/clock.cpp": '#include "core/c.h"\n#include <unistd.h>\n',
    "app/a.cpp": '#include "core/c.h"\n#include "base/b.h"\n',
    "side/s_test.cpp": '#include "core/c.h"\n',
    "elsewhere.txt": '#include "nowhere/x.h"\n',  # not a source
}


def make_tree(root, files, readme=TABLES):
    with open(os.path.join(root, "README.md"), "w", encoding="utf-8") as f:
        f.write(readme)
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


def run_checker(root):
    out, err = io.StringIO(), io.StringIO()
    with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
        status = check_layers.main(["check_layers.py", root])
    return status, out.getvalue(), err.getvalue()


class PlantedIncludes(unittest.TestCase):
    def check_planted(self, path, text):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, {**CLEAN_TREE, path: text})
            return run_checker(root)

    def test_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, CLEAN_TREE)
            self.assertEqual(run_checker(root), (0, "", ""))

    def test_each_planted_include_is_told_by_file_line_and_rule(self):
        # (file, its text, what the one violation says; None when it is allowed)
        cases = [
            ("app/down.cpp", '#include "core/c.h"\n', None),
            ("core/up.cpp", '// x\n#include "app/a.h"\n',
             'core/up.cpp:2: includes "app/a.h" (app/), up from core/, which may include base/'),
            ("side/across.cpp", '#include "core/c.h"\n',
             'side/across.cpp:1: includes "core/c.h" (core/), sideways from side/'),
            # The exception names one folder and one kind of file.
            ("side/more_test.cpp", '#include "app/a.h"\n', "sideways from side/"),
            ("side/plain.cpp", '#include "core/c.h"\n', "sideways from side/"),
            # A subfolder of the table is a layer of its own, above the folder that holds it.
            ("base/up.cpp", '#include "base/gui/w.h"\n', '(base/gui/), up from base/'),
            ("app/gui.cpp", '#include "base/gui/w.h"\n', '(base/gui/), sideways from app/'),
            ("core/rel.cpp", '#include "other.h"\n', 'includes "other.h", which is in no folder'),
            ("stray/x.cpp", "int x;\n", "stray/x.cpp:1: is in no folder of the layer table"),
            ("core/posix.cpp", '#include "core/c.h"\n#include <unistd.h>\n',
             "core/posix.cpp:2: includes the OS header <unistd.h>"),
            ("core/clock.cpp", "#include <unistd.h>\n#include <dlfcn.h>\n",
             "core/clock.cpp:2: includes the OS header <dlfcn.h>"),
            ("core/spaced.cpp", "  #  include   <sys/stat.h>\n", "the OS header <sys/stat.h>"),
            ("core/view.cpp", "#include <wx/frame.h>\n",
             "includes <wx/frame.h>, which may be included only in */gui/*"),
            ("core/std.cpp", "#include <cstring>\n#include <string.h>\n#include <filesystem>\n", None),
            ("core/c.inc", "#include <fcntl.h>\n", "the OS header <fcntl.h>"),
            ("core/c.c", "#include <pthread.h>\n", "the OS header <pthread.h>"),
            ("core/notes.txt", "#include <pthread.h>\n", None),
            # Build folders at the top and hidden folders are not sources; a folder named build
            # deeper down is.
            ("build/gen.cpp", '#include "app/a.h"\n#include <unistd.h>\n', None),
            ("build-asan/gen.cpp", "#include <unistd.h>\n", None),
            (".cache/x.cpp", "#include <unistd.h>\n", None),
            ("core/build/gen.cpp", "#include <unistd.h>\n", "core/build/gen.cpp:1: includes the OS"),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path, text=text):
                status, out, err = self.check_planted(path, text)
                if expected is None:
                    self.assertEqual((status, out), (0, ""))
                else:
                    self.assertEqual(status, 1, out)
                    self.assertEqual(len(out.splitlines()), 1, out)
                    self.assertIn(expected, out)
                    self.assertIn("break the layer tables", err)

    def test_every_violation_is_listed(self):
        status, out, _ = self.check_planted(
            "core/many.cpp", '#include "app/a.h"\n#include <unistd.h>\n#include "side/s.h"\n')
        self.assertEqual(status, 1)
        self.assertEqual([line.split(": ")[0] for line in out.splitlines()],
                         ["core/many.cpp:1", "core/many.cpp:2", "core/many.cpp:3"])


class UnreadableTables(unittest.TestCase):
    def check_tables(self, readme):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, CLEAN_TREE, readme)
            return run_checker(root)

    def test_faulty_tables_stop_the_check(self):
        row = "| `app/` | `core/`, `base/` | |"
        cases = [
            ("no markers", TABLES.replace("<!-- layers: begin -->", ""), "no layer tables"),
            ("no end", TABLES.replace("<!-- layers: end -->", ""), "no layer tables"),
            ("a circle", TABLES.replace("| `base/` | — |", "| `base/` | `app/` |"),
             "include each other in a circle: app/ -> core/ -> base/ -> app/"),
            ("an unknown folder", TABLES.replace(row, "| `app/` | `core/`, `bsae/` | |"),
             "`bsae/` is not a folder of the table"),
            ("an unknown folder in an exception",
             TABLES.replace("| `side/*_test.cpp` | `core/` |", "| `side/*_test.cpp` | `cor/` |"),
             "`cor/` is not a folder of the table"),
            ("a folder twice", TABLES.replace(row, row + "\n| `app/` | — | |"),
             "`app/` has a row already"),
            ("a folder without its slash", TABLES.replace("| `app/` |", "| `app` |"),
             "`app` must end with \"/\""),
            ("a table of no known kind",
             TABLES.replace("| files | OS headers | why |", "| files | headers | why |"),
             "unknown kind (second column \"headers\")"),
            ("items without backticks", TABLES.replace(row, "| app/ | core/ | |"),
             "in backticks"),
        ]
        for name, readme, expected in cases:
            with self.subTest(name):
                status, out, err = self.check_tables(readme)
                self.assertEqual((status, out), (2, ""))
                self.assertIn(expected, err)

    def test_fault_names_its_readme_line(self):
        readme = TABLES.replace("| `side/` | `base/` |", "| `side/` | `nope/` |")
        line = readme.split("\n").index("| `side/` | `nope/` | |") + 1
        status, _, err = self.check_tables(readme)
        self.assertEqual(status, 2)
        self.assertIn(f"README.md:{line}: `nope/`", err)


if __name__ == "__main__":
    unittest.main()
