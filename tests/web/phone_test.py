#!/usr/bin/env python3
"""The web build played in headless Chromium as a phone.

412 x 915 CSS pixels at a pixel ratio of 2.625 with touch: the page draws, a
touch skips the splash, Play, level 1-1 won by touch events (the touches of
tests/web/level-1-1.json, which tests/web/TouchScriptTest.cpp makes from the
game), the tab reloaded, the map reached again and 1-1 still won; a second
tab plays without the data folder; the page plays offline from its service
worker; no error in the console. Served as a real host does, gzipped
(engine/backend/web/serve.py). Prints the goal figures.

Usage: phone_test.py SITE_DIR   (scripts/web --test runs it)
"""
import json
import os
import shutil
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "engine", "backend", "web"))
import serve  # noqa: E402  (the server scripts/web --serve runs)
WIDTH, HEIGHT, DPR = 412, 915, 2.625
LOGICAL_W, LOGICAL_H = 720.0, 1280.0
FRAME = 1 / 60
OUT = os.path.join(HERE, "..", "..", "build", "web-test")


class Served:
    """What the test's server sent, by path: bytes on the wire and uncompressed."""

    def __init__(self):
        self.lock = threading.Lock()
        self.by_path = {}

    def add(self, path, wire, plain):
        with self.lock:
            w, p = self.by_path.get(path, (0, 0))
            self.by_path[path] = (w + wire, p + plain)

    def take(self):
        with self.lock:
            got, self.by_path = self.by_path, {}
        return got


def chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    sys.exit("phone_test: no chromium on PATH (Debian: apt-get install chromium chromium-driver)")


def start_browser(profile):
    opts = Options()
    opts.binary_location = chromium()
    for a in ("--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
              "--disable-background-networking", "--disable-component-update", "--disable-sync",
              "--autoplay-policy=user-gesture-required", "--enable-unsafe-swiftshader",
              "--user-data-dir=" + profile):
        opts.add_argument(a)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        opts.add_argument("--no-sandbox")  # Chromium refuses to start as root without it
    opts.add_experimental_option("mobileEmulation", {
        "deviceMetrics": {"width": WIDTH, "height": HEIGHT, "pixelRatio": DPR, "touch": True},
        "userAgent": "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
                     "Chrome/120.0 Mobile Safari/537.36"})
    opts.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver_path = shutil.which("chromedriver") or "/usr/bin/chromedriver"
    return webdriver.Chrome(service=Service(driver_path), options=opts)


