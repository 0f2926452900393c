#!/usr/bin/python3
"""The web build in headless Chromium, with real key presses, looked at by its pixels.

  tests/web/browser_test.py SITE DATA SHOTS
  tests/web/browser_test.py --bench DIR    (scene_bench's frame rates, from its build directory)

SITE is build-web/site, DATA the desktop build's data (its pictures are the references),
SHOTS where the screenshots are kept. Prints what it measured; exits 1 at the first failure.
"""
import json
import os
import re
import sys
import time

from PIL import Image, ImageChops, ImageStat

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser, Site  # noqa: E402

WIDTH, HEIGHT = 1024, 768


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)
    print('ok   ' + what)


# What a screen looks like, as the desktop's end-to-end tests see it.
def match_share(shot, reference, offset_y, y0, y1):
    """Share of the pixels of rows y0..y1 within 12 of the reference drawn at offset_y."""
    top, bottom = max(y0, offset_y), min(y1, offset_y + reference.height, shot.height)
    if bottom <= top:
        return 0.0
    width = min(shot.width, reference.width)
    a = shot.crop((0, top, width, bottom))
    b = reference.crop((0, top - offset_y, width, bottom - offset_y))
    near = [band.point(lambda v: 255 if v < 12 else 0) for band in ImageChops.difference(a, b).split()]
    same = ImageChops.darker(ImageChops.darker(near[0], near[1]), near[2])
    return same.histogram()[255] / float(width * (bottom - top))


def dark_share(shot):
    histogram = shot.convert('L').histogram()
    return sum(histogram[:20]) / float(shot.width * shot.height)


def text_bands(shot):
    """The rows holding bright text, as (count, first row)."""
    bright = shot.convert('L').point(lambda v: 255 if v > 160 else 0)
    bands, first, inside = 0, -1, False
    for y in range(shot.height):
        lit = bright.crop((0, y, shot.width, y + 1)).getbbox() is not None
        if lit and not inside:
            bands += 1
            first = y if first < 0 else first
        inside = lit
    return bands, first


def mean_brightness(shot):
    return ImageStat.Stat(shot.convert('L')).mean[0]


def poll(probe, seconds):
    """Asks `probe` every tenth of a second until it answers true or the time is up."""
    end = time.time() + seconds
    while time.time() < end:
        if probe():
            return True
        time.sleep(0.1)
    return False


class Page:
    def __init__(self, browser, site, shots):
        self.browser, self.site, self.shots = browser, site, shots
        self.last = None

    def canvas_box(self):
        r = json.loads(self.browser.evaluate(
            'JSON.stringify(document.getElementById("canvas").getBoundingClientRect())'))
        return (r['x'], r['y'], r['width'], r['height'])

    def shot(self, name=None):
        self.last = self.browser.screenshot(self.canvas_box())
        if self.last.size != (WIDTH, HEIGHT):
            self.last = self.last.resize((WIDTH, HEIGHT))
        if name:
            self.last.save(os.path.join(self.shots, name + '.png'))
        return self.last

    def wait_for(self, name, test, seconds=60):
        """Screenshots until one passes the test; the last one is kept under `name`."""
        return poll(lambda: test(self.shot(name)), seconds)

    def wait_js(self, expression, seconds=60):
        def holds():
            try:
                return bool(self.browser.evaluate(expression))
            except RuntimeError:
                return False  # the page is not there yet
        return poll(holds, seconds)

    def visible(self, panel):
        return '!document.getElementById("%s").hidden' % panel

    def open(self):
        """Loads the page and starts the game with a key; the time to the first intro frame."""
        start = time.time()
        self.browser.navigate(self.site.url)
        if not self.wait_js(self.visible('start')):
            raise Failure('the page offers to start')
        print('measured: page opened to its start panel (loaded) %.2f s' % (time.time() - start))
        self.browser.key('Enter')
        return start

    def reopen(self):
        """Reloads the page and starts the game again."""
        self.browser.reload()
        if not self.wait_js(self.visible('start')):
            raise Failure('the reloaded page offers to start')
        self.browser.key('Enter')


def store(browser, text):
    """Writes config.cfg into the page's storage and waits until it is kept."""
    browser.evaluate('new Promise((done) => { Module.FS.writeFile("/save/config.cfg", %s); '
                     'Module.FS.syncfs(false, done); })' % json.dumps(text), awaited=True)


def saved(browser):
    return browser.evaluate('Module.FS.readFile("/save/config.cfg", {encoding: "utf8"})')


