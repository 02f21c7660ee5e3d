#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The page on every device, in headless Chromium: on a phone-sized touch
screen the game plays by taps alone and takes a word typed on the phone's
keyboard as the native run takes the same keys, no page is wider than its
screen, Tab reaches every button, the language choice switches the edition,
the look changes the picture and never the video memory,
a second visit with the server stopped starts from the service worker's
copy, and a page opened as a file says how to serve it.

usage: page_devices_test.py NATIVE_BUILD WEB_DIR CASE      (CASE: one of CASES below)

Exits 77 (skipped) as tests/web/page_test.py does."""

import os
import subprocess
import sys
import tempfile
import time
import urllib.request

import page_test as pt
from selenium.webdriver.support.ui import Select

ROOT = pt.ROOT
PHONE = (390, 844)


def on_screen(driver, width, height, touch):
    """The browser as a screen of that size, a touch screen or not."""
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": touch})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5})


def tap(driver, selector):
    """A finger's tap at the middle of the element, as the touch screen sends it."""
    x, y = driver.execute_script(
        "const r = document.querySelector(arguments[0]).getBoundingClientRect();"
        "return [r.left + r.width / 2, r.top + r.height / 2];", selector)
    point = {"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


# The touch control for each key of a script: a tap on the screen is Enter.
TOUCH_KEYS = {"Enter": "#screen", "Up": "[data-code=ArrowUp]", "Down": "[data-code=ArrowDown]",
              "Left": "[data-code=ArrowLeft]", "Right": "[data-code=ArrowRight]", "Home": "[data-code=Home]",
              "End": "[data-code=End]", "PgUp": "[data-code=PageUp]", "PgDn": "[data-code=PageDown]"}


def touch_key(name):
    return TOUCH_KEYS.get(name) or '[data-key="%s"]' % name


def native_memory(native, script, name, extra=()):
    """The video memory of snapshot name in a native headless run of script."""
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "run.script")
        with open(path, "w", encoding="utf-8") as f:
            f.write(script)
        status, stderr = pt.run_native(native, ["--data", os.path.join(native, "data"), "--script", path] +
                                       list(extra), tmp)
        assert status == 0, "the native run failed: " + stderr
        with open(os.path.join(tmp, name + ".bin"), "rb") as f:
            return f.read()


def differing(driver, expected):
    memory = pt.page_value(driver, "videoMemory()") or []
    if len(memory) != len(expected):
        return len(expected)
    return sum(1 for a, b in zip(memory, expected) if a != b)


# The title and the prologue by taps on the screen, as many as it takes to
# reach the play screen; then the first steps of the walkthrough by taps
# on the pad and the command keys, at their times: the screen then equals
# the native run of the same keys, but where the cursor blinks.
STEPS = ["R", "PgDn", "PgDn", "PgDn", "End", "End", "Enter", "Down", "Enter", "Right", "Right", "Home", "PgUp",
         "Up", "Left", "C"]


def wait_after(name):
    return 3.0 if name in ("R", "C") else 0.8 if name in ("Enter", "Down") else 0.4


def taps_alone_play_the_opening_as_the_native_run(native, web):
    opening = "wait 1\n" + "key Enter\nwait 3\n" * 12 + "wait 5\n"
    play = native_memory(native, opening + "snap play\nend\n", "play")
    steps = "".join("key %s\nwait %.1f\n" % (k, wait_after(k)) for k in STEPS)
    expected = native_memory(native, opening + steps + "wait 2\nsnap end\nend\n", "end")
    driver = pt.browser()
    try:
        on_screen(driver, *PHONE, True)
        with pt.served(web) as server:
            driver.get(server.url + "index.html")
            pt.wait_for("the first picture", lambda: pt.page_value(driver, "firstFrameMs") not in (None, -1), 20)
            assert driver.find_element("id", "touch").is_displayed(), "a touch screen shows no touch keys"
            tap(driver, "#screen")   # starts the sound, and is no key
            pt.wait_for("the sound started", lambda: not driver.find_element("id", "sound-hint").is_displayed(), 10)
            for _ in range(20):
                time.sleep(1.3)
                if differing(driver, play) <= 16:
                    break
                tap(driver, "#screen")
            pt.wait_for("the play screen", lambda: differing(driver, play) <= 16, 10)
            time.sleep(2)
            for name in STEPS:
                tap(driver, touch_key(name))
                time.sleep(wait_after(name))
            pt.wait_for("the native run's screen", lambda: differing(driver, expected) <= 16, 10)
            print("after the taps, %d bytes differ from the native run's" % differing(driver, expected))
    finally:
        driver.quit()
    assert sum(a != b for a, b in zip(play, expected)) > 16, "the steps changed nothing in the native run"


