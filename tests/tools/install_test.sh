#!/bin/sh
# Installs the build into a temporary prefix, moves the prefix (so nothing can lean on the build
# tree or on where it was installed), checks that the files a distribution ships are in the
# standard folders and valid, and starts the installed game headless from elsewhere.
# Usage: install_test.sh BUILD_DIR
set -eu
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
mv "$tmp/prefix" "$tmp/moved"
p=$tmp/moved
id=org.tidepool.Tidepool
fail() { echo "install_test: $*" >&2; exit 1; }

for f in bin/tidepool share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/man/man6/tidepool.6 share/icons/hicolor/scalable/apps/$id.svg \
         share/tidepool/config/tidepool.json share/tidepool/assets/fonts/Comfortaa-Bold.ttf \
         share/tidepool/assets/fonts/COPYRIGHT.Comfortaa share/doc/tidepool/LICENSE; do
  [ -f "$p/$f" ] || fail "$f is not installed"
done
for size in 16 22 24 32 48 64 128 256 512; do
  icon=$p/share/icons/hicolor/${size}x$size/apps/$id.png
  [ -f "$icon" ] || fail "no ${size}x$size icon"
  # The PNG's width and height, from its header.
  dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x$size" ] || fail "the ${size}x$size icon is $dims"
done
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$p/share/metainfo/$id.metainfo.xml" >/dev/null ||
    fail "appstreamcli refuses the metadata"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$p/share/applications/$id.desktop" || fail "the desktop entry is invalid"
fi
if command -v groff >/dev/null; then
  out=$(groff -man -ww -z "$p/share/man/man6/tidepool.6" 2>&1)
  [ -z "$out" ] || fail "the manual page: $out"
fi

# Started from another folder, its data found from its own.
cd "$tmp"
"$p/bin/tidepool" --version | grep -q '^tidepool ' || fail "--version"
printf '0 scene Sample\n0.5 shot shot.png\n0.5 dump d.json\n0.5 quit\n' > s.txt
"$p/bin/tidepool" --headless --no-ads --script s.txt --shots out --data-dir data --log log.txt ||
  fail "the installed game did not run"
grep -q '"scene": "Sample"' out/d.json || fail "no dump of the Sample screen"
[ -s out/shot.png ] || fail "no screenshot"
if grep -E ' E (asset|render|text)' log.txt; then fail "the installed game misses its data"; fi

# The web client is a module under the library folder, which the game loads after its first
# frame; the game itself links no libcurl. Without the module it plays offline, saying so once.
module=$(find "$p" -path "*/tidepool/tidepool-net.so")
[ -n "$module" ] || fail "the web client's module is not installed"
case $module in "$p"/lib*/tidepool/tidepool-net.so) ;; *) fail "the module is at $module" ;; esac
if ldd "$p/bin/tidepool" | grep -q libcurl; then fail "the game links libcurl"; fi
if grep 'no network' log.txt; then fail "the installed game did not load its web client"; fi
mv "$module" "$tmp/aside.so"
"$p/bin/tidepool" --headless --no-ads --script s.txt --shots out2 --data-dir data --log log2.txt ||
  fail "the game without its web client did not run"
[ -s out2/shot.png ] || fail "no screenshot without the web client"
[ "$(grep -c " W no network: $p/lib.*/tidepool/tidepool-net.so: " log2.txt)" = 1 ] ||
  fail "no single line naming the missing module"
echo "install_test: ok"
