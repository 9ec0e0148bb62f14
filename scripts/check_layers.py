#!/usr/bin/env python3
"""Checks every #include of the tree's C and C++ sources against the layer tables of README.md.

The tables stand in README.md between the lines "<!-- layers: begin -->" and
"<!-- layers: end -->", told apart by the heading of their second column:

  | folder | may include | why |              each folder's layer and the layers below it that
                                                it may include (its own files always)
  | files | may also include | why |          files (patterns) allowed a layer beyond their own
  | library headers | may be included in | why |  outside libraries and where they may be used
  | files | OS headers | why |                files (patterns) that may include OS headers

Cells name their items in backticks; "—" names none. Patterns are shell patterns over paths
from the top of the tree ("*" also crosses "/"). A file belongs to the longest folder of the
table that holds it. Headers of the C and C++ standard libraries may be included anywhere; a
header a library row names may be included only where its rows say; every other header in
angle brackets is an OS header.

Usage: check_layers.py [ROOT]   (ROOT defaults to the folder above this script)
Prints each violation as "file:line: what and why". Exit status 0 when there is none, 1 when
there are, 2 when the tables cannot be read (each fault as "README.md:line: what").
"""
import fnmatch
import os
import re
import sys

BEGIN_MARK = "<!-- layers: begin -->"
END_MARK = "<!-- layers: end -->"
SOURCE_SUFFIXES = (".c", ".cc", ".cpp", ".cxx", ".h", ".hh", ".hpp", ".inc", ".ipp")
INCLUDE_LINE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
NONE_MARKS = {"", "—", "-"}

CXX_HEADERS = set("""
algorithm any array atomic barrier bit bitset cassert ccomplex cctype cerrno cfenv cfloat charconv
chrono cinttypes ciso646 climits clocale cmath codecvt compare complex concepts condition_variable
coroutine csetjmp csignal cstdalign cstdarg cstdbool cstddef cstdint cstdio cstdlib cstring ctgmath
ctime cuchar cwchar cwctype deque exception execution expected filesystem flat_map flat_set format
forward_list fstream functional future generator initializer_list iomanip ios iosfwd iostream
istream iterator latch limits list locale map mdspan memory memory_resource mutex new numbers
numeric optional ostream print queue random ranges ratio regex scoped_allocator semaphore set
shared_mutex source_location span spanstream sstream stack stacktrace stdexcept stdfloat
stop_token streambuf string string_view strstream syncstream system_error text_encoding thread
tuple type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
version
""".split())
C_HEADERS = set("""
assert.h complex.h ctype.h errno.h fenv.h float.h inttypes.h iso646.h limits.h locale.h math.h
setjmp.h signal.h stdalign.h stdarg.h stdatomic.h stdbool.h stddef.h stdint.h stdio.h stdlib.h
stdnoreturn.h string.h tgmath.h threads.h time.h uchar.h wchar.h wctype.h
""".split())


class TableError(Exception):
    pass


class Row:
    def __init__(self, line, keys, values, why):
        self.line = line      # line number in README.md
        self.keys = keys      # first column's items
        self.values = values  # second column's items
        self.why = why


class Tables:
    def __init__(self):
        self.folders = {}        # folder -> Row whose values are the folders it may include
        self.extra = []          # rows: file patterns -> folders they may also include
        self.libraries = []      # rows: header patterns -> file patterns
        self.os_headers = []     # rows: file patterns -> OS header patterns


def cell_items(cell):
    items = re.findall(r"`([^`]+)`", cell)
    if not items and cell.strip() not in NONE_MARKS:
        return None
    return items


def split_row(line):
    cells = line.strip().strip("|").split("|")
    return [c.strip() for c in cells]