def script_until(line):
    """The walkthrough from its start through its first line that is line."""
    lines = []
    with open(os.path.join(ROOT, "content", "roziz", "walkthrough.script"), encoding="utf-8") as f:
        for text in f:
            lines.append(text)
            if text.strip() == line:
                break
    return "".join(lines)


# The walkthrough played up to the parchment's question, the rest typed on
# the phone's keyboard: its letters come as text without key codes, its
# Backspace and Enter without a code. The game reads the word as the native
# run reads the same keys.
def a_word_typed_on_the_phone_keyboard_reaches_the_game(native, web):
    before = script_until("key Q").rsplit("key Q", 1)[0]   # through the parchment's first letter
    typed = "key Q\nwait 0.3\nkey U\nwait 0.3\nkey X\nwait 0.3\nkey Backspace\nwait 0.3\nkey A\nwait 0.3\n"
    expected = native_memory(native, before + typed + "key Enter\nwait 4\nsnap typed\nend\n", "typed")
    untyped = native_memory(native, before + "wait 2\nsnap asked\nend\n", "asked")
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "parchment.script")
        with open(path, "w", encoding="utf-8") as f:
            f.write(before)   # no end: the page's keys take over where it stops
        site = pt.site_with_script(web, tmp, path)
        driver = pt.browser()
        try:
            on_screen(driver, *PHONE, True)
            with pt.served(site) as server:
                driver.get(server.url + "index.html?script=parchment.script")
                pt.wait_for("the question", lambda: differing(driver, untyped) <= 16, 200)
                tap(driver, "#type-button")
                assert driver.execute_script("return document.activeElement.id") == "typing", \
                    "the type key did not focus the text input"

                def key(name):
                    for kind in ("keyDown", "keyUp"):
                        driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": kind, "key": name})
                    time.sleep(0.3)

                def text(letters):
                    driver.execute_cdp_cmd("Input.insertText", {"text": letters})
                    time.sleep(0.3)

                text("Q"), text("U"), text("X"), key("Backspace"), text("A"), key("Enter")
                time.sleep(1)
                pt.wait_for("the parchment's answer", lambda: differing(driver, expected) <= 16, 10)
        finally:
            driver.quit()
    assert sum(a != b for a, b in zip(expected, untyped)) > 16, "the typed word changed nothing in the native run"
    print("the typed word gives the native run's screen")


# At each width, upright and on its side: nothing wider than the screen,
# every control within it, the picture at 4:3 and, when the panel opens,
# the same size under it.
SCREENS = [(320, 568), (390, 844), (768, 1024), (844, 390)]

LAYOUT = """
const d = document.documentElement, c = document.getElementById('screen');
const outside = [...document.querySelectorAll('button, select')].filter((b) => b.offsetParent)
    .filter((b) => { const r = b.getBoundingClientRect(); return r.left < 0 || r.right > innerWidth + 0.5; })
    .map((b) => b.id || b.textContent);
const s = document.getElementById('stage').getBoundingClientRect();
return [d.scrollWidth, d.clientWidth, outside, c.getBoundingClientRect().width, c.getBoundingClientRect().height,
        [s.left, s.top, s.width, s.height]];"""


def no_page_is_wider_than_its_screen(native, web):
    driver = pt.browser()
    failures = []
    try:
        with pt.served(web) as server:
            for width, height in SCREENS:
                on_screen(driver, width, height, True)
                driver.get(server.url + "index.html")
                pt.wait_for("the first picture", lambda: pt.page_value(driver, "firstFrameMs") not in (None, -1), 20)
                scroll, client, outside, w, h, stage = driver.execute_script(LAYOUT)
                name = "%dx%d" % (width, height)
                if scroll > client:
                    failures.append("%s: the page is %d px wide" % (name, scroll))
                if outside:
                    failures.append("%s: outside the screen: %s" % (name, ", ".join(outside)))
                if abs(w * 3 - h * 4) > 4 or w < width * 0.4:
                    failures.append("%s: the picture is %.0fx%.0f" % (name, w, h))
                driver.find_element("id", "howto-button").click()
                *_, w2, h2, stage2 = driver.execute_script(LAYOUT)
                if (w2, h2, stage2) != (w, h, stage):
                    failures.append("%s: the panel moved the picture: %.0fx%.0f in %s" % (name, w2, h2, stage2))
                print("%s: picture %.0fx%.0f" % (name, w, h))
    finally:
        driver.quit()
    assert not failures, "; ".join(failures)


