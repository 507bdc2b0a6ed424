#!/usr/bin/env python3
"""Run a parametric source generator (NAME.gen.py in an art/ or sound/ folder).

A generator makes many sources from one script, eighteen fish from one fish drawing say. It answers
two calls (tools/art/README.md tells how to write one):
    NAME.gen.py --list        print the file names it makes, one a line (fish_01.svg, ...)
    NAME.gen.py --out DIR     write those files into DIR
Generators are always run through this script, which puts the shared art kit (tools/art) and the
generator's own folder on the import path, so no generator has to find its modules itself.

The build asks for the list when it configures. --deps FILE then records the Python modules the
generator imported from the kit or its own folder, the generator included: the build reruns the
generator when one of them changes, and only then. --out writes the files to a scratch folder first
and copies them over only where their content changed, so a generator edit that leaves a fish alone
leaves its PNG alone.

Usage: run_generator.py GENERATOR --list [--deps FILE] [--kit DIR]
       run_generator.py GENERATOR --out DIR [FILE...] [--kit DIR] [--rsvg-convert PATH]
           (FILE: the names --list gave at configure time; the files made must be these)
Running a generator by hand to look at its SVGs: run_generator.py GENERATOR --out /tmp/look
"""
import argparse
import filecmp
import os
import runpy
import shutil
import sys
import tempfile

KIT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "art")


def run(generator, args, kit):
    """Runs the generator in this process, as if started as a script with the kit importable, and
    returns the modules it loaded from the kit or from beside it."""
    here = os.path.dirname(generator)
    sys.argv = [generator] + args
    sys.path[0:1] = [here, kit]  # in place of this script's own folder
    sys.dont_write_bytecode = True  # no __pycache__ in the source tree
    before = set(sys.modules)
    try:
        runpy.run_path(generator, run_name="__main__")
    except SystemExit as stop:
        if stop.code not in (None, 0):
            raise
    used = {generator}
    for name in set(sys.modules) - before:
        path = getattr(sys.modules[name], "__file__", None)
        path = path and os.path.abspath(path)
        if path and (os.path.dirname(path) == here or path.startswith(kit + os.sep)):
            used.add(path)
    return sorted(used)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("generator")
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--deps")
    parser.add_argument("--out")
    parser.add_argument("expected", nargs="*")
    parser.add_argument("--kit", default=KIT)
    parser.add_argument("--rsvg-convert", default="rsvg-convert")
    opts = parser.parse_intermixed_args()
    if opts.list == bool(opts.out):
        sys.exit(__doc__)
    generator, kit = os.path.abspath(opts.generator), os.path.abspath(opts.kit)

    if opts.list:
        used = run(generator, ["--list"], kit)
        if opts.deps:
            os.makedirs(os.path.dirname(os.path.abspath(opts.deps)), exist_ok=True)
            with open(opts.deps, "w") as f:
                f.write("".join(path + "\n" for path in used))
        return

    # Tools the build found, for generators that render to measure their drawings.
    os.environ["TIDEPOOL_RSVG_CONVERT"] = opts.rsvg_convert
    os.makedirs(opts.out, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="tidepool-gen-") as tmp:
        run(generator, ["--out", tmp], kit)
        made = sorted(os.listdir(tmp))
        if opts.expected and made != sorted(opts.expected):
            sys.exit(f"{generator}: made {made} but listed {sorted(opts.expected)} when the build "
                     "was configured; re-run cmake")
        for name in made:
            dst = os.path.join(opts.out, name)
            src = os.path.join(tmp, name)
            if not os.path.exists(dst) or not filecmp.cmp(src, dst, shallow=False):
                shutil.copyfile(src, dst)


if __name__ == "__main__":
    main()
