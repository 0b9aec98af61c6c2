#!/usr/bin/env python3
"""Holds the sources to the layer table of ARCHITECTURE.md.

Every `#include "a/b.h"` of every source file is an edge from the including file's row
of the table to the included file's row; an edge the table does not allow (a row may
include its own folders and, transitively, what it depends on) is printed with file,
line and include. The libraries that platform/CMakeLists.txt and the folders' CMake
files define must name the same folders and pim_* dependencies as the table.
Exit status 1 on any finding.
"""

import os
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
# Top-level folders with no sources of ours; build trees (build*) are skipped too.
SKIPPED_FOLDERS = {"resources", "scripts", "cmake"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+/[^"]+)"')
# Include roots besides the including file's own folders: the source root, and tests/
# for the fixtures (`support/...`).
INCLUDE_ROOTS = [Path("."), Path("tests")]
# The row whose test folders mirror the others: tests/<folder>/ may include what
# <folder>/ may.
MIRROR = "tests/"


class Row:
    def __init__(self, folders, target, deps):
        self.folders = folders
        self.target = target
        self.deps = deps


def read_table(text):
    """The rows of the table under "## Layers", by target."""
    section = text.split("\n## Layers\n", 1)[1].split("\n## ", 1)[0]
    rows = {}
    for line in section.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) != 4 or not cells[1].startswith("`"):
            continue
        folders = re.findall(r"`([^`]+/)`", cells[0])
        target = re.findall(r"`([^`]+)`", cells[1])[0]
        deps = re.findall(r"`([^`]+)`", cells[3])
        rows[target] = Row(folders, target, deps)
    for row in rows.values():
        row.deps = [d for d in row.deps if d in rows]
    return rows


def closures(rows):
    """Every row's own target and all it depends on, directly or not; a cycle is an error."""
    done = {}

    def visit(target, path):
        if target in path:
            raise SystemExit("layer table: cycle " + " -> ".join(path + [target]))
        if target not in done:
            reach = {target}
            for dep in rows[target].deps:
                reach |= visit(dep, path + [target])
            done[target] = reach
        return done[target]

    for target in rows:
        visit(target, [])
    return done


class Table:
    def __init__(self, rows):
        self.rows = rows
        self.reach = closures(rows)
        self.by_folder = sorted(((f, r.target) for r in rows.values() for f in r.folders), key=lambda p: -len(p[0]))
        self.mirror = next(r for r in rows.values() if MIRROR in r.folders)

    def row_of(self, path):
        """The row a file belongs to, and whether it is a test mirroring another row's folder."""
        for folder, target in self.by_folder:
            if path.startswith(folder):
                if folder == MIRROR:
                    mirrored, _ = self.row_of(path[len(MIRROR):])
                    return mirrored, True
                return target, False
        return None, False

    def allows(self, source, included):
        target, is_test = self.row_of(source)
        allowed = set(self.reach[target])
        if is_test:
            # The fixtures themselves, not all they stand on.
            allowed |= set(self.mirror.deps)
        return self.row_of(included)[0] in allowed


def sources():
    for folder, subfolders, files in os.walk(ROOT):
        relative = Path(folder).relative_to(ROOT)
        top = relative == Path(".")
        subfolders[:] = sorted(
            s for s in subfolders
            if not s.startswith(".") and not (top and (s.startswith("build") or s in SKIPPED_FOLDERS))
        )
        for name in sorted(files):
            if Path(name).suffix in SOURCE_SUFFIXES and relative != Path("."):
                yield (relative / name).as_posix()


def resolve(source, include):
    """The repository path an include line names: beside the file, in one of its folders
    (a test's own helpers), or under an include root; None when nothing has that path."""
    here = Path(source).parent
    for base in [here, *here.parents, *INCLUDE_ROOTS]:
        candidate = base / include
        if (ROOT / candidate).is_file():
            return os.path.normpath(candidate.as_posix())
    return None


def check_includes(table):
    findings, checked = [], 0
    for source in sources():
        target, is_test = table.row_of(source)
        if target is None:
            findings.append(f"{source}: in no folder of the layer table")
            continue
        lines = (ROOT / source).read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            include = match.group(1)
            included = resolve(source, include)
            checked += 1
            if included is None:
                findings.append(f'{source}:{number}: #include "{include}": no such file in the tree')
            elif table.row_of(included)[0] is None:
                findings.append(f'{source}:{number}: #include "{include}": {included} is in no folder of the layer table')
            elif not table.allows(source, included):
                who = f"the tests of {target}" if is_test else target
                findings.append(
                    f'{source}:{number}: #include "{include}": {who} may not depend on {table.row_of(included)[0]}'
                )
    return findings, checked


CMAKE_LIBRARY = re.compile(r"\bpim_(layer|folder)_library\(\s*(\w+)([^)]*)\)", re.S)
KEYWORDS = {"MODULES", "DEPS", "PRIVATE_DEPS", "EXCLUDE"}


def cmake_libraries():
    """(target, folders, pim_* dependencies) of every library the CMake files define."""
    for cmake in sorted(ROOT.glob("**/CMakeLists.txt")):
        relative = cmake.parent.relative_to(ROOT)
        if relative.parts and (relative.parts[0].startswith("build") or relative.parts[0].startswith(".")):
            continue
        text = re.sub(r"#.*", "", cmake.read_text(encoding="utf-8"))
        for kind, target, arguments in CMAKE_LIBRARY.findall(text):
            sections, key = {}, None
            for token in arguments.split():
                if token in KEYWORDS:
                    key = token
                    sections.setdefault(key, [])
                elif key:
                    sections[key].append(token)
            if kind == "layer":
                folders = {f"platform/{m}/" for m in sections.get("MODULES", [])}
            else:
                folders = {relative.as_posix() + "/"}
            deps = {d for d in sections.get("DEPS", []) + sections.get("PRIVATE_DEPS", []) if d.startswith("pim_")}
            yield target, folders, deps


def check_cmake(table):
    findings = []
    for target, folders, deps in cmake_libraries():
        row = table.rows.get(target)
        if row is None:
            findings.append(f"CMake library {target}: no row in the layer table")
            continue
        if folders != set(row.folders):
            findings.append(f"CMake library {target}: folders {sorted(folders)}, the table says {sorted(row.folders)}")
        if deps != set(row.deps):
            findings.append(f"CMake library {target}: depends on {sorted(deps)}, the table says {sorted(row.deps)}")
    return findings


def main():
    table = Table(read_table((ROOT / "ARCHITECTURE.md").read_text(encoding="utf-8")))
    findings, checked = check_includes(table)
    findings += check_cmake(table)
    for finding in findings:
        print(finding)
    if findings:
        print(f"{len(findings)} finding(s) against the layer table in ARCHITECTURE.md")
        return 1
    print(f"{checked} includes and the CMake libraries keep to the layer table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
