#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The browser page in headless Chromium: it loads and draws, its keys pass
the title and the prologue, a test script's snapshots of video memory equal
those of the native headless run of the same script byte for byte, and a
missing island or an unknown edition gets the native program's refusal.

usage: page_test.py NATIVE_BUILD WEB_DIR CASE      (CASE: one of CASES below)

Exits 77 (skipped) with a message when Chromium, its driver or Selenium is
missing. The page is served from WEB_DIR (tools/build-web.sh builds it)."""

import functools
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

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


def scripted_run_matches_native(native, web, script, query=""):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "opening.script")
        with open(path, "w", encoding="utf-8") as f:
            f.write(script)
        extra = ["--language", "en"] if "lang=en" in query else []
        status, stderr = run_native(native, ["--data", os.path.join(native, "data"), "--script", path] + extra, tmp)
        assert status == 0, "the native run failed: " + stderr
        names = [line.split()[1] for line in script.splitlines() if line.startswith("snap ")]
        site = os.path.join(tmp, "site")
        os.mkdir(site)
        for name in os.listdir(web):
            if os.path.isfile(os.path.join(web, name)):
                os.symlink(os.path.join(web, name), os.path.join(site, name))
        shutil.copy(path, site)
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


def scripted_keys_give_the_native_video_memory(native, web):
    scripted_run_matches_native(native, web, walkthrough_opening(1000))


def the_english_edition_gives_the_native_video_memory(native, web):
    script = "wait 1\nsnap title\n" + "key Space\nwait 3\n" * 3 + "snap prologue\nend\n"
    scripted_run_matches_native(native, web, script, "lang=en&")


def page_refusal(web, query, remove=()):
    """The text the page shows when the game refuses to start, and its exit code."""
    with tempfile.TemporaryDirectory() as tmp:
        for name in os.listdir(web):
            if name not in remove and os.path.isfile(os.path.join(web, name)):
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


CASES = {f.__name__: f for f in (
    loads_and_draws_the_title,
    title_and_prologue_pass_with_keys,
    scripted_keys_give_the_native_video_memory,
    the_english_edition_gives_the_native_video_memory,
    a_missing_island_gives_the_native_refusal,
    an_unknown_language_gives_the_native_refusal,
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
