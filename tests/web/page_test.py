#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The browser page in headless Chromium: it loads and draws, its keys pass
the title and the prologue, a test script's snapshots of video memory equal
those of the native headless run of the same script byte for byte, its
canvas shows the native colours and its sound is the native sound, a hidden
page pauses the game, the screenshot button saves the screen, the page stays
under 1 MB compressed, a browser without WebAssembly is told so, and a
missing island or an unknown edition gets the native program's refusal.

usage: page_test.py NATIVE_BUILD WEB_DIR CASE      (CASE: one of CASES below)

Exits 77 (skipped) with a message when Chromium, its driver or Selenium is
missing. The page is served from WEB_DIR (tools/build-web.sh builds it)."""

import functools
import gzip
import hashlib
import http.server
import os
import re
import shutil
import subprocess
import struct
import sys
import tempfile
import threading
import time
import wave
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def skip(message):
    print("web page test skipped: " + message)
    sys.exit(77)


try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
except ImportError:
    skip("python3-selenium is not installed (tools/setup.sh --tests installs it)")


def find_program(*names):
    for name in names:
        path = shutil.which(name)
        if path:
            return path
    return None


class served:
    """WEB_DIR on a free port of 127.0.0.1 for the length of a with."""

    def __init__(self, directory):
        handler = functools.partial(QuietHandler, directory=directory)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]

    def __enter__(self):
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        return self

    def __exit__(self, *exc):
        self.server.shutdown()
        self.server.server_close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def browser():
    chromium = find_program("chromium", "chromium-browser", "google-chrome")
    driver = find_program("chromedriver")
    if not chromium or not driver:
        skip("chromium or chromium-driver is not installed (tools/setup.sh --tests installs them)")
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                 "--window-size=1024,768", "--autoplay-policy=no-user-gesture-required"):
        options.add_argument(flag)
    return webdriver.Chrome(service=Service(driver), options=options)


def wait_for(what, check, seconds):
    """check() until it gives something true; fails naming what after seconds."""
    end = time.monotonic() + seconds
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("timed out after %d s waiting for %s" % (seconds, what))
        time.sleep(0.1)


def page_value(driver, expression):
    return driver.execute_script("return window.zambreloPage ? window.zambreloPage." + expression + " : null;")


def run_native(native, args, out_dir):
    result = subprocess.run([os.path.join(native, "zambrelo"), "--headless", "--out", out_dir] + args,
                            capture_output=True, text=True, timeout=300)
    return result.returncode, result.stderr


# The walkthrough's opening: its first lines, through its first snapshots.
def walkthrough_opening(snaps):
    lines = []
    with open(os.path.join(ROOT, "content", "roziz", "walkthrough.script"), encoding="utf-8") as f:
        for line in f:
            lines.append(line)
            if line.startswith("snap "):
                snaps -= 1
                if snaps == 0:
                    break
    return "".join(lines) + "end\n"


def site_with_script(web, tmp, script):
    """A site in tmp/site: the page's files and icons, and the script beside them."""
    site = os.path.join(tmp, "site")
    os.mkdir(site)
    for entry in os.listdir(web):
        if os.path.isfile(os.path.join(web, entry)) or entry == "icons":
            os.symlink(os.path.join(web, entry), os.path.join(site, entry))
    shutil.copy(script, site)
    return site


def scripted_run_matches_native(native, web, script, query=""):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "opening.script")
        with open(path, "w", encoding="utf-8") as f:
            f.write(script)
        extra = ["--language", "en"] if "lang=en" in query else []
        status, stderr = run_native(native, ["--data", os.path.join(native, "data"), "--script", path] + extra, tmp)
        assert status == 0, "the native run failed: " + stderr
        names = [line.split()[1] for line in script.splitlines() if line.startswith("snap ")]
        site = site_with_script(web, tmp, path)
        driver = browser()
        try:
            with served(site) as server:
                driver.get(server.url + "index.html?" + query + "script=opening.script")
                wait_for("the script's end", lambda: page_value(driver, "exitCode") is not None, 240)
                assert page_value(driver, "exitCode") == 0, driver.find_element("id", "messages").text
                snapshots = page_value(driver, "snapshots")
        finally:
            driver.quit()
        for name in names:
            with open(os.path.join(tmp, name + ".bin"), "rb") as f:
                expected = f.read()
            got = bytes(snapshots.get(name) or [])
            assert len(got) == 16384, "snapshot %s: %d bytes of video memory, not 16384" % (name, len(got))
            if got != expected:
                first = next(i for i in range(len(got)) if got[i] != expected[i])
                raise AssertionError("snapshot %s differs from the native run's from byte %d" % (name, first))
        print("%d snapshots equal the native run's: %s" % (len(names), ", ".join(names)))


