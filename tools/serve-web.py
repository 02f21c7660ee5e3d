#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Serves the browser page that tools/build-web.sh built, and nothing else:
the page's own kinds of file (HTML, script, style, WebAssembly, the island,
its tables, the icons), never the build's Ninja file or objects, nor a path
outside the directory. Each goes with its MIME type, gzip-compressed when
the browser accepts it. Listens on 127.0.0.1 unless told otherwise.

usage: serve-web.py [DIR] [--port PORT] [--bind ADDRESS]     (default: build-web, 8000, 127.0.0.1)"""

import argparse
import gzip
import http.server
import os
import sys
import threading
import urllib.parse

# The kinds of file a page is made of, and whether gzip makes them smaller.
TYPES = {
    ".html": ("text/html; charset=utf-8", True),
    ".js": ("text/javascript; charset=utf-8", True),
    ".css": ("text/css; charset=utf-8", True),
    ".json": ("application/json", True),
    ".webmanifest": ("application/manifest+json", True),
    ".wasm": ("application/wasm", True),
    ".bin": ("application/octet-stream", True),
    ".png": ("image/png", False),
}


class PageHandler(http.server.BaseHTTPRequestHandler):
    root = "."
    quiet = False
    compressed = {}  # (path, mtime, size) to the gzip of the file
    lock = threading.Lock()

    def do_GET(self):
        self.answer(with_body=True)

    def do_HEAD(self):
        self.answer(with_body=False)

    def page_file(self):
        """The file the request names, or None when it is not one of the page's."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith("/"):
            path += "index.html"
        parts = [p for p in path.split("/") if p]
        if not parts or any(p in (".", "..") or p.startswith(".") or "\\" in p for p in parts):
            return None
        if os.path.splitext(parts[-1])[1] not in TYPES:
            return None
        full = os.path.realpath(os.path.join(self.root, *parts))
        if os.path.commonpath([full, self.root]) != self.root or not os.path.isfile(full):
            return None
        return full

    def answer(self, with_body):
        full = self.page_file()
        if full is None:
            self.send_error(404, "Not one of the page's files")
            return
        kind, compressible = TYPES[os.path.splitext(full)[1]]
        with open(full, "rb") as f:
            body = f.read()
        gzipped = compressible and "gzip" in self.headers.get("Accept-Encoding", "")
        if gzipped:
            body = self.gzip_of(full, body)
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        if gzipped:
            self.send_header("Content-Encoding", "gzip")
        if compressible:
            self.send_header("Vary", "Accept-Encoding")
        # The browser asks again each time, so that a new build is seen at
        # once; the service worker keeps the copy for a visit offline.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        if with_body:
            self.wfile.write(body)

    def gzip_of(self, full, body):
        stat = os.stat(full)
        key = (full, stat.st_mtime_ns, stat.st_size)
        with self.lock:
            if key not in self.compressed:
                self.compressed[key] = gzip.compress(body, 9, mtime=0)
            return self.compressed[key]

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)


def main():
    ap = argparse.ArgumentParser(description="Serves the browser page built by tools/build-web.sh.")
    ap.add_argument("directory", nargs="?", default="build-web", help="the page (default build-web)")
    ap.add_argument("--port", type=int, default=8000, help="the port (default 8000; 0 for any free one)")
    ap.add_argument("--bind", default="127.0.0.1", help="the address to listen on (default 127.0.0.1)")
    ap.add_argument("--quiet", action="store_true", help="no line per request")
    args = ap.parse_args()
    root = os.path.realpath(args.directory)
    if not os.path.isfile(os.path.join(root, "index.html")):
        sys.exit("serve-web: %s holds no page (tools/build-web.sh builds one)" % args.directory)
    PageHandler.root = root
    PageHandler.quiet = args.quiet
    try:
        server = http.server.ThreadingHTTPServer((args.bind, args.port), PageHandler)
    except OSError as e:
        sys.exit("serve-web: cannot listen on %s port %d: %s" % (args.bind, args.port, e.strerror))
    host, port = server.server_address[:2]
    shown = "[%s]" % host if ":" in host else host
    print("serve-web: the page is at http://%s:%d/ (Ctrl+C stops)" % (shown, port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
