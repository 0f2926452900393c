#!/usr/bin/python3
"""The web build in headless Chromium, with real key presses, looked at by its pixels.

  tests/web/browser_test.py SITE DATA SHOTS

SITE is build-web/site, DATA the desktop build's data (its pictures are the references),
SHOTS where the screenshots are kept. Prints what it measured; exits 1 at the first failure.
"""
import os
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


def mean_brightness(shot, box=None):
    return ImageStat.Stat((shot.crop(box) if box else shot).convert('L')).mean[0]


class Page:
    def __init__(self, browser, site, shots):
        self.browser, self.site, self.shots = browser, site, shots
        self.last = None

    def canvas_box(self):
        r = self.browser.evaluate(
            'JSON.stringify(document.getElementById("canvas").getBoundingClientRect())')
        import json
        r = json.loads(r)
        return (r['x'], r['y'], r['width'], r['height'])

    def shot(self, name=None):
        self.last = self.browser.screenshot(self.canvas_box())
        if self.last.size != (WIDTH, HEIGHT):
            self.last = self.last.resize((WIDTH, HEIGHT))
        if name:
            self.last.save(os.path.join(self.shots, name + '.png'))
        return self.last

    def wait_for(self, name, test, seconds=60):
        end = time.time() + seconds
        while time.time() < end:
            if test(self.shot(name)):
                return True
            time.sleep(0.1)
        return False

    def wait_js(self, expression, seconds=60):
        end = time.time() + seconds
        while time.time() < end:
            if self.browser.evaluate(expression):
                return True
            time.sleep(0.1)
        return False

    def visible(self, panel):
        return '!document.getElementById("%s").hidden' % panel

    def open(self):
        """Loads the page and starts the game with a key; the time to the first intro frame."""
        start = time.time()
        self.browser.navigate(self.site.url)
        if not self.wait_js(self.visible('start')):
            raise Failure('the page offers to start')
        self.browser.key('Enter')
        return start


def main():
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
        return match_share(s, panel, 672, 672, 768) > 0.6

    site = Site(site_dir)
    browser = Browser(WIDTH + 16, HEIGHT + 120)
    page = Page(browser, site, shots)
    try:
        # Loading, the start, the intro.
        opened = page.open()
        check(page.wait_for('web-01-intro', is_intro), 'the intro shows after the start key')
        print('measured: page opened to first intro frame %.2f s' % (time.time() - opened))
        check(browser.evaluate('document.getElementById("canvas").width') == WIDTH,
              'the canvas is the default 1024 x 768 window')
        browser.key('Enter')
        check(page.wait_for('web-02-menu', is_menu), 'the menu')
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

        # The fire key turns into shots: bright bullets leave the base while Z is held.
        page.shot('web-05-before-fire')
        before = page.last
        browser.key('Z', hold=1.0)
        page.shot('web-06-fire')
        moved = ImageChops.difference(before.crop((0, 0, WIDTH, 672)),
                                      page.last.crop((0, 0, WIDTH, 672)))
        check(moved.getbbox() is not None, 'holding the fire key changes the field')

        check(not browser.console_errors(), 'no error in the console')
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