def loads_and_draws_the_title(native, web):
    driver = browser()
    try:
        with served(web) as server:
            driver.get(server.url + "index.html")
            assert driver.title == "Zambrelo", driver.title
            wait_for("the first picture", lambda: page_value(driver, "firstFrameMs") not in (None, -1), 20)
            wait_for("the title drawn", lambda: any(page_value(driver, "videoMemory()") or []), 10)
            shown = driver.execute_script(
                "const c = document.getElementById('screen');"
                "const p = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;"
                "let lit = 0; for (let i = 0; i < p.length; i += 4) if (p[i] || p[i + 1] || p[i + 2]) ++lit;"
                "return [c.width, c.height, lit];")
            assert shown[0] % 320 == 0 and shown[1] % 200 == 0, "the canvas is %dx%d" % tuple(shown[:2])
            assert shown[2] > 0, "the canvas shows nothing of the title"
            # Browsers sound only after a click or a key: the page says so until one comes.
            hint = driver.find_element("id", "sound-hint")
            assert hint.is_displayed() and hint.text == "Cliquez ou appuyez sur une touche pour lancer le son", \
                hint.text
            # The bar ends full, and the page has its icon.
            assert driver.execute_script("return document.getElementById('loading-bar').value;") == 1
            assert driver.execute_script("return fetch(document.querySelector('link[rel=icon]').href)"
                                         ".then((r) => r.ok && r.headers.get('Content-Type') === 'image/png');")
            ActionChains(driver).send_keys_to_element(driver.find_element("tag name", "body"), Keys.SHIFT).perform()
            wait_for("the sound started", lambda: not hint.is_displayed(), 10)
            print("first picture %.0f ms after the page's start" % page_value(driver, "firstFrameMs"))
    finally:
        driver.quit()


# Keys sent by the browser's own keyboard events: the title and the
# prologue each give way to a key, and the play screen comes, as a native
# run of the same keys shows it. The screen then differs at most where the
# cursor blinks.
def title_and_prologue_pass_with_keys(native, web):
    keys = 12
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "keys.script")
        with open(path, "w", encoding="utf-8") as f:
            f.write("wait 1\n" + "key Space\nwait 3\n" * keys + "wait 5\nsnap play\nend\n")
        status, stderr = run_native(native, ["--data", os.path.join(native, "data"), "--script", path], tmp)
        assert status == 0, "the native run failed: " + stderr
        with open(os.path.join(tmp, "play.bin"), "rb") as f:
            play = f.read()
    driver = browser()
    try:
        with served(web) as server:
            driver.get(server.url + "index.html")
            wait_for("the first picture", lambda: page_value(driver, "firstFrameMs") not in (None, -1), 20)
            body = driver.find_element("tag name", "body")

            def differing():
                memory = page_value(driver, "videoMemory()") or []
                return sum(1 for a, b in zip(memory, play) if a != b) if len(memory) == len(play) else len(play)

            for _ in range(keys):
                if differing() <= 16:
                    break
                ActionChains(driver).send_keys_to_element(body, Keys.SPACE).perform()
                time.sleep(1.3)
            wait_for("the play screen", lambda: differing() <= 16, 10)
            print("the play screen after the keys: %d bytes differ from the native run's" % differing())
    finally:
        driver.quit()


# The page's own screen at 320x200 (before its enlargement), as RGB bytes.
SCREEN_RGB = """
const c = document.createElement('canvas'); c.width = 320; c.height = 200;
const shown = document.getElementById('screen');
const g = c.getContext('2d'); g.imageSmoothingEnabled = false;
g.drawImage(shown, 0, 0, shown.width, shown.height, 0, 0, 320, 200);
const p = g.getImageData(0, 0, 320, 200).data; const out = [];
for (let i = 0; i < p.length; i += 4) out.push(p[i], p[i + 1], p[i + 2]);
return out;"""


def png_rgb(path):
    """The pixels of an 8-bit RGB PNG as the snapshots write it, as bytes."""
    with open(path, "rb") as f:
        return png_bytes_rgb(f.read(), path)[2]


