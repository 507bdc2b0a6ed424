#!/usr/bin/env python3
"""Run a parametric source generator (NAME.gen.py in an art/ or sound/ folder).

A generator makes many sources from one script, eighteen fish from one fish drawing say. It answers
two calls:
    NAME.gen.py --list        print the file names it makes, one a line (fish_01.svg, ...)
    NAME.gen.py --out DIR     write those files into DIR
The build asks for the list when it configures, and runs the generator when the script (or a
Python module beside it) changes. The files are written to a scratch folder first and copied over
only where their content changed, so a generator edit that leaves a fish alone leaves its PNG alone.

Usage: run_generator.py GENERATOR OUTDIR FILE...   (FILE: the names --list gave at configure time)
"""
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    generator, outdir, expected = sys.argv[1], sys.argv[2], sys.argv[3:]
    os.makedirs(outdir, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="tidepool-gen-") as tmp:
        subprocess.run([sys.executable, generator, "--out", tmp], check=True)
        made = sorted(os.listdir(tmp))
        if made != sorted(expected):
            sys.exit(f"{generator}: made {made} but listed {sorted(expected)} when the build was "
                     "configured; re-run cmake")
        for name in made:
            dst = os.path.join(outdir, name)
            src = os.path.join(tmp, name)
            if not os.path.exists(dst) or not filecmp.cmp(src, dst, shallow=False):
                shutil.copyfile(src, dst)


if __name__ == "__main__":
    main()
