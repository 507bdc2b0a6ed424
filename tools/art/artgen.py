"""The command line every art generator (NAME.gen.py) answers; see README.md beside this file.

    NAME.gen.py --list        print the file names it makes, one a line
    NAME.gen.py --out DIR     write those files into DIR
"""
import os
import sys


def main(build, usage=__doc__):
    """Answers the command line for build(), which returns {file name: text}.

    A text may instead be a function that draws it: --list never calls those, so a drawing that
    renders itself to measure its size costs nothing when the build only asks for the names.
    They are called in the order build() gave them, which keeps the ids that drawings number
    (clip paths) the same from run to run.
    """
    args = sys.argv[1:]
    if args == ['--list']:
        for name in sorted(build()):
            print(name)
    elif len(args) == 2 and args[0] == '--out':
        os.makedirs(args[1], exist_ok=True)
        for name, text in build().items():
            if callable(text):
                text = text()
            with open(os.path.join(args[1], name), 'w', encoding='utf-8', newline='\n') as f:
                f.write(text)
    else:
        sys.exit(usage)
