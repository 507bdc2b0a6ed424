#!/usr/bin/env python3
"""Checks that each folder of the game includes only the folders beneath it.

Reads every `#include` of the project's C++ sources and prints one line per problem, as
`path:line: reason`, then exits 1; prints nothing and exits 0 when all is well. The rules are the
table below: change it there, not in the code.

Usage: check_layers.py [ROOT]      (ROOT defaults to the repository this script lives in)
"""
import fnmatch
import os
import re
import sys

ENGINE = "platform/engine/"
SERVICES = "platform/services/"
HEADLESS = "platform/headless/"
PAINTER = "platform/painter/"
SDL = "platform/sdl/"
NET = "platform/net/"
OWN = "its own folder"
ANY = ["anything"]
GAME = [ENGINE, SERVICES, "ads/", "shell/", "promo/", "screens/", "activities/"]

# A file belongs to the first row whose folder holds it ("*" is any one folder name, so every
# activities/<group>/<name>/ is a folder of its own). A row may include the folders it lists,
# each with everything beneath it, and system and third-party headers; the last column says
# whether those may be SDL's, libvorbis's and libcurl's. Folders that do not exist yet cost
# nothing.
LAYERS = [
    # folder                may include                                                  SDL, curl
    (ENGINE,                [ENGINE],                                                    False),
    (SERVICES,              [ENGINE, SERVICES],                                          False),
    (HEADLESS,              [ENGINE, SERVICES, HEADLESS],                                True),
    (PAINTER,               [ENGINE, HEADLESS, PAINTER],                                 False),
    (SDL,                   [ENGINE, SERVICES, HEADLESS, PAINTER, SDL],                  True),
    (NET,                   [ENGINE, SERVICES, NET],                                     True),
    ("ads/",                [ENGINE, SERVICES, "ads/"],                                  False),
    ("shell/screens/",      [ENGINE, SERVICES, "ads/", "shell/", "screens/kit/"],        False),
    ("shell/",              [ENGINE, SERVICES, "ads/", "shell/"],                        False),
    ("promo/",              [ENGINE, SERVICES, "ads/", "shell/", "promo/"],              False),
    ("screens/kit/",        [ENGINE, SERVICES, "ads/", "shell/", "promo/", "screens/kit/"], False),
    ("screens/",            GAME,                                                        False),
    ("activities/common/",  [ENGINE, SERVICES, "ads/", "shell/", "activities/common/"],  False),
    ("activities/*/*/",     [ENGINE, SERVICES, "ads/", "shell/", "activities/common/",
                             "screens/kit/", OWN],                                       False),
    ("app/",                ANY,                                                         True),
    ("bench/",              ANY,                                                         True),
    ("tests/sdl/",          ANY,                                                         True),
    ("tests/",              ANY,                                                         False),
]

# The backends that wrap SDL and libcurl: code that may not include those headers may not reach
# them through a backend either.
BACKENDS = [SDL, HEADLESS, NET]

# Where `#include "..."` is looked up after the including file's own folder (the -I of the build).
INCLUDE_DIRS = ["", "tests/"]

THIRD_PARTY = re.compile(r"^(SDL2/|SDL[A-Za-z0-9_]*\.h$|curl/|vorbis/|ogg/)")
SOURCES = (".cpp", ".cc", ".cxx", ".c", ".h", ".hh", ".hpp", ".hxx", ".inl", ".ipp", ".m", ".mm")
# Top-level folders that hold no sources of the project (build trees, screenshots).
SKIP = ["build*", "out"]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_of(path):
    """The first row holding `path`, and the folder it stands for there (wildcards filled in)."""
    parts = path.split("/")
    for row in LAYERS:
        pattern = row[0].rstrip("/").split("/")
        if len(parts) > len(pattern) and all(
                fnmatch.fnmatchcase(p, q) for p, q in zip(parts, pattern)):
            return row, "/".join(parts[:len(pattern)]) + "/"
    return None, None


def describe(names):
    return names[0] if len(names) == 1 else ", ".join(names[:-1]) + " and " + names[-1]


def sources(root):
    for here, dirs, files in os.walk(root):
        rel = os.path.relpath(here, root).replace(os.sep, "/")
        top = rel == "."
        dirs[:] = sorted(d for d in dirs if not d.startswith(".")
                         and not (top and any(fnmatch.fnmatchcase(d, s) for s in SKIP))
                         and not os.path.exists(os.path.join(here, d, "CMakeCache.txt")))
        for f in sorted(files):
            if f.endswith(SOURCES):
                yield f if top else rel + "/" + f