def damage_font(site, site_dir):
    """Serves a data package whose font.tga is all zeroes."""
    with open(os.path.join(site_dir, 'twinguard.js')) as f:
        entry = re.search(r'"filename":"/data/font.tga","start":(\d+),"end":(\d+)', f.read())
    start, end = int(entry.group(1)), int(entry.group(2))
    with open(os.path.join(site_dir, 'twinguard.data'), 'rb') as f:
        data = bytearray(f.read())
    data[start:end] = bytes(end - start)
    site.alter('twinguard.data', bytes(data))


BENCH_PAGE = """<!DOCTYPE html><html><body style="margin:0;background:#000">
<canvas id="canvas" width="1024" height="768"></canvas><script>
var Module = {canvas: document.getElementById('canvas'), print: (t) => console.log(t),
  printErr: (t) => console.warn(t)};
</script><script async src="scene_bench.js"></script></body></html>"""


def bench(directory):
    """Runs scene_bench's page from its build directory; its lines as it prints them."""
    with open(os.path.join(directory, 'scene_bench.html'), 'w') as f:
        f.write(BENCH_PAGE)
    site = Site(directory)
    browser = Browser(WIDTH + 16, HEIGHT + 16)
    lines = []
    try:
        browser.navigate(site.url + 'scene_bench.html')
        end = time.time() + 600
        while time.time() < end and not any(l.startswith('heavy') for l in lines):
            time.sleep(1)
            lines += [text for kind, text in browser.console() if kind == 'log']
    finally:
        browser.close()
        site.close()
    return lines