def png_bytes_rgb(data, path):
    """Width, height and RGB bytes of an 8-bit RGB or RGBA PNG (alpha dropped)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "%s is not a PNG file" % path
    at, idat, width, height, channels = 8, b"", 0, 0, 3
    while at < len(data):
        size = struct.unpack(">I", data[at:at + 4])[0]
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + size]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "%s is neither 8-bit RGB nor RGBA" % path
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        at += 12 + size
    n = channels
    raw, stride, rows, previous = zlib.decompress(idat), width * n, [], bytearray(width * n)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - n] if i >= n else 0
            up, corner = previous[i], previous[i - n] if i >= n else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line) if n == 3 else bytes(b for i, b in enumerate(line) if i % 4 != 3))
        previous = line
    return width, height, b"".join(rows)


# The canvas shows the native program's colours, pixel for pixel, when the
# script ends on its snapshot (the page shows the screen the run ended on).
def the_canvas_shows_the_native_colours(native, web):
    script = walkthrough_opening(1)
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "opening.script")
        with open(path, "w", encoding="utf-8") as f:
            f.write(script)
        name = [line.split()[1] for line in script.splitlines() if line.startswith("snap ")][-1]
        status, stderr = run_native(native, ["--data", os.path.join(native, "data"), "--script", path], tmp)
        assert status == 0, "the native run failed: " + stderr
        expected = png_rgb(os.path.join(tmp, name + ".png"))
        site = site_with_script(web, tmp, path)
        driver = browser()
        try:
            with served(site) as server:
                driver.get(server.url + "index.html?script=opening.script")
                wait_for("the script's end", lambda: page_value(driver, "exitCode") is not None, 60)
                shown = bytes(driver.execute_script(SCREEN_RGB))
        finally:
            driver.quit()
    assert len(shown) == len(expected), "%d bytes of pixels, not %d" % (len(shown), len(expected))
    wrong = sum(1 for i in range(0, len(shown), 3) if shown[i:i + 3] != expected[i:i + 3])
    assert wrong == 0, "%d pixels of the canvas differ from the native snapshot %s.png" % (wrong, name)
    print("the canvas equals the native %s.png" % name)


# The page's samples, laid out at their indexes with the silences between
# them, against the native run's audio.wav: the same sound, sample for sample.
PAGE_SOUND = """
const log = zambreloPage.soundLog; let length = 0;
for (const [first, s] of log) length = Math.max(length, first + s.length);
const all = new Int16Array(length); let sounding = 0;
for (const [first, s] of log) { all.set(s, first); for (const v of s) if (v) ++sounding; }
return crypto.subtle.digest('SHA-256', all.buffer).then((h) =>
    [length, sounding, Array.from(new Uint8Array(h)).map((b) => b.toString(16).padStart(2, '0')).join('')]);"""


def the_sound_is_the_native_sound(native, web):
    script = walkthrough_opening(1)
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "opening.script")
        with open(path, "w", encoding="utf-8") as f:
            f.write(script)
        status, stderr = run_native(native, ["--data", os.path.join(native, "data"), "--script", path], tmp)
        assert status == 0, "the native run failed: " + stderr
        with wave.open(os.path.join(tmp, "audio.wav")) as w:
            assert (w.getframerate(), w.getsampwidth(), w.getnchannels()) == (48000, 2, 1)
            expected = w.readframes(w.getnframes())
        site = site_with_script(web, tmp, path)
        driver = browser()
        try:
            with served(site) as server:
                driver.get(server.url + "index.html?script=opening.script")
                wait_for("the script's end", lambda: page_value(driver, "exitCode") is not None, 60)
                length, sounding, digest = driver.execute_script("return (async () => {" + PAGE_SOUND + "})();")
        finally:
            driver.quit()
    native_samples = len(expected) // 2
    assert sounding > 48000, "the page sounded %d samples only: no music to compare" % sounding
    assert native_samples - 48000 <= length <= native_samples, \
        "the page's sound is %d samples long, the native run's %d" % (length, native_samples)
    assert digest == hashlib.sha256(expected[:2 * length]).hexdigest(), \
        "the page's %d samples differ from the native run's audio.wav" % length
    print("%d samples (%d sounding) equal the native run's" % (length, sounding))


# The game's own exit (! on the play screen) ends the page's game with its
# exit code, as the native run ends, and the page says how to play again.
def quitting_the_game_says_so_on_the_page(native, web):
    script = "".join(l for l in walkthrough_opening(1).splitlines(True) if not l.startswith(("snap", "end")))
    script += "key !\n"   # no end: only the game's exit ends the run
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "quit.script")
        with open(path, "w", encoding="utf-8") as f:
            f.write(script)
        status, stderr = run_native(native, ["--data", os.path.join(native, "data"), "--script", path,
                                             "--until", "600"], tmp)
        with open(os.path.join(tmp, "trace.txt"), encoding="utf-8") as f:
            assert "exit" in f.read().split("\n")[-2], "the native run did not end by the game's exit"
        site = site_with_script(web, tmp, path)
        driver = browser()
        try:
            with served(site) as server:
                driver.get(server.url + "index.html?script=quit.script")
                wait_for("the game's end", lambda: page_value(driver, "exitCode") is not None, 60)
                code = page_value(driver, "exitCode")
                shown = driver.find_element("id", "loading-text").text
                memory = page_value(driver, "videoMemory()")
        finally:
            driver.quit()
    assert status == 0 and code == 0, "exit codes: page %s, native %s (%s)" % (code, status, stderr)
    assert shown == "Le jeu est terminé. Rechargez la page pour rejouer.", shown
    assert memory is None, "the game still runs after its exit"


# The screenshot button saves the screen, 320x200 as the snapshots are,
# as a PNG file named for the game and the time.
def the_screenshot_button_saves_the_screen(native, web):
    driver = browser()
    try:
        with served(web) as server:
            driver.get(server.url + "index.html")
            wait_for("the title drawn", lambda: any(page_value(driver, "videoMemory()") or []), 20)
            time.sleep(0.5)
            driver.execute_script(
                "window.saved = null; HTMLAnchorElement.prototype.click = function () {"
                "  const name = this.download; fetch(this.href).then((r) => r.arrayBuffer())"
                "    .then((b) => (window.saved = [name, Array.from(new Uint8Array(b))])); };")
            shown = bytes(driver.execute_script(SCREEN_RGB))
            driver.find_element("id", "screenshot").click()
            name, data = wait_for("the saved picture", lambda: driver.execute_script("return window.saved;"), 10)
    finally:
        driver.quit()
    assert re.fullmatch(r"zambrelo-\d{8}-\d{6}\.png", name), "the picture is named " + name
    width, height, pixels = png_bytes_rgb(bytes(data), name)
    assert (width, height) == (320, 200), "the picture is %dx%d" % (width, height)
    assert pixels == shown, "the picture is not the screen shown"


# What travels for the game and its islands, compressed as a server would.
def the_page_weighs_at_most_a_megabyte_compressed(native, web):
    sizes = {}
    for name in ("zambrelo.wasm", "zambrelo.js", "island.bin", "island.json", "index.html", "page.js", "page.css",
                 "texts.js", "controls.js", "sw.js", "build.json", "manifest.webmanifest", "howto-fr.html",
                 "howto-en.html"):
        with open(os.path.join(web, name), "rb") as f:
            sizes[name] = len(gzip.compress(f.read(), 9))
    total = sum(sizes.values())
    print(", ".join("%s %d KB" % (n, (b + 512) // 1024) for n, b in sizes.items()) + "; %d KB in all" % (total // 1024))
    assert total <= 1024 * 1024, "the page weighs %d bytes compressed, more than 1 MB" % total


# A browser without WebAssembly is told so, in words, on the page.
def a_browser_without_webassembly_is_told_so(native, web):
    driver = browser()
    try:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": "delete window.WebAssembly;"})
        with served(web) as server:
            driver.get(server.url + "index.html")
            text = wait_for("the message", lambda: driver.find_element("id", "loading-text").text
                            if "WebAssembly" in driver.find_element("id", "loading-text").text else None, 10)
            assert page_value(driver, "exitCode") is None and page_value(driver, "firstFrameMs") == -1
    finally:
        driver.quit()
    print("shown: " + text)


# While the page is hidden the demonstration stands still and nothing is
# drawn; shown again, it goes on.
def a_hidden_page_pauses_the_game(native, web):
    driver = browser()
    try:
        with served(web) as server:
            driver.get(server.url + "index.html?demo")
            wait_for("the first picture", lambda: page_value(driver, "firstFrameMs") not in (None, -1), 20)
            time.sleep(1)
            driver.execute_script(
                "window.hide = true; Object.defineProperty(document, 'hidden', {get: () => window.hide});"
                "window.presents = 0; const p = zambreloPage.present;"
                "zambreloPage.present = (x) => { ++window.presents; p(x); };")
            time.sleep(0.5)
            before = page_value(driver, "videoMemory()")
            time.sleep(3)
            assert page_value(driver, "videoMemory()") == before, "the game went on while the page was hidden"
            assert driver.execute_script("return window.presents;") == 0, "the hidden page was drawn"
            driver.execute_script("window.hide = false;")
            wait_for("the demonstration going on", lambda: page_value(driver, "videoMemory()") != before, 10)
    finally:
        driver.quit()


def scripted_keys_give_the_native_video_memory(native, web):
    scripted_run_matches_native(native, web, walkthrough_opening(1000))


def the_english_edition_gives_the_native_video_memory(native, web):
    script = "wait 1\nsnap title\n" + "key Space\nwait 3\n" * 3 + "snap prologue\nend\n"
    scripted_run_matches_native(native, web, script, "lang=en&")


def page_refusal(web, query, remove=()):
    """The text the page shows when the game refuses to start, and its exit code."""
    with tempfile.TemporaryDirectory() as tmp:
        for name in os.listdir(web):
            if name not in remove and (os.path.isfile(os.path.join(web, name)) or name == "icons"):
                os.symlink(os.path.join(web, name), os.path.join(tmp, name))
        driver = browser()
        try:
            with served(tmp) as server:
                driver.get(server.url + "index.html" + query)
                wait_for("the game's end", lambda: page_value(driver, "exitCode") is not None, 30)
                return driver.find_element("id", "loading-text").text, page_value(driver, "exitCode")
        finally:
            driver.quit()


def a_missing_island_gives_the_native_refusal(native, web):
    shown, code = page_refusal(web, "", remove=("island.bin",))
    with tempfile.TemporaryDirectory() as empty:
        status, stderr = run_native(native, ["--data", empty], empty)
    expected = stderr.strip().replace(empty, "/data")
    assert expected.startswith("zambrelo: cannot start"), "the native refusal: " + stderr
    assert expected in shown, "the page shows %r, not the native refusal %r" % (shown, expected)
    assert code == status, "the page's exit code %s, the native program's %s" % (code, status)
    print("shown: " + shown.replace("\n", " / "))


def an_unknown_language_gives_the_native_refusal(native, web):
    shown, code = page_refusal(web, "?lang=de")
    with tempfile.TemporaryDirectory() as tmp:
        status, stderr = run_native(native, ["--language", "de"], tmp)
    assert stderr.strip() and stderr.strip() in shown, "the page shows %r, not %r" % (shown, stderr)
    assert code == status, "the page's exit code %s, the native program's %s" % (code, status)


# A test script is taken as the bytes of its file, as the native harness
# takes it: a NUL in it is refused with the native status (not cut there),
# the program itself is no script, and a script of megabytes runs (the
# memory grows as it needs).
def a_test_script_is_taken_as_its_bytes(native, web):
    with tempfile.TemporaryDirectory() as tmp:
        nul = os.path.join(tmp, "nul.script")
        with open(nul, "wb") as f:
            f.write(b"wait 1\n\x00\nend\n")
        large = os.path.join(tmp, "large.script")
        with open(large, "w", encoding="utf-8") as f:
            f.write(("# " + "x" * 60 + "\n") * 40000 + "wait 1\nend\n")
        assert os.path.getsize(large) > 2 << 20
        native_status, stderr = run_native(native, ["--script", nul], tmp)
        site = site_with_script(web, tmp, nul)
        shutil.copy(large, site)
        driver = browser()
        codes = {}
        try:
            with served(site) as server:
                for name in ("nul.script", "zambrelo.wasm", "large.script"):
                    driver.get(server.url + "index.html?script=" + name)
                    wait_for("the end of " + name, lambda: page_value(driver, "exitCode") is not None, 60)
                    codes[name] = page_value(driver, "exitCode")
        finally:
            driver.quit()
    assert native_status == 2, "the native run of a NUL: %s (%s)" % (native_status, stderr)
    assert codes["nul.script"] == 2, "a NUL in the script: exit code %s" % codes["nul.script"]
    assert codes["zambrelo.wasm"] == 2, "the program as a script: exit code %s" % codes["zambrelo.wasm"]
    assert codes["large.script"] == 0, "a script of megabytes: exit code %s" % codes["large.script"]

# ---- keys at their own time -----------------------------------------------------

def native_play_screen(native):
    """The video memory of the play screen, as the native run reaches it."""
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "keys.script")
        with open(path, "w", encoding="utf-8") as f:
            f.write("wait 1\n" + "key Space\nwait 3\n" * 12 + "wait 5\nsnap play\nend\n")
        status, stderr = run_native(native, ["--data", os.path.join(native, "data"), "--script", path], tmp)
        assert status == 0, "the native run failed: " + stderr
        with open(os.path.join(tmp, "play.bin"), "rb") as f:
            return f.read()


def to_the_play_screen(driver, play):
    """Space past the title and the prologue until the page shows the play screen."""
    wait_for("the first picture", lambda: page_value(driver, "firstFrameMs") not in (None, -1), 20)
    body = driver.find_element("tag name", "body")

    def differing():
        memory = page_value(driver, "videoMemory()") or []
        return sum(1 for a, b in zip(memory, play) if a != b) if len(memory) == len(play) else len(play)

    for _ in range(12):
        if differing() <= 16:
            break
        ActionChains(driver).send_keys_to_element(body, Keys.SPACE).perform()
        time.sleep(1.3)
    wait_for("the play screen", lambda: differing() <= 16, 10)
    return body


def paced_keys(driver, keys, gap_s):
    """Real key events, one after the other, gap_s apart."""
    chain = ActionChains(driver)
    for key in keys:
        chain.key_down(key).key_up(key).pause(gap_s)
    chain.perform()


def script_of_keys(entered):
    """A native script giving the page's keys at the reference times they entered."""
    lines, t = [], 0.0
    for ref_ms, _, name in entered:
        lines.append("wait %.6f\nkey %s\n" % ((ref_ms - t) / 1000, name))
        t = ref_ms
    return "".join(lines), t


