"""What the tests' two browser clients share (cdp.py for Chromium, bidi.py for Firefox): a free
port and a static server on the loopback interface, and the browser with its fresh profile,
the wait for an expression in its page, the canvas's pixels and the end of it all."""

import base64
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.request


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for_http(url, timeout=30):
    deadline = time.time() + timeout
    while True:
        try:
            with urllib.request.urlopen(url, timeout=2) as response:
                return response.read()
        except OSError:
            if time.time() > deadline:
                raise
            time.sleep(0.1)


class StaticServer:
    """python3 -m http.server for a folder, on 127.0.0.1."""

    def __init__(self, folder):
        self.port = free_port()
        self.process = subprocess.Popen(
            ["python3", "-m", "http.server", "--bind", "127.0.0.1", "--directory", folder,
             str(self.port)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.url = "http://127.0.0.1:%d/" % self.port
        wait_for_http(self.url)

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)


class DrivenBrowser:
    """A headless browser with a profile of its own, one page, driven through a debugging port.
    A client gives evaluate(expression) (the value, awaited, as JSON gives it back), and the
    rest a test types and sees: navigate, reload, key, set_files, the console."""

    name = "browser"

    def __init__(self, prefix):
        self.profile = tempfile.mkdtemp(prefix=prefix)
        self.port = free_port()
        self.process = None
        self.socket = None
        # What the pages wrote to the browser's console: (level, text) in order, the levels
        # by the DevTools protocol's names ("log", "warning", "error").
        self.console = []

    def start(self, args):
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)

    def wait_until(self, expression, timeout=60, what=None):
        deadline = time.time() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.time() > deadline:
                raise AssertionError("timed out waiting for " + (what or expression))
            time.sleep(0.05)

    # What each protocol's client says: a command that only asks for an answer (so that the
    # events queued before it are taken), and the error in an answer, or None.
    ping = None

    def error_of(self, message):
        raise NotImplementedError

    def take(self, message):
        """An event that came beside the answers."""

    def call(self, method, **params):
        """A command, and its answer's result once it comes; the events before it are taken."""
        self.next_id += 1
        request_id = self.next_id
        self.socket.send(json.dumps({"id": request_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") != request_id:
                self.take(message)
                continue
            error = self.error_of(message)
            if error is not None:
                raise RuntimeError("%s: %s" % (method, error))
            return message.get("result", {})

    def downloaded(self, path):
        """Whether a download to `path` is whole; asked once for each download. The file is
        there before its bytes are (each browser holds the name with an empty file), so only
        the browser's word that the download ended can say: each time it says so answers one
        question."""
        self.call(self.ping)
        path = os.path.realpath(path)
        if path not in self.finished:
            return False
        self.finished.discard(path)
        return True

    def canvas_png(self):
        url = self.evaluate("document.getElementById('screen').toDataURL('image/png')")
        return base64.b64decode(url.split(",", 1)[1])

    def close(self):
        try:
            if self.socket:
                self.socket.close()
        finally:
            if self.process:
                self.process.terminate()
                try:
                    self.process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    self.process.kill()
                    self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)
