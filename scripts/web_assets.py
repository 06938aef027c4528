#!/usr/bin/env python3
"""Bundles the game's assets for the page (one JSON object: path -> text) and cuts the fonts
down to the characters the game can show: printable ASCII and every other character of the
assets and of the sources' texts (both languages' tables, the desktop services' texts)."""
import json
import os
import subprocess
import sys

FONT_DIR = "/usr/share/fonts/truetype/nanum"
FONTS = {"regular.ttf": "NanumGothic.ttf", "bold.ttf": "NanumGothicBold.ttf"}


def main(assets, sources, site):
    bundle = {}
    chars = set(chr(c) for c in range(0x20, 0x7F))
    chars.update("\u2026\u00b7\u20a9\u00d7\u2192\u2190\u2605\u2606")
    for root, _, files in os.walk(assets):
        for name in sorted(files):
            path = os.path.join(root, name)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            bundle[os.path.relpath(path, assets).replace(os.sep, "/")] = text
            chars.update(text)
    for root, _, files in os.walk(sources):
        for name in files:
            if name.endswith((".cpp", ".h")):
                with open(os.path.join(root, name), encoding="utf-8", errors="ignore") as f:
                    chars.update(c for c in f.read() if ord(c) > 0x7F)
    with open(os.path.join(site, "assets.json"), "w", encoding="utf-8") as f:
        json.dump(bundle, f, ensure_ascii=False, separators=(",", ":"))
    text_file = os.path.join(site, "fonts", "characters.txt")
    with open(text_file, "w", encoding="utf-8") as f:
        f.write("".join(sorted(c for c in chars if c.isprintable())))
    for out, source in FONTS.items():
        subprocess.run(["pyftsubset", os.path.join(FONT_DIR, source), "--text-file=" + text_file,
                        "--output-file=" + os.path.join(site, "fonts", out), "--layout-features=kern",
                        "--no-hinting", "--desubroutinize"], check=True, stderr=subprocess.PIPE, text=True)
    os.remove(text_file)


if __name__ == "__main__":
    main(*sys.argv[1:4])