def keys_at_a_pace_during_a_testimony_enter_at_that_pace(native, web):
    play = native_play_screen(native)
    driver = browser()
    try:
        with served(web) as server:
            driver.get(server.url + "index.html")
            body = to_the_play_screen(driver, play)
            ActionChains(driver).send_keys_to_element(body, "r").perform()
            time.sleep(3)
            ActionChains(driver).send_keys_to_element(body, "i").perform()   # the first testimony
            time.sleep(1)
            paced_keys(driver, [Keys.F1] * 50, 0.145)   # a key the testimony does not take
            time.sleep(0.5)
            entered = page_value(driver, "keysEntered")[-50:]
            assert all(name == "F1" for _, _, name in entered), entered
            ref_span = entered[-1][0] - entered[0][0]
            wall_span = entered[-1][1] - entered[0][1]
            print("50 keys: %.3f s of reference time for %.3f s between their events" % (ref_span / 1000,
                                                                                      wall_span / 1000))
            assert abs(ref_span / wall_span - 1) <= 0.02, "the keys' reference span is not their wall span"
    finally:
        driver.quit()


def the_travel_menu_throws_away_a_key_as_the_native_run_does(native, web):
    play = native_play_screen(native)
    # A second Down 0.23 s after the first, while the menu waits its 0.3 to
    # 0.4 s and then throws away what came. A loaded machine's browser may
    # send the two further apart: then they are sent again.
    for attempt in range(3):
        driver = browser()
        try:
            with served(web) as server:
                driver.get(server.url + "index.html")
                body = to_the_play_screen(driver, play)
                ActionChains(driver).send_keys_to_element(body, Keys.SPACE).perform()
                time.sleep(1)
                paced_keys(driver, [Keys.DOWN, Keys.DOWN], 0.23)
                time.sleep(1)
                ActionChains(driver).send_keys_to_element(body, Keys.SPACE).perform()
                time.sleep(0.6)
                entered = page_value(driver, "keysEntered")
        finally:
            driver.quit()
        menu, down, down2, chosen = entered[-4:]
        sent = (down2[1] - down[1]) / 1000
        if abs(sent - 0.23) <= 0.04:
            break
        print("attempt %d: the browser sent the two Downs %.3f s apart" % (attempt + 1, sent))
    else:
        raise AssertionError("the browser never sent the two Downs about 0.23 s apart")
    gap = (down2[0] - down[0]) / 1000
    assert abs(gap - sent) <= 0.0167, "the two Downs sent %.3f s apart entered %.3f s apart" % (sent, gap)
    # The page's keys at the times they entered, and the same keys at their
    # intended times: the same outcome.
    page_keys, _ = script_of_keys(entered)
    before_menu, _ = script_of_keys(entered[:-3])
    intended = before_menu + "wait 1\nkey %s\nwait 0.23\nkey %s\nwait 1\nkey %s\n" % (down[2], down2[2], chosen[2])
    outcomes = []
    with tempfile.TemporaryDirectory() as tmp:
        for name, script in (("page", page_keys), ("intended", intended)):
            path = os.path.join(tmp, name + ".script")
            with open(path, "w", encoding="utf-8") as f:
                f.write(script + "wait 0.5\nsnap outcome\nend\n")
            out = os.path.join(tmp, name)
            status, stderr = run_native(native, ["--data", os.path.join(native, "data"), "--script", path], out)
            assert status == 0, "the native run failed: " + stderr
            with open(os.path.join(out, "outcome.txt"), encoding="utf-8", errors="replace") as f:
                outcomes.append(f.read())
    assert "pied sur la route" in outcomes[1], outcomes[1]
    assert outcomes[0] == outcomes[1], "the page's menu kept a key the native run throws away"


