#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Writes the browser page's "How to play" panel from the README: the story's
first paragraph and the sections on keys, travel, the clock, the
questionnaire and investigating, as HTML. Only the Markdown the README uses
there is known: headings, paragraphs, lists, tables, `code`, **strong**,
*emphasis* and links (kept as their text).

usage: web-howto.py README.md OUT.html"""

import html
import re
import sys

SECTIONS = ("Keys", "Travel modes", "The clock", "The questionnaire", "Comment enquêter / How to investigate")


def inline(text):
    text = html.escape(text, quote=False)
    text = re.sub(r"!\[[^\]]*\]\([^)]*\)", "", text)
    text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", text)
    text = re.sub(r"`([^`]*)`", r"<code>\1</code>", text)
    text = re.sub(r"\*\*([^*]+)\*\*", r"<strong>\1</strong>", text)
    return re.sub(r"\*([^*]+)\*", r"<em>\1</em>", text)


def blocks(lines):
    """The lines as blocks: (kind, lines) with kind heading, list, table or paragraph."""
    block = None
    for line in lines + [""]:
        if not line.strip():
            if block:
                yield block
            block = None
        elif line.startswith("#"):
            if block:
                yield block
            yield ("heading", [line.lstrip("#").strip()])
            block = None
        elif line.startswith("|"):
            if block and block[0] != "table":
                yield block
                block = None
            block = block or ("table", [])
            block[1].append(line)
        elif line.startswith("- "):
            if block and block[0] != "list":
                yield block
                block = None
            block = block or ("list", [])
            block[1].append(line[2:].strip())
        elif block and block[0] == "list" and line.startswith("  "):
            block[1][-1] += " " + line.strip()
        else:
            block = block or ("paragraph", [])
            block[1].append(line.strip())


def to_html(lines):
    out = []
    for kind, content in blocks(lines):
        if kind == "heading":
            out.append("<h2>%s</h2>" % inline(content[0]))
        elif kind == "list":
            out.append("<ul>" + "".join("<li>%s</li>" % inline(item) for item in content) + "</ul>")
        elif kind == "table":
            rows = [[cell.strip() for cell in row.strip().strip("|").split("|")] for row in content]
            rows = [row for row in rows if not all(re.fullmatch(r":?-+:?", cell) for cell in row)]
            head = "<tr>" + "".join("<th>%s</th>" % inline(c) for c in rows[0]) + "</tr>"
            body = "".join("<tr>" + "".join("<td>%s</td>" % inline(c) for c in row) + "</tr>" for row in rows[1:])
            out.append("<table>" + head + body + "</table>")
        else:
            text = " ".join(content)
            if inline(text).strip():
                out.append("<p>%s</p>" % inline(text))
    return "\n".join(out)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        readme = f.read().splitlines()
    sections = {}
    name = None
    for line in readme:
        if line.startswith("#"):
            name = line.lstrip("#").strip()
            sections[name] = []
        elif name:
            sections[name].append(line)
    missing = [s for s in ("Playing",) + SECTIONS if s not in sections]
    if missing:
        sys.exit("web-howto: the README has no section " + ", ".join(missing))
    story = [b for b in blocks(sections["Playing"]) if b[0] == "paragraph" and not b[1][0].startswith("![")][0]
    lines = ["# How to play"] + story[1] + [""]
    for s in SECTIONS:
        lines += ["### " + s] + sections[s] + [""]
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(to_html(lines) + "\n")


if __name__ == "__main__":
    main()