# Tab from the game's screen goes round every button and list of the page,
# each marked while it has the focus; Enter and Space work a button, Esc
# gives the keys back to the game's screen.
def tab_reaches_every_button(native, web):
    driver = pt.browser()
    try:
        with pt.served(web) as server:
            driver.get(server.url + "index.html")
            pt.wait_for("the first picture", lambda: pt.page_value(driver, "firstFrameMs") not in (None, -1), 20)
            active = lambda: driver.execute_script("return document.activeElement;")
            assert active().get_attribute("id") == "screen", "the game's screen has no focus at the start"
            driver.find_element("id", "touch-button").click()   # the touch keys are buttons too
            controls = driver.execute_script(
                "return [...document.querySelectorAll('button, select')].filter((b) => b.offsetParent);")
            reached, marks = [], []
            for _ in range(len(controls) + 2):
                pt.ActionChains(driver).send_keys(pt.Keys.TAB).perform()
                element = active()
                reached.append(element)
                marks.append(driver.execute_script(
                    "return getComputedStyle(arguments[0]).outlineStyle !== 'none';", element))
            missing = [c.get_attribute("id") or c.text for c in controls if c not in reached]
            assert not missing, "Tab never reaches: " + ", ".join(missing)
            unmarked = [e.get_attribute("id") or e.text for e, m in zip(reached, marks)
                        if not m and e in controls]
            assert not unmarked, "no focus mark on: " + ", ".join(unmarked)
            mute = driver.find_element("id", "mute")
            for key, pressed in ((pt.Keys.ENTER, "true"), (pt.Keys.SPACE, "false")):
                driver.execute_script("arguments[0].focus();", mute)
                pt.ActionChains(driver).send_keys(key).perform()
                assert mute.get_attribute("aria-pressed") == pressed, "Mute does not answer to " + repr(key)
            pt.ActionChains(driver).send_keys(pt.Keys.ESCAPE).perform()
            assert active().get_attribute("id") == "screen", "Esc does not give the focus back to the game"
    finally:
        driver.quit()


# The page's choice of language plays the English edition, with the page in
# English, and is remembered for the next visit without ?lang=; the video
# memory is the native English title's.
def the_language_choice_switches_the_edition(native, web):
    script = "wait 2\nsnap title\nend\n"
    french = native_memory(native, script, "title")
    english = native_memory(native, script, "title", ["--language", "en"])
    assert french != english, "the two editions' titles are the same: nothing to tell them apart"
    driver = pt.browser()
    try:
        with pt.served(web) as server:
            driver.get(server.url + "index.html")
            pt.wait_for("the French title", lambda: differing(driver, french) == 0, 20)
            assert driver.find_element("id", "howto-button").text == "Comment jouer"
            driver.find_element("css selector", "#language [data-lang=en]").click()
            pt.wait_for("the English address", lambda: "lang=en" in driver.current_url, 10)
            pt.wait_for("the English title", lambda: differing(driver, english) == 0, 20)
            assert driver.find_element("id", "howto-button").text == "How to play"
            assert driver.execute_script("return document.documentElement.lang") == "en"
            driver.get(server.url + "index.html")
            pt.wait_for("the English title again", lambda: differing(driver, english) == 0, 20)
            chosen = driver.find_element("css selector", "#language [aria-pressed=true]")
            assert chosen.text == "English", "the page shows %s as the edition" % chosen.text
    finally:
        driver.quit()


# The list of looks shows the screen on an amber monitor, each pixel a
# shade of amber, and in the CGA's colours again as before, at once even
# while the game is held (a hidden page); the video memory never changes,
# and the choice is kept for the next visit.
HOLD = ("window.hide = true; Object.defineProperty(document, 'hidden', {get: () => window.hide});")


def amber_shades(rgb):
    """Whether every pixel is a shade of the amber phosphor (0xFFB000), of more than one brightness."""
    pixels = {rgb[i:i + 3] for i in range(0, len(rgb), 3)}
    return len(pixels) > 1 and all(r > 0 and abs(g - r * 0xB0 / 0xFF) <= 1.5 and b <= 1 for r, g, b in pixels)