def keys_without_meaning_leave_the_credits_as_long_as_the_native_run_gives_them(native, web):
    driver = browser()
    try:
        with served(web) as server:
            driver.get(server.url + "index.html")
            wait_for("the first picture", lambda: page_value(driver, "firstFrameMs") not in (None, -1), 20)
            # The sound starts with a click, before the keys: a browser may
            # take a while for it.
            ActionChains(driver).click(driver.find_element("tag name", "body")).perform()
            time.sleep(1)
            paced_keys(driver, [Keys.F1] * 8, 0.526)   # F1 means nothing there
            time.sleep(8)
            entered = page_value(driver, "keysEntered")
            presents = page_value(driver, "presents")
    finally:
        driver.quit()
    assert len(entered) == 8, entered
    keys, last = script_of_keys(entered)
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "credits.script")
        with open(path, "w", encoding="utf-8") as f:
            f.write(keys + "wait 8\nend\n")
        status, stderr = run_native(native, ["--data", os.path.join(native, "data"), "--script", path], tmp)
        assert status == 0, "the native run failed: " + stderr
        with open(os.path.join(tmp, "trace.txt"), encoding="utf-8") as f:
            modes = [float(line.split()[0]) for line in f if " video-mode 4" in line]
    assert len(modes) >= 2, modes
    ended_ms = modes[1]   # the graphics mode set again, for the prologue
    shown = [wall for ref, wall in presents if ref >= ended_ms]
    assert shown, "the credits never ended on the page"
    native_s = (ended_ms - entered[0][0]) / 1000
    page_s = (shown[0] - entered[0][1]) / 1000
    print("from the first key to the credits' end: %.4f s on the page, %.4f s native" % (page_s, native_s))
    assert abs(page_s - native_s) <= 0.0167, "the credits' length moved with the keys"