def includes(text):
    """(line, '<' or '"', name) for each #include outside comments."""
    in_comment = False
    for number, line in enumerate(text.splitlines(), 1):
        code = ""
        i = 0
        while i < len(line):
            if in_comment:
                end = line.find("*/", i)
                if end < 0:
                    break
                in_comment, i = False, end + 2
            elif line.startswith("/*", i):
                in_comment, i = True, i + 2
            elif line.startswith("//", i):
                break
            elif line[i] in "\"'":
                # A literal such as "assets/*.png" opens no comment.
                end = i + 1
                while end < len(line) and line[end] != line[i]:
                    end += 2 if line[end] == "\\" else 1
                code += line[i:end + 1]
                i = end + 1
            else:
                code += line[i]
                i += 1
        m = INCLUDE.match(code)
        if m:
            yield number, m.group(1), m.group(2)


def resolve(root, path, kind, name):
    """The included file relative to `root` (found or, for a quoted name, where it would be), or
    None for a system or third-party header."""
    bases = ([os.path.dirname(path)] if kind == '"' else []) + INCLUDE_DIRS
    for base in bases:
        candidate = os.path.normpath(os.path.join(base, name)).replace(os.sep, "/")
        if not candidate.startswith("../") and os.path.isfile(os.path.join(root, candidate)):
            return candidate
    if kind == '"' and not THIRD_PARTY.match(name):
        candidate = os.path.normpath(name).replace(os.sep, "/")
        return None if candidate.startswith("../") else candidate
    return None


def may_include(row, own, target):
    allowed = row[1]
    if allowed is ANY:
        return True
    return any(target.startswith(own if a == OWN else a) for a in allowed)


def check(root):
    problems = []  # (path, line, reason)
    edges = {}  # (from folder, to folder) -> the first (path, line, target) met
    sdl_ok = [row[0] for row in LAYERS if row[2]]
    for path in sources(root):
        row, own = folder_of(path)
        if row is None:
            near = [r[0] for r in LAYERS if r[0].split("/")[0] == path.split("/")[0]]
            hint = ("it belongs in " + describe(near) if near
                    else "add a row for its folder")
            problems.append((path, 1, "no row of the table in tools/check_layers.py covers this "
                             "file; " + hint))
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        for line, kind, name in includes(text):
            target = resolve(root, path, kind, name)
            shown = kind + name + (">" if kind == "<" else '"')
            if target is None:
                if THIRD_PARTY.match(name) and not row[2]:
                    what = ("a libcurl" if name.startswith("curl/")
                            else "an SDL" if name.startswith("SDL") else "a libvorbis")
                    problems.append((path, line, f"includes {shown}, {what} header, which {own} "
                                     f"may not include directly (only {describe(sdl_ok)} may)"))
                continue
            to_row, to = folder_of(target)
            if not may_include(row, own, target):
                backend = next((b for b in BACKENDS if target.startswith(b)), None)
                if backend and not row[2]:
                    reason = (f"includes {target} from the backend {backend}; {own} must build "
                              f"without SDL and libcurl, so it may include only "
                              f"{describe(row[1])}")
                elif to_row is row and to != own:
                    reason = (f"includes {target} from another activity ({to}); activities share "
                              f"code through activities/common/")
                else:
                    subject = "an activity" if OWN in row[1] else own
                    reason = f"includes {target}, but {subject} may include only {describe(row[1])}"
                problems.append((path, line, reason))
            if to is not None and to != own:
                edges.setdefault((own, to), (path, line, target))

    cycles = []
    for (a, b), there in sorted(edges.items()):
        back = edges.get((b, a))
        if back is None or a > b:
            continue
        # Lead with the direction that breaks a row, as that is the include to remove.
        row_a, _ = folder_of(there[0])
        if may_include(row_a, a, there[2]):
            row_b, _ = folder_of(back[0])
            if not may_include(row_b, b, back[2]):
                a, b, there, back = b, a, back, there
        cycles.append((there[0], there[1], f"{a} and {b} include each other: this includes "
                       f"{there[2]}, and {back[0]}:{back[1]} includes {back[2]}"))
    return sorted(problems) + cycles


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    problems = check(os.path.abspath(root))
    for path, line, reason in problems:
        print(f"{path}:{line}: {reason}")
    if problems:
        print(f"check_layers: {len(problems)} problem{'s' if len(problems) > 1 else ''}; the rules "
              "are the table at the top of tools/check_layers.py", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