def the_look_changes_the_picture_and_never_the_game(native, web):
    driver = pt.browser()
    try:
        with pt.served(web) as server:
            driver.get(server.url + "index.html")
            pt.wait_for("the title drawn", lambda: any(pt.page_value(driver, "videoMemory()") or []), 20)
            driver.execute_script(HOLD)
            time.sleep(1)
            driver.execute_script("Module._web_set_look(0, 0);")   # what the held game last drew
            memory = pt.page_value(driver, "videoMemory()")
            cga = bytes(driver.execute_script(pt.SCREEN_RGB))
            assert not amber_shades(cga), "the CGA's colours look amber already"
            Select(driver.find_element("id", "look")).select_by_value("amber cga")
            amber = bytes(driver.execute_script(pt.SCREEN_RGB))
            assert amber_shades(amber), "the amber monitor does not show shades of amber"
            Select(driver.find_element("id", "look")).select_by_value("colour cga")
            assert bytes(driver.execute_script(pt.SCREEN_RGB)) == cga, "the CGA's colours did not come back"
            assert pt.page_value(driver, "videoMemory()") == memory, "the look changed the video memory"
            Select(driver.find_element("id", "look")).select_by_value("amber cga")
            driver.get(server.url + "index.html")
            pt.wait_for("the title drawn", lambda: any(pt.page_value(driver, "videoMemory()") or []), 20)
            time.sleep(1)
            assert Select(driver.find_element("id", "look")).first_selected_option.get_attribute("value") == \
                "amber cga" and amber_shades(bytes(driver.execute_script(pt.SCREEN_RGB))), "the look was not kept"
    finally:
        driver.quit()

class serving:
    """tools/serve-web.py on a free port for the length of a with; stop() ends it early."""

    def __init__(self, directory):
        self.process = subprocess.Popen([sys.executable, os.path.join(ROOT, "tools", "serve-web.py"), directory,
                                         "--port", "0", "--quiet"], stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        assert "http://" in line, "serve-web.py did not start: " + line
        self.url = line.split("at ", 1)[1].split()[0]

    def stop(self):
        self.process.terminate()
        self.process.wait(10)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.stop()


# The first visit leaves the page's files with the service worker; with the
# server stopped, the second starts the game from them.
def a_second_visit_with_the_server_stopped_starts_from_the_cache(native, web):
    driver = pt.browser()
    try:
        with serving(web) as server:
            driver.get(server.url + "index.html")
            pt.wait_for("the first picture", lambda: pt.page_value(driver, "firstFrameMs") not in (None, -1), 20)
            pt.wait_for("the service worker in control", lambda: driver.execute_script(
                "return navigator.serviceWorker.controller !== null;"), 20)
            server.stop()
            try:
                urllib.request.urlopen(server.url + "index.html", timeout=2)
                raise AssertionError("the server still answers")
            except OSError:
                pass
            driver.refresh()
            pt.wait_for("the first picture offline",
                        lambda: pt.page_value(driver, "firstFrameMs") not in (None, -1), 20)
            pt.wait_for("the title offline", lambda: any(pt.page_value(driver, "videoMemory()") or []), 10)
            assert not driver.find_element("id", "messages").text, driver.find_element("id", "messages").text
    finally:
        driver.quit()


# A page opened as a file cannot fetch the game: it says how to serve it.
def a_page_opened_as_a_file_says_how_to_serve_it(native, web):
    driver = pt.browser()
    try:
        driver.get("file://" + os.path.join(web, "index.html"))
        text = pt.wait_for("the message", lambda: driver.find_element("id", "loading-text").text
                           if "serve-web.py" in driver.find_element("id", "loading-text").text else None, 10)
    finally:
        driver.quit()
    print("shown: " + text)


CASES = {f.__name__: f for f in (
    taps_alone_play_the_opening_as_the_native_run,
    a_word_typed_on_the_phone_keyboard_reaches_the_game,
    no_page_is_wider_than_its_screen,
    tab_reaches_every_button,
    the_language_choice_switches_the_edition,
    the_look_changes_the_picture_and_never_the_game,
    a_second_visit_with_the_server_stopped_starts_from_the_cache,
    a_page_opened_as_a_file_says_how_to_serve_it,
)}


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in CASES:
        sys.exit(__doc__ + "\ncases: " + ", ".join(CASES))
    native, web, case = sys.argv[1:]
    if not os.path.isfile(os.path.join(web, "zambrelo.wasm")):
        pt.skip(web + " holds no page (tools/build-web.sh builds it; it needs emscripten)")
    CASES[case](os.path.abspath(native), os.path.abspath(web))


if __name__ == "__main__":
    main()