CASES = {f.__name__: f for f in (
    loads_and_draws_the_title,
    title_and_prologue_pass_with_keys,
    scripted_keys_give_the_native_video_memory,
    the_english_edition_gives_the_native_video_memory,
    the_canvas_shows_the_native_colours,
    the_sound_is_the_native_sound,
    a_hidden_page_pauses_the_game,
    the_screenshot_button_saves_the_screen,
    quitting_the_game_says_so_on_the_page,
    the_page_weighs_at_most_a_megabyte_compressed,
    a_browser_without_webassembly_is_told_so,
    a_missing_island_gives_the_native_refusal,
    an_unknown_language_gives_the_native_refusal,
    a_test_script_is_taken_as_its_bytes,
    keys_at_a_pace_during_a_testimony_enter_at_that_pace,
    the_travel_menu_throws_away_a_key_as_the_native_run_does,
    keys_without_meaning_leave_the_credits_as_long_as_the_native_run_gives_them,
)}


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in CASES:
        sys.exit(__doc__ + "\ncases: " + ", ".join(CASES))
    native, web, case = sys.argv[1:]
    if not os.path.isfile(os.path.join(web, "zambrelo.wasm")):
        skip(web + " holds no page (tools/build-web.sh builds it; it needs emscripten)")
    CASES[case](os.path.abspath(native), os.path.abspath(web))


if __name__ == "__main__":
    main()
