#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Holds the player's documents to one another where they say the same
thing: the README, docs/jouer.md, the manual page and the page's How to play
list the same command keys and give the questionnaire's answer forms with
the same examples; the README names every option of --help and every
setting; every setting the player's pages show is one the program knows;
every relative link of the player's pages leads to a file. Each
disagreement is one line; the status is 1 if there is any.

usage: check-docs.py ROOT [ZAMBRELO]       the source tree's documents
       check-docs.py --links FILE...        only the links, e.g. of an installed tree"""

import html
import os
import re
import subprocess
import sys

# The game's command keys: one letter or sign each, as every document names them.
COMMAND_KEYS = set("DRFIAHPMCE!")
# The answer forms' examples that read the same in both editions.
FORM_EXAMPLES = ("YANN CADORET", "17H45", "*7", "136.137")
# The pages a player reads, from the README on, all installed with it.
PLAYER_PAGES = ("README.md", "docs/jouer.md", "docs/browser.md", "docs/controller.md")


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def section(text, start, end):
    """The text from the first line matching start up to the next matching end."""
    match = re.search(start, text, re.M)
    if not match:
        return None
    rest = text[match.end():]
    stop = re.search(end, rest, re.M)
    return rest[: stop.start()] if stop else rest


def markdown_keys(text, heading):
    body = section(text, r"^#+ " + heading + r"\s*$", r"^#+ ")
    if body is None:
        return None
    keys = set()
    for row in body.splitlines():
        if row.startswith("|"):
            first = row.strip("|").split("|")[0]
            keys |= {k for k in re.findall(r"`([^`])`", first)}
    return keys


def manual_keys(text):
    body = section(text, r"^\.SH KEYS", r"^\.SH ")
    if body is None:
        return None
    keys = set()
    lines = body.splitlines()
    for before, line in zip(lines, lines[1:]):
        if before.startswith(".TP"):
            keys |= {k for k in re.findall(r"(?:^|[\s\"])(\S)(?=[\s\"]|$)", line.split(" ", 1)[-1])}
    return keys & COMMAND_KEYS


def howto_keys(text):
    body = section(text, r"<table>", r"</table>")
    if body is None:
        return None
    return {html.unescape(k) for row in body.split("<tr>") for k in re.findall(r"<kbd>(.)</kbd>", row.split("</td>")[0])}


def check_keys(root, problems):
    documents = {
        "README.md": markdown_keys(read(os.path.join(root, "README.md")), "Keys"),
        "docs/jouer.md": markdown_keys(read(os.path.join(root, "docs/jouer.md")), "Les touches"),
        "dist/zambrelo.6": manual_keys(read(os.path.join(root, "dist/zambrelo.6"))),
    }
    for language in ("en", "fr"):
        name = "web/howto-%s.html" % language
        if os.path.exists(os.path.join(root, name)):
            documents[name] = howto_keys(read(os.path.join(root, name)))
    for name, keys in documents.items():
        if keys is None:
            problems.append("%s: no list of keys found" % name)
        elif keys & COMMAND_KEYS != COMMAND_KEYS:
            problems.append("%s: the keys list lacks %s" % (name, " ".join(sorted(COMMAND_KEYS - keys))))
        elif keys - COMMAND_KEYS:
            problems.append("%s: the keys list has %s, which the others lack" % (name, " ".join(sorted(keys - COMMAND_KEYS))))


def check_forms(root, problems):
    sections = {
        "README.md": (r"^#+ The questionnaire", r"^#+ "),
        "docs/jouer.md": (r"^#+ Le questionnaire", r"^#+ "),
        "dist/zambrelo.6": (r"^\.SH THE QUESTIONNAIRE", r"^\.SH "),
        "web/howto-en.html": (r"<h2>The questionnaire", r"<h2>"),
        "web/howto-fr.html": (r"<h2>Le questionnaire", r"<h2>"),
    }
    for name, (start, end) in sections.items():
        path = os.path.join(root, name)
        if not os.path.exists(path):
            continue
        body = section(read(path), start, end)
        if body is None:
            problems.append("%s: no questionnaire section found" % name)
            continue
        body = html.unescape(body).replace("\\-", "-")
        for example in FORM_EXAMPLES:
            if example not in body:
                problems.append("%s: the answer forms lack the example %s" % (name, example))


def known_settings(program):
    out = subprocess.run([program, "--no-settings", "--print-settings"], capture_output=True, text=True, check=True)
    return {m.group(1) for m in re.finditer(r"^#?\s*([a-z_]+) = ", out.stdout, re.M)}


def known_options(program):
    out = subprocess.run([program, "--help"], capture_output=True, text=True, check=True)
    return re.findall(r"^  (--[a-z-]*)", out.stdout, re.M)


def check_settings(root, program, problems):
    known = known_settings(program)
    for name in PLAYER_PAGES:
        if not os.path.exists(os.path.join(root, name)):
            continue
        text = read(os.path.join(root, name))
        for block in re.findall(r"(?:^    [a-z_]+ = .*\n)+", text, re.M):
            for key in re.findall(r"^    ([a-z_]+) = ", block, re.M):
                if key not in known:
                    problems.append("%s: the setting %s is not one the program knows" % (name, key))
    readme = read(os.path.join(root, "README.md"))
    for key in sorted(known):
        if not re.search(r"`%s( = [^`]*)?`" % key, readme):
            problems.append("README.md: the setting %s is not named" % key)
    for option in known_options(program):
        if not re.search(r"`%s[ `]" % re.escape(option), readme):
            problems.append("README.md: the option %s is not named" % option)


def check_links(paths, problems):
    for path in paths:
        if not os.path.exists(path):
            problems.append("%s: no such page" % path)
            continue
        text = read(path)
        for target in re.findall(r"\]\(([^)\s]+)\)", text):
            if re.match(r"[a-z]+:", target) or target.startswith("#"):
                continue
            file = target.split("#")[0]
            if not os.path.exists(os.path.join(os.path.dirname(path), file)):
                problems.append("%s: the link %s leads to no file" % (path, target))


def main():
    args = sys.argv[1:]
    problems = []
    if args[:1] == ["--links"] and len(args) > 1:
        check_links(args[1:], problems)
    elif len(args) in (1, 2) and not args[0].startswith("-"):
        root = args[0]
        check_keys(root, problems)
        check_forms(root, problems)
        if len(args) == 2:
            check_settings(root, args[1], problems)
        check_links([os.path.join(root, name) for name in PLAYER_PAGES], problems)
    else:
        sys.exit(__doc__)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
