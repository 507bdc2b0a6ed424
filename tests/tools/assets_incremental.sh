#!/bin/sh
# Builds a small tree of art and sound sources with cmake/assets.cmake and checks what a developer
# relies on: outputs land under assets/ by group, build trees and the drawing kit are not searched,
# a second build does nothing, an edit rebuilds only its own asset (also through a generator, and
# through a kit module only the generators that import it), and a deleted source takes its output
# with it. Exits 77 (skip) when Ninja or the asset tools are missing.
set -eu
repo=$(cd "$(dirname "$0")/../.." && pwd)
for tool in ninja cmake rsvg-convert sox oggenc python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skip: $tool not found"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
src=$work/src
mkdir -p "$src/assets/common/art" "$src/assets/common/sound" "$src/activities/toys/fishy/art" \
         "$src/build/release/assets/common/art" "$src/tools/art"

svg() { printf '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s"><circle cx="10" cy="10" r="8" fill="%s"/></svg>\n' "$1" "$2" "$1" "$2" "$3"; }
svg 100 60 '#FFC93C' > "$src/assets/common/art/dot.svg"
# ring.svg shares dot.svg's group, whose sprites are drawn by one rule: a dot edit must leave it be.
svg 40 40 '#3CC4C4' > "$src/assets/common/art/ring.svg"
svg 40 40 '#FF6F59' > "$src/build/release/assets/common/art/stray.svg"
svg 40 40 '#FF6F59' > "$src/tools/art/stray.svg"
printf 'length 0.1\ntone f=880 decay=0.03\n' > "$src/assets/common/sound/plink.fx"
# fish.gen.py takes a colour from the kit (the runner puts tools/art on its import path);
# weed.gen.py beside it imports nothing, so kit and fish edits must leave it alone.
echo 'CORAL = "#FF6F59"' > "$src/tools/art/paint.py"
cat > "$src/activities/toys/fishy/art/fish.gen.py" <<'GEN'
import os, sys
from paint import CORAL
COLOURS = {"fish_a": CORAL, "fish_b": "#5BBF4A"}
if sys.argv[1] == "--list":
    print("\n".join(n + ".svg" for n in COLOURS))
else:
    for name, colour in COLOURS.items():
        with open(os.path.join(sys.argv[2], name + ".svg"), "w") as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">'
                    f'<circle cx="10" cy="10" r="8" fill="{colour}"/></svg>\n')
GEN
cat > "$src/activities/toys/fishy/art/weed.gen.py" <<'GEN'
import os, sys
if sys.argv[1] == "--list":
    print("weed.svg")
else:
    with open(os.path.join(sys.argv[2], "weed.svg"), "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="20" height="40">'
                '<rect width="8" height="40" fill="#5BBF4A"/></svg>\n')
GEN
cat > "$work/CMakeLists.txt" <<CM
cmake_minimum_required(VERSION 3.25)
project(assets_incremental NONE)
set(TIDEPOOL_SOURCE_DIR "$src")
include("$repo/cmake/assets.cmake")
CM

fail() { echo "FAIL: $*"; exit 1; }
cmake -S "$work" -B "$work/b" -G Ninja >"$work/log" 2>&1 || { cat "$work/log"; fail "configure"; }
ninja -C "$work/b" >"$work/log" 2>&1 || { cat "$work/log"; fail "first build"; }
a=$work/b/assets
for f in sprites/common/dot.png sprites/common/ring.png sounds/common/plink.ogg sprites/fishy/fish_a.png \
         sprites/fishy/fish_b.png sprites/fishy/weed.png; do
  [ -f "$a/$f" ] || fail "missing $f"
done
[ ! -e "$a/sprites/common/stray.png" ] || fail "a build tree was searched"
[ ! -e "$a/sprites/tools/stray.png" ] || fail "the drawing kit was searched"
size=$(python3 -c "import struct,sys; print('%dx%d' % struct.unpack('>II', open(sys.argv[1],'rb').read()[16:24]))" "$a/sprites/common/dot.png")
[ "$size" = 150x90 ] || fail "dot.png is $size, expected 150x90"

ninja -C "$work/b" >"$work/log" 2>&1
grep -q "no work to do" "$work/log" || { cat "$work/log"; fail "second build did work"; }

sleep 1
ring=$(stat -c %Y.%y "$a/sprites/common/ring.png")
svg 100 60 '#5BBF4A' > "$src/assets/common/art/dot.svg"
ninja -C "$work/b" >"$work/log" 2>&1
[ "$(grep -c 'Sprite\|Sound' "$work/log")" = 1 ] || { cat "$work/log"; fail "an edit rebuilt more than its asset"; }
grep -q 'Sprite common/dot' "$work/log" || { cat "$work/log"; fail "the edited sprite was not redrawn"; }
[ "$(stat -c %Y.%y "$a/sprites/common/ring.png")" = "$ring" ] || fail "a sprite of the edited one's group was rewritten"
ninja -C "$work/b" >"$work/log" 2>&1
grep -q "no work to do" "$work/log" || { cat "$work/log"; fail "build after an edit did work"; }

sed -i 's/#5BBF4A/#3CC4C4/' "$src/activities/toys/fishy/art/fish.gen.py"
ninja -C "$work/b" >"$work/log" 2>&1
grep -q 'Sprite fishy/fish_b' "$work/log" || { cat "$work/log"; fail "generator edit not rebuilt"; }
! grep -q 'Sprite fishy/fish_a' "$work/log" || { cat "$work/log"; fail "unchanged generated sprite rebuilt"; }
! grep -q 'Generate fishy/art/weed' "$work/log" || { cat "$work/log"; fail "a generator edit ran its neighbour"; }
ninja -C "$work/b" >"$work/log" 2>&1
grep -q "no work to do" "$work/log" || { cat "$work/log"; fail "build after a generator edit did work"; }

echo 'CORAL = "#FF8FB1"' > "$src/tools/art/paint.py"
ninja -C "$work/b" >"$work/log" 2>&1 || { cat "$work/log"; fail "build after a kit edit"; }
grep -q 'Sprite fishy/fish_a' "$work/log" || { cat "$work/log"; fail "kit edit not rebuilt"; }
! grep -q 'Sprite fishy/fish_b' "$work/log" || { cat "$work/log"; fail "kit edit rebuilt a sprite not using it"; }
! grep -q 'Generate fishy/art/weed' "$work/log" || { cat "$work/log"; fail "kit edit ran a generator not importing it"; }
ninja -C "$work/b" >"$work/log" 2>&1
grep -q "no work to do" "$work/log" || { cat "$work/log"; fail "build after a kit edit did work"; }

rm "$src/assets/common/sound/plink.fx"
ninja -C "$work/b" >"$work/log" 2>&1 || { cat "$work/log"; fail "build after a removal"; }
[ ! -e "$a/sounds/common/plink.ogg" ] || fail "a removed source left its output"
echo "assets_incremental: 1 passed, 0 failed"
