#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""tools/serve-web.py over a page of a few files beside what a build leaves
there: it serves the page's files with their types, gzip-compressed when the
client accepts it, refuses everything else, and listens on 127.0.0.1.

usage: page_server_test.py CASE      (CASE: one of CASES below)"""

import gzip
import http.client
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

PAGE = {
    "index.html": b"<!DOCTYPE html><title>page</title>" + b"<p>words</p>" * 200,
    "page.js": b"'use strict';\n" * 300,
    "zambrelo.wasm": b"\0asm\1\0\0\0" + bytes(range(256)) * 40,
    "island.bin": bytes(range(256)) * 4,
    "manifest.webmanifest": b'{"name": "page"}',
    "icons/zambrelo-32.png": b"\x89PNG\r\n\x1a\n" + b"\0" * 100,
}
# What a build leaves beside the page, and what lies outside it.
NOT_PAGE = {"build.ninja": b"rule cxx\n", "obj/page.o": b"\x7fELF", ".ninja_log": b"# ninja log\n"}
SECRET = b"not the page's"


class serving:
    """A page in a temporary directory, served by tools/serve-web.py on a free port."""

    def __enter__(self):
        self.tmp = tempfile.TemporaryDirectory()
        web = os.path.join(self.tmp.name, "web")
        for name, data in list(PAGE.items()) + list(NOT_PAGE.items()):
            os.makedirs(os.path.dirname(os.path.join(web, name)), exist_ok=True)
            with open(os.path.join(web, name), "wb") as f:
                f.write(data)
        with open(os.path.join(self.tmp.name, "secret.html"), "wb") as f:
            f.write(SECRET)
        os.symlink(os.path.join(self.tmp.name, "secret.html"), os.path.join(web, "linked.html"))
        self.process = subprocess.Popen([sys.executable, os.path.join(ROOT, "tools", "serve-web.py"), web,
                                         "--port", "0", "--quiet"], stdout=subprocess.PIPE, text=True)
        self.line = self.process.stdout.readline()
        address = self.line.split("http://", 1)[1].split("/", 1)[0]
        self.host, port = address.rsplit(":", 1)
        self.port = int(port)
        return self

    def get(self, path, headers=None):
        connection = http.client.HTTPConnection(self.host, self.port, timeout=10)
        connection.request("GET", path, headers=headers or {})
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response.status, dict(response.getheaders()), body

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait(10)
        self.tmp.cleanup()


# Each of the page's files, with its type; the bare address is index.html.
TYPES = [("/", "index.html", "text/html; charset=utf-8"), ("/page.js", "page.js", "text/javascript; charset=utf-8"),
         ("/zambrelo.wasm", "zambrelo.wasm", "application/wasm"),
         ("/island.bin", "island.bin", "application/octet-stream"),
         ("/manifest.webmanifest", "manifest.webmanifest", "application/manifest+json"),
         ("/icons/zambrelo-32.png", "icons/zambrelo-32.png", "image/png"),
         ("/index.html?lang=en", "index.html", "text/html; charset=utf-8")]


def it_serves_the_page_s_files_with_their_types():
    with serving() as server:
        for path, name, kind in TYPES:
            status, headers, body = server.get(path)
            assert status == 200, "%s: HTTP %d" % (path, status)
            assert headers["Content-Type"] == kind, "%s is served as %s" % (path, headers["Content-Type"])
            assert body == PAGE[name], "%s is not %s" % (path, name)


# The build's own files, dotfiles, a link out of the page, and every way
# of climbing out of it.
REFUSED = ["/build.ninja", "/obj/page.o", "/.ninja_log", "/linked.html", "/../secret.html", "/%2e%2e/secret.html",
           "/icons/../../secret.html", "/icons/..%2f..%2fsecret.html", "//secret.html", "/obj/", "/icons/",
           "/missing.js"]


def it_refuses_whatever_is_not_the_page_s():
    with serving() as server:
        for path in REFUSED:
            status, _, body = server.get(path)
            assert status == 404, "%s: HTTP %d, not 404" % (path, status)
            assert SECRET not in body, "%s gave the file outside the page" % path


def it_compresses_where_the_client_accepts_it():
    with serving() as server:
        for name in ("index.html", "page.js", "zambrelo.wasm"):
            status, headers, body = server.get("/" + name, {"Accept-Encoding": "gzip, deflate"})
            assert status == 200 and headers.get("Content-Encoding") == "gzip", "%s is not compressed" % name
            assert gzip.decompress(body) == PAGE[name], "%s does not decompress to the file" % name
            assert len(body) < len(PAGE[name]) and int(headers["Content-Length"]) == len(body)
            assert "Accept-Encoding" in headers.get("Vary", "")
            _, plain_headers, plain = server.get("/" + name)
            assert "Content-Encoding" not in plain_headers and plain == PAGE[name], \
                "%s is compressed for a client that did not ask" % name
        _, headers, body = server.get("/icons/zambrelo-32.png", {"Accept-Encoding": "gzip"})
        assert "Content-Encoding" not in headers and body == PAGE["icons/zambrelo-32.png"], "a PNG was compressed"


def it_listens_on_127_0_0_1_by_default():
    with serving() as server:
        assert server.host == "127.0.0.1", "serve-web listens on " + server.line


CASES = {f.__name__: f for f in (
    it_serves_the_page_s_files_with_their_types,
    it_refuses_whatever_is_not_the_page_s,
    it_compresses_where_the_client_accepts_it,
    it_listens_on_127_0_0_1_by_default,
)}


def main():
    if len(sys.argv) != 2 or sys.argv[1] not in CASES:
        sys.exit(__doc__ + "\ncases: " + ", ".join(CASES))
    CASES[sys.argv[1]]()


if __name__ == "__main__":
    main()
