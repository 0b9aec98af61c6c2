#!/usr/bin/env python3
"""Holds the sources to the layer table of ARCHITECTURE.md.

Every `#include "a/b.h"` of every source file is an edge from the including file's row
of the table to the included file's row; an edge the table does not allow (a row may
include its own folders and, transitively, what it depends on) is printed with file,
line and include.

`PimApp` is declared in core/ but its operations are defined in the folders of their
subsystems, so an include of core/PimApp.h does not say which rows a file reaches
through it. Each out-of-line definition `... PimApp::Name(` maps Name to its file's row;
a use of Name is an edge to that row, held to the table like an include: `PimApp::Name`
anywhere, `x->Name(` or `x.Name(` on an object x bound to the app manager (a `PimApp&` or
`PimApp*`, or `= PimApp::Instance()`), and calls of Name inside a definition of a
`PimApp::` member (unqualified there).

A row's dependency that none of its files (nor its tests) includes or calls is an edge
nothing uses: a finding too. The libraries that platform/CMakeLists.txt and the folders'
CMake files define must name the same folders and pim_* dependencies as the table.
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

    def allowed(self, source):
        """The rows a file may depend on."""
        target, is_test = self.row_of(source)
        allowed = set(self.reach[target])
        if is_test:
            # The fixtures themselves, not all they stand on.
            allowed |= set(self.mirror.deps)
        return allowed

    def allows(self, source, included):
        return self.row_of(included)[0] in self.allowed(source)

    def who(self, source):
        target, is_test = self.row_of(source)
        return f"the tests of {target}" if is_test else target


class Sources:
    """The source files of a tree, their text read once."""

    def __init__(self, root):
        self.root = Path(root)
        self._texts = {}
        self.paths = list(self._walk())

    def _walk(self):
        for folder, subfolders, files in os.walk(self.root):
            relative = Path(folder).relative_to(self.root)
            top = relative == Path(".")
            subfolders[:] = sorted(
                s for s in subfolders
                if not s.startswith(".") and not (top and (s.startswith("build") or s in SKIPPED_FOLDERS))
            )
            for name in sorted(files):
                if Path(name).suffix in SOURCE_SUFFIXES and relative != Path("."):
                    yield (relative / name).as_posix()

    def text(self, source):
        if source not in self._texts:
            self._texts[source] = (self.root / source).read_text(encoding="utf-8", errors="replace")
        return self._texts[source]

    def resolve(self, source, include):
        """The repository path an include line names: beside the file, in one of its folders
        (a test's own helpers), or under an include root; None when nothing has that path."""
        here = Path(source).parent
        for base in [here, *here.parents, *INCLUDE_ROOTS]:
            candidate = base / include
            if (self.root / candidate).is_file():
                return os.path.normpath(candidate.as_posix())
        return None


class Uses:
    """The edges the sources take, for the check of unused dependencies: (row, row)."""

    def __init__(self):
        self.edges = set()

    def add(self, table, source, used_row):
        target, is_test = table.row_of(source)
        self.edges.add((target, used_row))
        if is_test:
            self.edges.add((table.mirror.target, used_row))


def check_includes(table, sources, uses):
    findings, checked = [], 0
    for source in sources.paths:
        target, _ = table.row_of(source)
        if target is None:
            findings.append(f"{source}: in no folder of the layer table")
            continue
        for number, line in enumerate(sources.text(source).splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            include = match.group(1)
            included = sources.resolve(source, include)
            checked += 1
            if included is None:
                findings.append(f'{source}:{number}: #include "{include}": no such file in the tree')
            elif table.row_of(included)[0] is None:
                findings.append(f'{source}:{number}: #include "{include}": {included} is in no folder of the layer table')
            elif not table.allows(source, included):
                findings.append(
                    f'{source}:{number}: #include "{include}": {table.who(source)} '
                    f"may not depend on {table.row_of(included)[0]}"
                )
            else:
                uses.add(table, source, table.row_of(included)[0])
    return findings, checked


# Comments, string and character literals: blanked (line ends kept), so that neither a
# name nor a brace inside them counts.
CODE_NOISE = re.compile(r'//[^\n]*|/\*.*?\*/|R"(?P<d>[^(\s]*)\(.*?\)(?P=d)"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def code_of(text):
    return CODE_NOISE.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


# An out-of-line definition at namespace scope: a return type, then PimApp::Name(.
DEFINITION = re.compile(r"^(?P<type>[^\s(){};=][^\n(){};=]*?)\bPimApp::(?P<name>\w+)\s*\(", re.M)
NOT_A_TYPE = {"return", "co_return", "co_await", "co_yield", "throw", "else", "case", "new", "delete"}
QUALIFIED = re.compile(r"\bPimApp::(\w+)")
ON_INSTANCE = re.compile(r"\bPimApp::Instance\(\)\s*->\s*(\w+)\s*\(")
# Names bound to the app manager: `PimApp& app`, `PimApp* app`, `auto* app = PimApp::Instance()`.
BOUND = re.compile(r"\bPimApp\s*[*&]+\s*(\w+)|\bauto\s*[*&]*\s*(\w+)\s*=\s*PimApp::Instance\(\)")
CALL = re.compile(r"(?<![\w:])(\w+)\s*\(")


def line_of(code, offset):
    return code.count("\n", 0, offset) + 1


def definitions(code):
    """(name, start of the name, end of the body or None) of every PimApp:: member defined."""
    found = []
    for match in DEFINITION.finditer(code):
        words = re.findall(r"\w+", match.group("type"))
        if not words or words[-1] in NOT_A_TYPE:
            continue
        found.append((match.group("name"), match.start("name"), body_of(code, match.end())))
    return found


def body_of(code, after_parenthesis):
    """The (start, end) of the body of a definition whose parameters open before `after_parenthesis`."""
    depth, at = 1, after_parenthesis
    while at < len(code) and depth:
        depth += {"(": 1, ")": -1}.get(code[at], 0)
        at += 1
    brace = code.find("{", at)
    if brace < 0 or ";" in code[at:brace]:
        return None
    depth, end = 0, brace
    while end < len(code):
        depth += {"{": 1, "}": -1}.get(code[end], 0)
        end += 1
        if depth == 0:
            break
    return (brace, end)


def operation_rows(table, sources):
    """Each PimApp operation defined out of line: name -> the rows of its definitions."""
    rows = {}
    for source in sources.paths:
        if "PimApp::" not in sources.text(source):
            continue
        target, is_test = table.row_of(source)
        if target is None or is_test:
            continue
        for name, _, _ in definitions(code_of(sources.text(source))):
            rows.setdefault(name, set()).add(target)
    return rows


def operation_uses(code):
    """(name, offset) of every use of a PimApp operation the code makes, its own definitions aside."""
    defined = definitions(code)
    own = {start for _, start, _ in defined}
    uses = [(m.group(1), m.start(1)) for m in QUALIFIED.finditer(code) if m.start(1) not in own]
    uses += [(m.group(1), m.start(1)) for m in ON_INSTANCE.finditer(code)]
    for bound in {a or b for a, b in BOUND.findall(code)}:
        uses += [(m.group(1), m.start(1)) for m in re.finditer(rf"\b{bound}\s*(?:->|\.)\s*(\w+)\s*\(", code)]
    for _, _, body in defined:
        if body:
            uses += [(m.group(1), m.start(1)) for m in CALL.finditer(code, body[0], body[1])]
    return uses


def check_operations(table, sources, uses):
    operations = operation_rows(table, sources)
    findings = []
    for source in sources.paths:
        text = sources.text(source)
        if "PimApp" not in text or table.row_of(source)[0] is None:
            continue
        code = code_of(text)
        allowed = table.allowed(source)
        seen = set()
        for name, offset in sorted(operation_uses(code), key=lambda use: use[1]):
            for row in sorted(operations.get(name, ())):
                line = line_of(code, offset)
                if row in allowed:
                    uses.add(table, source, row)
                elif (line, name, row) not in seen:
                    seen.add((line, name, row))
                    findings.append(
                        f"{source}:{line}: PimApp::{name} is defined in {row}: "
                        f"{table.who(source)} may not depend on {row}"
                    )
    return findings


def check_unused(table, uses):
    """A dependency of the table that no file of its row includes or calls."""
    return [
        f"layer table: {row.target} depends on {dep}, which none of its files uses"
        for row in table.rows.values()
        for dep in row.deps
        if (row.target, dep) not in uses.edges
    ]


CMAKE_LIBRARY = re.compile(r"\bpim_(layer|folder)_library\(\s*(\w+)([^)]*)\)", re.S)
KEYWORDS = {"MODULES", "DEPS", "PRIVATE_DEPS", "EXCLUDE"}


def cmake_libraries(root):
    """(target, folders, pim_* dependencies) of every library the CMake files define."""
    root = Path(root)
    for cmake in sorted(root.glob("**/CMakeLists.txt")):
        relative = cmake.parent.relative_to(root)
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


def check_cmake(table, root):
    findings = []
    for target, folders, deps in cmake_libraries(root):
        row = table.rows.get(target)
        if row is None:
            findings.append(f"CMake library {target}: no row in the layer table")
            continue
        if folders != set(row.folders):
            findings.append(f"CMake library {target}: folders {sorted(folders)}, the table says {sorted(row.folders)}")
        if deps != set(row.deps):
            findings.append(f"CMake library {target}: depends on {sorted(deps)}, the table says {sorted(row.deps)}")
    return findings


def check(root):
    """The findings against the layer table of the tree at `root`, and the count of includes checked."""
    root = Path(root)
    table = Table(read_table((root / "ARCHITECTURE.md").read_text(encoding="utf-8")))
    sources = Sources(root)
    uses = Uses()
    findings, checked = check_includes(table, sources, uses)
    findings += check_operations(table, sources, uses)
    findings += check_unused(table, uses)
    findings += check_cmake(table, root)
    return findings, checked


def main():
    findings, checked = check(ROOT)
    for finding in findings:
        print(finding)
    if findings:
        print(f"{len(findings)} finding(s) against the layer table in ARCHITECTURE.md")
        return 1
    print(f"{checked} includes, the app manager's operations and the CMake libraries keep to the layer table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
