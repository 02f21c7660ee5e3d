#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Packs a data directory for the browser page: every file's bytes one after
the other in BIN, and JSON, the list of [path, size] in that order (paths
relative to the directory, "/" between folders), which the page unpacks
into its file system under /data before the game starts.

usage: web-pack.py DATA_DIR BIN JSON"""

import json
import os
import sys


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    data, bin_path, json_path = sys.argv[1:]
    entries = []
    with open(bin_path + ".new", "wb") as out:
        for folder, dirs, files in os.walk(data):
            dirs.sort()
            for name in sorted(files):
                path = os.path.join(folder, name)
                with open(path, "rb") as f:
                    content = f.read()
                out.write(content)
                entries.append([os.path.relpath(path, data).replace(os.sep, "/"), len(content)])
    with open(json_path + ".new", "w", encoding="utf-8") as out:
        json.dump(entries, out, separators=(",", ":"))
    os.replace(bin_path + ".new", bin_path)
    os.replace(json_path + ".new", json_path)


if __name__ == "__main__":
    main()