def read_tables(readme_path):
    """The four tables between the markers; TableError names each fault by README line."""
    with open(readme_path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    name = os.path.basename(readme_path)
    try:
        begin = lines.index(BEGIN_MARK)
        end = lines.index(END_MARK, begin + 1)
    except ValueError:
        raise TableError(f"{name}: no layer tables between \"{BEGIN_MARK}\" and \"{END_MARK}\"")
    tables = Tables()
    faults = []
    kind = None
    for number in range(begin + 1, end):
        line = lines[number]
        at = f"{name}:{number + 1}"
        if not line.lstrip().startswith("|"):
            kind = None
            continue
        cells = split_row(line)
        if kind is None:  # a table's heading
            heading = cells[1].lower() if len(cells) > 1 else ""
            kind = {"may include": "folders", "may also include": "extra",
                    "may be included in": "libraries", "os headers": "os"}.get(heading)
            if kind is None:
                faults.append(f"{at}: a table of unknown kind (second column \"{heading}\")")
                kind = "unknown"
            continue
        if kind == "unknown" or re.fullmatch(r"[\s|:-]*", line):
            continue
        if len(cells) < 2:
            faults.append(f"{at}: a row needs at least two cells")
            continue
        keys, values = cell_items(cells[0]), cell_items(cells[1])
        if not keys or values is None:
            faults.append(f"{at}: each cell names its items in backticks (\"—\" for none)")
            continue
        row = Row(number + 1, keys, values, cells[2] if len(cells) > 2 else "")
        if kind == "folders":
            for folder in keys:
                if not folder.endswith("/"):
                    faults.append(f"{at}: the folder `{folder}` must end with \"/\"")
                elif folder in tables.folders:
                    faults.append(f"{at}: the folder `{folder}` has a row already")
                else:
                    tables.folders[folder] = row
        elif kind == "extra":
            tables.extra.append(row)
        elif kind == "libraries":
            tables.libraries.append(row)
        else:
            tables.os_headers.append(row)
    if not tables.folders:
        faults.append(f"{name}:{begin + 1}: no table of folders")
    for row in set(tables.folders.values()) | set(tables.extra):
        for folder in row.values:
            if folder not in tables.folders:
                faults.append(f"{name}:{row.line}: `{folder}` is not a folder of the table")
    faults.extend(f"{name}:{tables.folders[cycle[0]].line}: the folders include each other in a "
                  f"circle: {' -> '.join(cycle)}" for cycle in find_cycles(tables.folders))
    if faults:
        raise TableError("\n".join(faults))
    return tables


def find_cycles(folders):
    """One circle of each strongly tied group of folders, as a list that ends where it starts."""
    cycles, state = [], {}

    def visit(folder, path):
        state[folder] = "open"
        path.append(folder)
        for lower in folders[folder].values:
            if lower not in folders or lower == folder:
                continue
            if state.get(lower) == "open":
                cycles.append(path[path.index(lower):] + [lower])
            elif lower not in state:
                visit(lower, path)
        path.pop()
        state[folder] = "done"

    for folder in sorted(folders):
        if folder not in state:
            visit(folder, [])
    return cycles


def layer_of(path, folders):
    best = None
    for folder in folders:
        if path.startswith(folder) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def matches(path, patterns):
    return any(fnmatch.fnmatchcase(path, p) for p in patterns)


def reaches(folders, start, goal):
    """Whether `start` may include `goal`, directly or through the layers below it."""
    seen, todo = set(), [start]
    while todo:
        folder = todo.pop()
        if folder == goal:
            return True
        if folder in seen:
            continue
        seen.add(folder)
        todo.extend(folders[folder].values)
    return False


def check_own_include(path, target, tables):
    """Why `path` may not include our own file `target`, or None when it may."""
    folders = tables.folders
    own, other = layer_of(path, folders), layer_of(target, folders)
    if other is None:
        return (f'includes "{target}", which is in no folder of the layer table '
                "(our includes name the path from the top of the tree)")
    if other == own or other in folders[own].values:
        return None
    if any(other in row.values and matches(path, row.keys) for row in tables.extra):
        return None
    allowed = ", ".join(folders[own].values) or "only its own files"
    direction = "up" if reaches(folders, other, own) else "sideways"
    return (f'includes "{target}" ({other}), {direction} from {own}, which may include {allowed}')


def check_outside_header(path, header, tables):
    """Why `path` may not include <header>, or None when it may."""
    if header in CXX_HEADERS or header in C_HEADERS:
        return None
    rows = [row for row in tables.libraries if matches(header, row.keys)]
    if rows:
        if any(matches(path, row.values) for row in rows):
            return None
        places = ", ".join(p for row in rows for p in row.values)
        return f"includes <{header}>, which may be included only in {places}"
    if any(matches(path, row.keys) and matches(header, row.values) for row in tables.os_headers):
        return None
    return (f"includes the OS header <{header}>: only platform/ speaks to the system, besides "
            "the files the layer table lists for it")


def source_files(root):
    for folder, subfolders, files in os.walk(root):
        relative = os.path.relpath(folder, root)
        # Hidden folders and the build folders at the top (build/, build-asan/, ...) are not ours.
        subfolders[:] = sorted(s for s in subfolders if not s.startswith(".")
                               and not (relative == "." and s.startswith("build")))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.join(folder, name)
                yield path, os.path.relpath(path, root).replace(os.sep, "/")


def violations(root, tables):
    for full, path in source_files(root):
        if layer_of(path, tables.folders) is None:
            yield f"{path}:1: is in no folder of the layer table"
            continue
        with open(full, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE_LINE.match(line)
                if not m:
                    continue
                if m.group(1) == '"':
                    why = check_own_include(path, m.group(2), tables)
                else:
                    why = check_outside_header(path, m.group(2), tables)
                if why:
                    yield f"{path}:{number}: {why}"


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                      "..")
    try:
        tables = read_tables(os.path.join(root, "README.md"))
    except (TableError, OSError) as e:
        print(e, file=sys.stderr)
        return 2
    found = list(violations(root, tables))
    for v in found:
        print(v)
    if found:
        print(f"{len(found)} include(s) break the layer tables of README.md", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