def main():
    if sys.argv[1] == '--bench':
        for line in bench(sys.argv[2]):
            print('scene_bench in Chromium: ' + line)
        return 0
    site_dir, data_dir, shots = sys.argv[1:4]
    os.makedirs(shots, exist_ok=True)
    menu = Image.open(os.path.join(data_dir, 'menu.png')).convert('RGB')
    panel = Image.open(os.path.join(data_dir, 'osd.png')).convert('RGB')

    def is_intro(s):
        bands, top = text_bands(s)
        return bands == 1 and 360 < top < 390

    def is_menu(s):
        return match_share(s, menu, 0, 0, 480) > 0.8

    def is_prologue(s):
        return dark_share(s) > 0.9 and text_bands(s)[0] == 5

    def is_play(s):
        return match_share(s, panel, 672, 672, 768) > 0.5

    site = Site(site_dir)
    browser = Browser(WIDTH + 16, HEIGHT + 120)
    page = Page(browser, site, shots)
    try:
        # Loading, the start, the intro.
        opened = page.open()
        check(page.wait_for('web-01-intro', is_intro), 'the intro shows after the start key')
        print('measured: page opened to first intro frame %.2f s' % (time.time() - opened))
        intro_shown = time.time()
        check(browser.evaluate('document.getElementById("canvas").width') == WIDTH,
              'the canvas is the default 1024 x 768 window')
        check(browser.evaluate('Module.SDL2.audioContext.state') == 'running',
              'the start key let the sound play')
        # The intro keeps its own time (200 ticks, 3.3 s), however long loading took.
        check(page.wait_for('web-02-menu', is_menu), 'the menu, after the intro')
        intro = time.time() - intro_shown
        print('measured: the intro showed for %.1f s' % intro)
        check(2.5 < intro < 10, 'the intro showed for its time')
        menu_light = mean_brightness(page.last)

        # GAME START, and the fade away from the menu: it dims the menu, never blacks it.
        browser.key('Down')
        browser.key('Down')
        browser.key('Enter')
        dims = []
        end = time.time() + 3
        while time.time() < end:
            dims.append(mean_brightness(page.shot()) / menu_light)
        faded = [d for d in dims if 0.1 < d < 0.9]
        print('measured: fade samples (share of the menu\'s light) ' +
              ' '.join('%.2f' % d for d in dims))
        check(faded, 'a fade shows the menu dimmed on its way to black')
        check(page.wait_for('web-03-prologue', is_prologue), 'the prologue')
        browser.key('Enter')
        time.sleep(1.5)
        browser.key('Enter')  # the stage map
        time.sleep(1.5)
        browser.key('Enter')  # the wave's banner
        check(page.wait_for('web-04-play', is_play), 'play, under its panel')
        check(browser.evaluate('document.scrollingElement.scrollTop') == 0,
              'the arrows and Space moved the game, not the page')

        # The fire key turns into shots: they leave the cannon straight up, through a column
        # of sky that craft seldom cross. Changes there between two frames without firing
        # are the yardstick.
        column = (470, 100, 550, 505)

        def changed(a, b):
            diff = ImageChops.difference(a.crop(column), b.crop(column)).convert('L')
            return sum(diff.point(lambda v: 255 if v > 40 else 0).histogram()[255:])

        idle = page.shot('web-05-before-fire')
        time.sleep(0.5)
        quiet = changed(idle, page.shot())
        browser.key_down('Z')
        fired = []
        for i in range(4):
            time.sleep(0.25)
            fired.append(changed(idle, page.shot('web-06-fire')))
        browser.key_up('Z')
        print('measured: changed pixels above the cannon, idle %d, firing %s' % (quiet, fired))
        check(max(fired) >= 10 and max(fired) > 3 * quiet, 'the fire key turns into shots')

        # A hidden tab halts the fight under PAUSED, as a window that lost the focus does;
        # the focus back, it goes on.
        browser.evaluate('Object.defineProperty(document, "hidden", {value: true, '
                         'configurable: true}); '
                         'document.dispatchEvent(new Event("visibilitychange"))')
        time.sleep(0.5)
        halted = page.shot('web-07-hidden-tab')
        time.sleep(1.0)
        field = (0, 0, WIDTH, 672)
        still = ImageChops.difference(halted.crop(field), page.shot().crop(field)).getbbox()
        bands, top = text_bands(halted.crop((0, 360, WIDTH, 420)))
        check(still is None and bands >= 1, 'a hidden tab halts the fight under PAUSED')
        browser.evaluate('delete document.hidden; window.dispatchEvent(new FocusEvent("focus"))')
        time.sleep(1.0)
        going = ImageChops.difference(halted.crop(field), page.shot().crop(field)).getbbox()
        check(going is not None, 'with the focus back the fight goes on')

        # F takes the page to full screen and back.
        browser.key('F')
        check(page.wait_js('document.fullscreenElement !== null', 5), 'F: full screen')
        browser.key('F')
        check(page.wait_js('document.fullscreenElement === null', 5), 'F again: a window')

        # Escape leaves for the menu, GAME EXIT ends the game: the page says so.
        browser.key('Escape')
        check(page.wait_for('web-08-menu-again', is_menu), 'Escape leads back to the menu')
        for _ in range(3):
            browser.key('Down')
        browser.key('Enter')
        check(page.wait_js(page.visible('over'), 30), 'GAME EXIT ends in the page\'s farewell')
        check(browser.evaluate('document.getElementById("error").hidden'), 'and no error box')
        check(not browser.console_errors(), 'no error in the console')

        # config.cfg lives in the page's storage: a change made there is read after a reload.
        written = saved(browser)
        check(written.startswith('[screen_resolution]\n2\n[fullscreen]\n0\n'),
              'the first start wrote config.cfg: 1024 x 768, windowed')
        changed_config = written.replace('[screen_resolution]\n2', '[screen_resolution]\n1')
        store(browser, changed_config)
        page.reopen()
        check(page.wait_js('document.getElementById("canvas").width === 800'),
              'after a reload the changed config.cfg sizes the game 800 x 600')
        check(page.wait_for('web-09-intro-800', is_intro), 'and the game plays at that size')
        check(saved(browser) == changed_config, 'and the file is left as it was')

        # Garbage in the storage's config.cfg is read by the desktop's rules: reading stops
        # at the bad value, the rest keep their defaults, and the file is not replaced.
        garbage = '\x01\x02 junk [screen_resolution] banana [fullscreen] 1\n'
        store(browser, garbage)
        page.reopen()
        check(page.wait_for('web-10-intro-garbage', is_intro), 'a garbage config.cfg: the game starts')
        check(browser.evaluate('document.getElementById("canvas").width') == WIDTH,
              'at the default size')
        check(saved(browser) == garbage, 'and the garbage stays untouched')
        check(not browser.console_errors(), 'no error in the console')

        # Damaged data shows the desktop's message on the page.
        damage_font(site, site_dir)
        page.reopen()
        check(page.wait_js(page.visible('error'), 60), 'a damaged data file: an error box')
        message = browser.evaluate('document.getElementById("error-text").textContent')
        page.shot('web-11-damaged-data')
        check(message == "Font file 'data/font.tga' cannot be decoded!",
              'with the desktop\'s message: ' + message)
        browser.console_errors()

        # A data package that is missing: the page says so instead of hanging.
        site.alter('twinguard.data', None)
        browser.reload()
        check(page.wait_js(page.visible('error'), 60), 'missing data: an error box')
        print('measured: missing data says: ' +
              browser.evaluate('document.getElementById("error-text").textContent'))
        site.restore()
        browser.console_errors()
    except Failure as failure:
        print('FAIL ' + str(failure))
        print('     (screenshots in %s)' % shots)
        return 1
    finally:
        browser.close()
        site.close()
    return 0


if __name__ == '__main__':
    sys.exit(main())