class Phone:
    def __init__(self, driver):
        self.d = driver
        self.console = []
        self.latencies = []

    def js(self, code, *args):
        return self.d.execute_script(code, *args)

    def wait(self, what, code, seconds=30):
        end = time.time() + seconds
        while time.time() < end:
            v = self.js("return " + code)
            if v:
                return v
            time.sleep(0.02)
        raise AssertionError("timed out waiting for " + what + " (" + code + ")")

    def logs(self):
        self.console += self.d.get_log("browser")

    # Engine screen coordinates (logical pixels, y up) to CSS pixels, through
    # the letterbox the game fits into the canvas's device pixels.
    def to_css(self, x, y):
        cw, ch = self.js("return [Module.canvas.width, Module.canvas.height]")
        scale = min(cw / LOGICAL_W, ch / LOGICAL_H)
        ox = (cw - LOGICAL_W * scale) // 2
        oy = (ch - LOGICAL_H * scale) // 2
        css_w = self.js("return Module.canvas.getBoundingClientRect().width")
        k = css_w / cw
        return (ox + x * scale) * k, (oy + (LOGICAL_H - y) * scale) * k

    def touch(self, kind, x=None, y=None):
        points = []
        if kind != "touchEnd":
            cx, cy = self.to_css(x, y)
            points = [{"x": cx, "y": cy, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.d.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def play(self, script):
        """Plays the touch script; a press on a still game measures frames to its picture."""
        for step in script:
            if "note" in step:
                continue
            if "scene" in step:
                self.wait("the scene " + step["scene"], "Module.quadrelleScene === %s" % json.dumps(step["scene"]))
            elif "frames" in step:
                time.sleep(step["frames"] * FRAME)
            elif "down" in step:
                before = self.frames()
                self.touch("touchStart", *step["down"])
                # Measured only from a still screen: nothing drawn in the last frames.
                self.down_at = self.touched() if before[1] < before[0] - 3 else None
            elif "move" in step:
                self.touch("touchMove", *step["move"])
            elif "up" in step:
                self.touch("touchEnd")
                down_at, self.down_at = getattr(self, "down_at", None), None
                if down_at is None:
                    continue
                up_at = self.touched()
                # The press drew (a pressed look), or else the release does.
                drawn = self.js("return window.quadrelleStats.drawnAtFrame.find(f => f > %d)" % down_at)
                if drawn is not None and drawn <= up_at:
                    self.latencies.append(drawn - down_at)
                    continue
                try:
                    self.wait("a picture after the touch",
                              "window.quadrelleStats.drawnAtFrame.some(f => f > %d)" % up_at, 2)
                    drawn = self.js("return window.quadrelleStats.drawnAtFrame.find(f => f > %d)" % up_at)
                    self.latencies.append(drawn - up_at)
                except AssertionError:
                    pass  # a touch that changes nothing on screen

    def touched(self):
        """The page's frame in which the last touch reached it."""
        return self.js("var t = window.quadrelleStats.touchedAtFrame; return t[t.length - 1]")

    def frames(self):
        """The page's frame count, and the frame of the last drawn picture (-1: none)."""
        return self.js("var s = window.quadrelleStats; return [s.frames, s.drawnAtFrame.length ? "
                       "s.drawnAtFrame[s.drawnAtFrame.length - 1] : -1]")

    def screenshot(self, name):
        os.makedirs(OUT, exist_ok=True)
        path = os.path.join(OUT, name + ".png")
        self.d.save_screenshot(path)
        return path

    def level_won(self, args):
        return self.js("return Module.ccall('quadrelle_web_level_won', 'number', ['string'], [arguments[0]])", args)


def open_page(phone, url):
    t0 = time.time()
    phone.d.get(url)
    phone.wait("the first picture", "window.quadrelleStats && window.quadrelleStats.firstPicture !== null", 60)
    return phone.js("return window.quadrelleStats.firstPicture"), time.time() - t0


def to_map(phone):
    """From a fresh page: the splash skipped, Play, the map."""
    with open(os.path.join(HERE, "level-1-1.json")) as f:
        script = json.load(f)
    # The script up to the map's scene and the glide after it.
    cut = next(i for i, s in enumerate(script) if s.get("note") == "the map's level 1-1")
    phone.play(script[:cut])
    return script[cut:]


def main():
    site = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "build", "web"))
    served = Served()
    httpd = serve.start(site, 0, served.add)
    url = "http://127.0.0.1:%d/" % httpd.server_address[1]
    profile = tempfile.mkdtemp(prefix="quadrelle-phone-")
    failures = []

    def check(ok, what):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            failures.append(what)

    # The server: nothing outside the site, the wasm's type, gzip only when asked.
    import http.client
    port = httpd.server_address[1]

    def ask(path, headers=None):
        c = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
        c.request("GET", path, headers=headers or {})
        r = c.getresponse()
        r.read()
        c.close()
        return r.status, r.getheader("Content-Type"), r.getheader("Content-Encoding")

    outside = [ask(p)[0] for p in ("/../index.html", "/%2e%2e/%2e%2e/etc/passwd", "/..%2f..%2fetc%2fpasswd",
                                   "//etc/passwd", "/nothing-here")]
    check(outside == [404] * 5, "the server serves nothing outside the site (%s)" % outside)
    check(ask("/quadrelle.wasm", {"Accept-Encoding": "gzip, deflate"})[1:] == ("application/wasm", "gzip")
          and ask("/quadrelle.wasm")[1:] == ("application/wasm", None)
          and ask("/quadrelle.wasm", {"Accept-Encoding": "gzip;q=0"})[2] is None,
          "the server sends the wasm as application/wasm, gzipped only to who takes gzip")
    served.take()

    driver = start_browser(profile)
    phone = Phone(driver)
    try:
        # First visit.
        first_ms, _ = open_page(phone, url)
        css = phone.js("var r = Module.canvas.getBoundingClientRect(); return [r.width, r.height, "
                       "Module.canvas.width, Module.canvas.height, devicePixelRatio]")
        check(abs(css[0] - WIDTH) < 1 and abs(css[1] - HEIGHT) < 1, "the canvas fills the phone (%s)" % css)
        check(abs(css[2] - WIDTH * DPR) <= 2 and abs(css[3] - HEIGHT * DPR) <= 2,
              "the canvas has the device's pixels (%d x %d)" % (css[2], css[3]))
        phone.screenshot("1-splash")
        rest = to_map(phone)
        phone.screenshot("2-map-first-visit")
        check(phone.level_won("1-1") == 0, "1-1 is not won on the first visit")
        phone.play(rest)
        check(phone.level_won("1-1") == 1, "level 1-1 is won by touch")
        phone.screenshot("3-level-won")
        phone.wait("the win written to IndexedDB", "(Module.quadrelleFlushes || 0) > 0", 10)
        # Give the service worker its copy before the figures are taken.
        phone.wait("the service worker", "navigator.serviceWorker.controller !== null || "
                   "(navigator.serviceWorker.ready && true)", 20)
        time.sleep(1)
        first_visit = served.take()
        phone.logs()

        # The tab reloaded, three times: the map shows 1-1 won each time.
        kept = 0
        for i in range(3):
            ms, _ = open_page(phone, url)
            again_ms = ms if i == 0 else again_ms
            to_map(phone)
            time.sleep(1)
            if i == 0:
                phone.screenshot("4-map-after-reload")
                reload_bytes = sum(w for w, _ in served.take().values())
            kept += phone.level_won("1-1") == 1 and phone.js("return Module.quadrelleHoldsLock") is True
        check(kept == 3, "the win is kept after the tab is reloaded (%d of 3 reloads, each holding the data folder)"
              % kept)
        # A finger down when the page hides is cancelled: lifted after the
        # page shows again, it opens no level.
        with open(os.path.join(HERE, "level-1-1.json")) as f:
            script = json.load(f)
        at = next(s["down"] for s in script[next(i for i, s in enumerate(script)
                                                 if s.get("note") == "the map's level 1-1"):] if "down" in s)
        phone.touch("touchStart", *at)
        time.sleep(3 * FRAME)
        phone.js("""
            var real = Object.getOwnPropertyDescriptor(Document.prototype, 'visibilityState');
            var realHidden = Object.getOwnPropertyDescriptor(Document.prototype, 'hidden');
            window.quadrelleRealVisibility = [real, realHidden];
            Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
            Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});
            document.dispatchEvent(new Event('visibilitychange'));""")
        time.sleep(3 * FRAME)
        phone.js("""
            delete document.visibilityState; delete document.hidden;
            document.dispatchEvent(new Event('visibilitychange'));""")
        time.sleep(3 * FRAME)
        phone.touch("touchEnd")
        time.sleep(1)
        check(phone.js("return Module.quadrelleScene") == "LevelSelect",
              "a touch held while the page hides is cancelled (no level opened)")
        # The browser's back leaves the map for the menu, as the back key does.
        phone.js("history.back()")
        try:
            phone.wait("the menu after going back", "Module.quadrelleScene === 'Menu'", 5)
            check(True, "the browser's back leaves the map for the menu")
        except AssertionError:
            check(False, "the browser's back leaves the map for the menu")
        phone.logs()

        # A second tab plays, and does not hold the data folder.
        first_tab = driver.current_window_handle
        driver.switch_to.new_window("tab")
        open_page(phone, url)
        check(phone.js("return Module.quadrelleHoldsLock") is False, "a second tab does not hold the data folder")
        with open(os.path.join(HERE, "level-1-1.json")) as f:
            script = json.load(f)
        phone.play(script[:next(i for i, s in enumerate(script) if s.get("scene") == "Menu") + 2])
        time.sleep(1)
        phone.screenshot("5-second-tab")
        second_tab_log = phone.d.get_log("browser")
        phone.console += second_tab_log
        check(any("not sav" in e.get("message", "").lower() or "does not save" in e.get("message", "").lower()
                  for e in second_tab_log), "the second tab says it does not save")
        phone.logs()
        driver.close()
        driver.switch_to.window(first_tab)

        # Offline: the server answers nothing; the service worker's copy plays.
        served.take()
        httpd.down = True
        try:
            offline_ms, _ = open_page(phone, url)
            check(served.take() == {}, "the page plays offline (first picture at %.0f ms)" % offline_ms)
        except AssertionError as e:
            check(False, "the page plays offline (%s)" % e)
        phone.logs()
    finally:
        try:
            phone.logs()
        except Exception:
            pass
        driver.quit()
        httpd.shutdown()
        shutil.rmtree(profile, ignore_errors=True)

    errors = [e for e in phone.console if e.get("level") == "SEVERE"]
    for e in errors:
        print("console: " + e.get("message", ""))
    check(not errors, "no error in the console")

    check(all(w < p for path, (w, p) in first_visit.items() if path.endswith((".wasm", ".data", ".js"))),
          "the large files go out gzipped")
    lat = sorted(phone.latencies)
    wire = sum(w for w, _ in first_visit.values())
    plain = sum(p for _, p in first_visit.values())
    print("figures:")
    print("  first visit: %.2f MB on the wire, gzip (%s); %.2f MB uncompressed"
          % (wire / 1e6, ", ".join("%s %.2f" % (p, n[0] / 1e6) for p, n in sorted(first_visit.items())),
             plain / 1e6))
    print("  reload: %d bytes downloaded (the service worker serves the rest)" % reload_bytes)
    print("  page opened to first picture: %.0f ms (first visit), %.0f ms (reload)" % (first_ms, again_ms))
    if lat:
        print("  touch to first changed picture: %d frames at most, %d median (%d still-screen touches)"
              % (lat[-1], lat[len(lat) // 2], len(lat)))
    print("  win kept after reload: %s" % ("yes" if not any(f.startswith("the win is kept") for f in failures)
                                             else "NO"))
    print("  screenshots: %s" % os.path.abspath(OUT))
    passed = 0 if failures else 1
    print("%d passed, %d failed" % (passed, 1 - passed))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
