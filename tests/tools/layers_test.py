#!/usr/bin/env python3
"""tools/check_layers.py run on small trees: each bad tree must be reported at exactly the lines
that break a rule (and exit 1), and a tree using every permitted include must pass silently."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                      "check_layers.py")


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        done = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        return done.returncode, done.stdout.splitlines()


def inc(*names):
    return "".join(f"#include {n}\n" if n[0] in '<"' else f'#include "{n}"\n' for n in names)


# Every include a tree may have, so over-reporting shows up as well as missed rules.
CLEAN = {
    "platform/engine/world.h": inc("<vector>", "<nlohmann/json.hpp>", "platform/engine/math.h"),
    "platform/engine/math.h": "",
    "platform/services/services.h": inc("platform/engine/world.h"),
    "platform/headless/headless.h": inc("platform/engine/world.h", "<png.h>"),
    "platform/sdl/canvas.h": inc("<SDL.h>", "platform/headless/headless.h"),
    "platform/net/http.cpp": inc("<curl/curl.h>", "platform/services/services.h"),
    "ads/banner.h": inc("platform/services/services.h"),
    "shell/hints.h": inc("ads/banner.h", "platform/engine/world.h"),
    "shell/flow.cpp": inc("hints.h", "shell/screens/title.h"),
    "shell/screens/title.h": inc("screens/kit/back_bar.h"),
    "promo/offer.h": inc("shell/hints.h"),
    "screens/kit/back_bar.h": inc("promo/offer.h", "shell/hints.h"),
    "screens/screens.cpp": inc("activities/toys/fishy/fishy.h", "screens/kit/back_bar.h",
                               "shell/flow.h", "promo/offer.h"),
    "activities/common/stickers.h": inc("shell/hints.h"),
    "activities/toys/fishy/fishy.h": inc("activities/common/stickers.h", "screens/kit/back_bar.h",
                                         "activities/toys/fishy/parts/fin.h"),
    "activities/toys/fishy/fishy.cpp": inc("fishy.h", "parts/fin.h"),
    "activities/toys/fishy/parts/fin.h": inc("../fishy.h"),
    "app/main.cpp": inc("<SDL.h>", "platform/sdl/canvas.h", "screens/screens.h"),
    "bench/draw_bench.cpp": inc("<SDL_image.h>", "activities/toys/fishy/fishy.h"),
    "tests/testkit/testkit.h": inc("platform/sdl/canvas.h"),
    "tests/sdl/render_test.cpp": inc("<SDL_image.h>", "testkit/testkit.h"),
    "tests/shell/flow_test.cpp": inc("testkit/testkit.h", "shell/flow.h"),
    "shell/commented.cpp": '// #include "screens/screens.h"\n/* a word\n#include <SDL.h>\n*/\n',
    "build/release/gen.cpp": inc("<SDL.h>", "screens/screens.h"),
    "other_build/CMakeCache.txt": "",
    "other_build/gen.cpp": inc("<SDL.h>"),
    ".cache/x.h": inc("<SDL.h>"),
    "tools/notes.txt": inc("<SDL.h>"),
}

SHELL_AND_SCREENS = {"screens/screens.cpp": inc("shell/shell_screens.h"),
                     "shell/shell_screens.cpp": inc("shell/shell_screens.h", "screens/services.h")}

# (what, files, the places reported once each): "path:line" for an include that breaks its row,
# "path:line and path:line" for a cycle, named at an include of each direction.
BAD = [
    ("the engine includes the shell",
     {"platform/engine/world.h": inc("<vector>", "shell/hints.h"),
      "platform/engine/math.h": inc("../../shell/hints.h"), "shell/hints.h": ""},
     ["platform/engine/world.h:2", "platform/engine/math.h:1"]),
    ("an activity includes another activity, also by a relative path",
     {"activities/toys/fishy/fishy.cpp": inc("activities/common/a.h",
                                             "activities/phone/calling/calling.h"),
      "activities/toys/fishy/fin.cpp": inc("../../phone/calling/calling.h"),
      "activities/phone/calling/calling.h": ""},
     ["activities/toys/fishy/fishy.cpp:2", "activities/toys/fishy/fin.cpp:1"]),
    ("the shell reaches SDL and libcurl",
     {"shell/effects.cpp": inc("<vector>", "<SDL.h>", "<SDL2/SDL_mixer.h>", "SDL_image.h",
                               "<curl/curl.h>", "platform/sdl/canvas.h", "platform/net/http.h",
                               "<vorbis/vorbisfile.h>")},
     ["shell/effects.cpp:2", "shell/effects.cpp:3", "shell/effects.cpp:4", "shell/effects.cpp:5",
      "shell/effects.cpp:6", "shell/effects.cpp:7", "shell/effects.cpp:8"]),
    ("two folders include each other, each include allowed on its own",
     {"app/cli.cpp": inc("app/cli.h", "bench/timer.h"), "app/cli.h": "",
      "bench/timer.h": "\n" + inc("app/cli.h")},
     ["app/cli.cpp:2 and bench/timer.h:2"]),
    ("the shell and the screens include each other, and the shell may not", SHELL_AND_SCREENS,
     ["shell/shell_screens.cpp:2", "shell/shell_screens.cpp:2 and screens/screens.cpp:1"]),
    ("only the screen kit and the shell's screens are open to the shell and activities",
     {"shell/flow.cpp": inc("screens/kit/back_bar.h"),
      "shell/screens/title.cpp": inc("screens/kit/back_bar.h", "screens/sample.h"),
      "screens/kit/back_bar.cpp": inc("screens/sample.h"),
      "activities/common/stickers.cpp": inc("screens/kit/back_bar.h"),
      "activities/toys/fishy/fishy.cpp": inc("screens/kit/back_bar.h", "screens/gallery.h")},
     ["shell/flow.cpp:1", "shell/screens/title.cpp:2", "screens/kit/back_bar.cpp:1",
      "activities/common/stickers.cpp:1", "activities/toys/fishy/fishy.cpp:2"]),
    ("the layers below the game include upwards",
     {"platform/services/store.cpp": inc("platform/engine/world.h", "ads/banner.h",
                                         "platform/headless/headless.h"),
      "ads/banner.cpp": inc("platform/services/store.h", "shell/hints.h"),
      "promo/offer.cpp": inc("shell/hints.h", "screens/kit/back_bar.h", "activities/common/a.h"),
      "activities/common/a.cpp": inc("activities/toys/fishy/fishy.h", "promo/offer.h"),
      "platform/headless/headless.cpp": inc("shell/hints.h")},
     ["platform/services/store.cpp:2", "platform/services/store.cpp:3", "ads/banner.cpp:2",
      "promo/offer.cpp:2", "promo/offer.cpp:3", "activities/common/a.cpp:1",
      "activities/common/a.cpp:2", "platform/headless/headless.cpp:1",
      "platform/services/store.cpp:2 and ads/banner.cpp:1",
      "activities/common/a.cpp:2 and promo/offer.cpp:3"]),
    ("a cycle through the tests' own include folder",
     {"app/cli.cpp": inc("testkit/testkit.h"), "tests/testkit/testkit.h": inc("app/cli.h")},
     ["app/cli.cpp:1 and tests/testkit/testkit.h:1"]),
    ("tests include SDL only in tests/sdl/",
     {"tests/activities/coloring_test.cpp": inc("<SDL_image.h>", "platform/sdl/canvas.h"),
      "tests/testkit/testkit.cpp": inc("<SDL.h>"),
      "tests/sdl/render_test.cpp": inc("<SDL_image.h>")},
     ["tests/activities/coloring_test.cpp:1", "tests/testkit/testkit.cpp:1"]),
    ("an include after literals that look like comments",
     {"shell/glob.cpp": 'auto glob = "sprites/*.png";\n' + inc("screens/sample.h"),
      "shell/quote.cpp": 'auto quote = "\\"/*";\n' + inc("screens/sample.h"),
      "shell/char.cpp": 'char q = \'"\'; auto glob = "/*";\n' + inc("screens/sample.h")},
     ["shell/glob.cpp:2", "shell/quote.cpp:2", "shell/char.cpp:2"]),
    ("sources outside every folder of the table",
     {"tools/probe.cpp": "", "activities/toys/loose.cpp": "", "main.cpp": ""},
     ["tools/probe.cpp:1", "activities/toys/loose.cpp:1", "main.cpp:1"]),
]


class CheckLayers(unittest.TestCase):
    def test_a_tree_using_every_permitted_include_passes_silently(self):
        status, out = run(CLEAN)
        self.assertEqual(out, [])
        self.assertEqual(status, 0)

    def test_each_broken_rule_is_reported_at_its_file_and_line(self):
        for what, files, places in BAD:
            with self.subTest(what):
                status, out = run(files)
                self.assertEqual(status, 1, out)
                self.assertEqual(len(out), len(places), "\n".join(out))
                for place in places:
                    here, _, there = place.partition(" and ")
                    hits = [line for line in out if line.startswith(here + ": ") and (
                        f" {there} " in line if there else "include each other" not in line)]
                    self.assertEqual(len(hits), 1, f"{place} in:\n" + "\n".join(out))

    def test_a_cycle_names_the_folders_and_leads_with_the_include_to_remove(self):
        _, out = run(SHELL_AND_SCREENS)
        self.assertIn("shell/shell_screens.cpp:2: shell/ and screens/ include each other: this "
                      "includes screens/services.h, and screens/screens.cpp:1 includes "
                      "shell/shell_screens.h", out)

    def test_a_reason_says_what_the_folder_may_include(self):
        _, out = run({"platform/services/store.cpp": inc("ads/banner.h"),
                      "activities/toys/fishy/a.cpp": inc("activities/phone/calling/calling.h")})
        self.assertEqual(out, [
            "activities/toys/fishy/a.cpp:1: includes activities/phone/calling/calling.h from "
            "another activity (activities/phone/calling/); activities share code through "
            "activities/common/",
            "platform/services/store.cpp:1: includes ads/banner.h, but platform/services/ may "
            "include only platform/engine/ and platform/services/",
        ])


if __name__ == "__main__":
    unittest.main()
