#!/usr/bin/env python3
"""Runs what the README tells a new user to run, exactly as written there.

- The set-up section's commands are exactly `./play` and `./check`, and both are there to run.
- Every code block after a `<!-- readme-test: run -->` line is run, line by line, from the
  repository's root; each must succeed.
- The files a `<!-- readme-test: expect FILE... -->` line names are removed first and must exist
  after the runs.
- Every relative link of the README leads to a file or folder of the repository.

Usage: readme_test.py [ROOT]
"""
import os
import re
import shlex
import subprocess
import sys


def blocks_after(lines, index):
    """The indented code block that starts after line `index` (blank lines before it skipped)."""
    out = []
    i = index + 1
    while i < len(lines) and not lines[i].strip():
        i += 1
    while i < len(lines) and lines[i].startswith("    "):
        out.append(lines[i][4:])
        i += 1
    return out


def section(lines, title):
    start = next(i for i, l in enumerate(lines) if l.startswith("## " + title))
    end = next((i for i in range(start + 1, len(lines)) if lines[i].startswith("## ")), len(lines))
    return lines[start:end]


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), "..", ".."))
    with open(os.path.join(root, "README.md"), encoding="utf-8") as f:
        lines = f.read().splitlines()
    problems = []

    setup = section(lines, "Set-up")
    commands = [l.strip() for l in setup if l.startswith("    ") and l.strip()]
    if commands != ["./play", "./check"]:
        problems.append("the set-up commands are %s, not ./play and ./check" % commands)
    for c in ("play", "check"):
        if not os.access(os.path.join(root, c), os.X_OK):
            problems.append("./%s is not there to run" % c)

    runs, expected = [], []
    for i, l in enumerate(lines):
        if l.strip() == "<!-- readme-test: run -->":
            block = blocks_after(lines, i)
            if not block:
                problems.append("line %d: no code block after the run marker" % (i + 1))
            runs.extend(block)
        m = re.match(r"<!-- readme-test: expect (.*) -->", l.strip())
        if m:
            expected.extend(shlex.split(m.group(1)))
    if not runs:
        problems.append("no example marked to run")
    for path in expected:
        if os.path.exists(path):
            os.remove(path)
    for command in runs:
        r = subprocess.run(["bash", "-c", command], cwd=root, stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, text=True, timeout=1200)
        if r.returncode != 0:
            problems.append("`%s` failed (%d):\n%s" % (command, r.returncode, r.stdout[-3000:]))
    for path in expected:
        if not os.path.exists(path):
            problems.append("%s was not made" % path)

    for target in re.findall(r"\]\(([^)#]+)\)", "\n".join(lines)):
        if "://" not in target and not os.path.exists(os.path.join(root, target)):
            problems.append("the link %s leads nowhere" % target)

    for p in problems:
        print("README: " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
