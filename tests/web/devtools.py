"""A headless Chromium driven through its DevTools protocol, and a local server for a site.

Only Debian's packages: chromium, python3-websocket. Nothing here downloads a browser.
"""
import base64
import functools
import http.server
import io
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket
from PIL import Image


class Site:
    """Serves a directory on 127.0.0.1; `alter(name, body)` serves other bytes for a file."""

    def __init__(self, directory):
        self.altered = {}
        site = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                              '.wasm': 'application/wasm', '.data': 'application/octet-stream'}

            def do_GET(self):
                name = self.path.split('?')[0].lstrip('/')
                if name in site.altered:
                    body = site.altered[name]
                    if body is None:
                        self.send_error(404)
                        return
                    self.send_response(200)
                    self.send_header('Content-Length', str(len(body)))
                    self.send_header('Content-Type', 'application/octet-stream')
                    self.end_headers()
                    self.wfile.write(body)
                    return
                super().do_GET()

            def log_message(self, *args):
                pass

        handler = functools.partial(Handler, directory=directory)
        self.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        self.url = 'http://127.0.0.1:%d/' % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def alter(self, name, body):
        """Serves `body` for `name` from now on; None answers 404."""
        self.altered[name] = body

    def restore(self):
        self.altered.clear()

    def close(self):
        self.server.shutdown()


class Browser:
    """One headless Chromium with one page, driven over a WebSocket."""

    def __init__(self, width, height):
        self.profile = tempfile.mkdtemp(prefix='twinguard-chromium-')
        self.process = subprocess.Popen(
            ['chromium', '--headless=new', '--no-sandbox', '--no-first-run',
             '--disable-gpu-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
             '--mute-audio',
             '--remote-debugging-port=0', '--user-data-dir=' + self.profile,
             '--window-size=%d,%d' % (width, height), 'about:blank'],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port = self._port()
        with urllib.request.urlopen('http://127.0.0.1:%d/json/list' % port) as answer:
            pages = [t for t in json.load(answer) if t['type'] == 'page']
        self.socket = websocket.create_connection(pages[0]['webSocketDebuggerUrl'],
                                                  timeout=120, suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.call('Page.enable')
        self.call('Runtime.enable')
        self.call('Emulation.setDeviceMetricsOverride', width=width, height=height,
                  deviceScaleFactor=1, mobile=False)

    def _port(self):
        path = os.path.join(self.profile, 'DevToolsActivePort')
        for _ in range(300):
            if os.path.exists(path):
                with open(path) as f:
                    first = f.readline().strip()
                if first:
                    return int(first)
            time.sleep(0.1)
        raise RuntimeError('Chromium did not open its DevTools port')

    def call(self, method, **params):
        self.next_id += 1
        ident = self.next_id
        self.socket.send(json.dumps({'id': ident, 'method': method, 'params': params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get('id') == ident:
                if 'error' in message:
                    raise RuntimeError('%s: %s' % (method, message['error']))
                return message.get('result', {})
            if 'method' in message:
                self.events.append(message)

    def evaluate(self, expression, awaited=False):
        result = self.call('Runtime.evaluate', expression=expression, returnByValue=True,
                           awaitPromise=awaited)
        if 'exceptionDetails' in result:
            raise RuntimeError('%s: %s' % (expression, result['exceptionDetails']))
        return result['result'].get('value')

    def navigate(self, url):
        self.call('Page.navigate', url=url)

    def reload(self):
        self.call('Page.reload', ignoreCache=True)

    def key(self, name, hold=0.0):
        """A real key press (and release) as the keyboard would send it."""
        self.key_down(name)
        time.sleep(max(hold, 0.08))
        self.key_up(name)
        time.sleep(0.05)

    def key_down(self, name):
        key, code, number, text = self._key(name)
        self.call('Input.dispatchKeyEvent', type='keyDown' if text else 'rawKeyDown', text=text,
                  key=key, code=code, windowsVirtualKeyCode=number, nativeVirtualKeyCode=number)

    def key_up(self, name):
        key, code, number, _ = self._key(name)
        self.call('Input.dispatchKeyEvent', type='keyUp', key=key, code=code,
                  windowsVirtualKeyCode=number, nativeVirtualKeyCode=number)

    @staticmethod
    def _key(name):
        keys = {'Enter': ('Enter', 'Enter', 13, '\r'), 'Escape': ('Escape', 'Escape', 27, ''),
                'Down': ('ArrowDown', 'ArrowDown', 40, ''), 'Up': ('ArrowUp', 'ArrowUp', 38, ''),
                'Left': ('ArrowLeft', 'ArrowLeft', 37, ''),
                'Right': ('ArrowRight', 'ArrowRight', 39, ''), 'Space': (' ', 'Space', 32, ' '),
                'Z': ('z', 'KeyZ', 90, 'z'), 'P': ('p', 'KeyP', 80, 'p'),
                'F': ('f', 'KeyF', 70, 'f')}
        return keys[name]

    def screenshot(self, clip):
        """The page's pixels inside `clip` (x, y, width, height) as an RGB image."""
        x, y, w, h = clip
        data = self.call('Page.captureScreenshot', format='png',
                         clip=dict(x=x, y=y, width=w, height=h, scale=1))['data']
        return Image.open(io.BytesIO(base64.b64decode(data))).convert('RGB')

    def console(self):
        """What the page logged or threw since the last call: (kind, text) pairs, the kind
        being the console call's type ('log', 'error', ...) or 'exception'."""
        self.call('Runtime.evaluate', expression='0')  # collects the events that came in
        messages = []
        for event in self.events:
            params = event.get('params', {})
            if event['method'] == 'Runtime.consoleAPICalled':
                messages.append((params.get('type'),
                                 ' '.join(str(a.get('value', a.get('description', '')))
                                          for a in params.get('args', []))))
            elif event['method'] == 'Runtime.exceptionThrown':
                messages.append(('exception',
                                 params['exceptionDetails'].get('text', 'exception')))
        self.events.clear()
        return messages

    def console_errors(self):
        """Errors the page logged or threw since the last call, as texts."""
        return [text for kind, text in self.console() if kind in ('error', 'exception')]

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
            shutil.rmtree(self.profile, ignore_errors=True)
