"""A small client of WebDriver BiDi, the protocol Firefox speaks itself: headless Firefox with a
fresh profile, one page, the keys a keyboard gives, files picked, downloads into a folder and
the evaluation of expressions in the page. Only the loopback interface is used, and the
browser is given no way out of it: every connection it would make elsewhere goes to a proxy
on a closed port."""

import json
import os
import shutil
import time

import websocket

from driving import DrivenBrowser, free_port

# The keys that are no character, by their DOM names, as WebDriver codes them.
SPECIAL_KEYS = {
    "Backspace": "\ue003", "Enter": "\ue007", "Shift": "\ue008", "Control": "\ue009",
    "Alt": "\ue00a", "Escape": "\ue00c", "PageUp": "\ue00e", "PageDown": "\ue00f",
    "ArrowLeft": "\ue012", "ArrowUp": "\ue013", "ArrowRight": "\ue014", "ArrowDown": "\ue015",
    **{"F%d" % n: chr(0xE031 + n - 1) for n in range(1, 13)},
}
# The modifiers by the DevTools protocol's bits, which the tests give.
MODIFIERS = [(1, "Alt"), (2, "Control"), (8, "Shift")]

# The profile's settings: a first start with nothing to show or fetch, and no way out.
PREFERENCES = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.page": 0,
    "browser.startup.homepage": "about:blank",
    "browser.newtabpage.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "extensions.update.enabled": False,
    "network.proxy.type": 1,
    "network.proxy.http": "127.0.0.1",
    "network.proxy.ssl": "127.0.0.1",
    "network.proxy.socks": "127.0.0.1",
    "network.proxy.no_proxies_on": "",
    "network.proxy.allow_hijacking_localhost": False,
}


class Browser(DrivenBrowser):
    """Headless Firefox; language (a language tag such as "hu") is the one its pages are told
    the user prefers; downloads go to that folder without a question; with storage=False the
    browser keeps nothing for any page (its setting that refuses every site's cookies, which
    refuses them their storage too)."""

    name = "firefox"

    def __init__(self, downloads=None, language=None, storage=True):
        super().__init__("karvonel-firefox-")
        binary = shutil.which("firefox-esr") or shutil.which("firefox")
        if not binary:
            raise RuntimeError("firefox is not installed")
        closed = free_port()
        preferences = dict(PREFERENCES, **{
            "network.proxy.http_port": closed, "network.proxy.ssl_port": closed,
            "network.proxy.socks_port": closed})
        if language:
            preferences["intl.accept_languages"] = language
        if not storage:
            preferences["network.cookie.cookieBehavior"] = 2
        with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as f:
            for name, value in preferences.items():
                f.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
        self.start([binary, "--headless", "--no-remote", "--profile", self.profile,
                    "--remote-debugging-port=%d" % self.port, "--width=1300", "--height=1100"])
        deadline = time.time() + 60
        while True:
            try:
                self.socket = websocket.create_connection(
                    "ws://127.0.0.1:%d/session" % self.port, timeout=120, suppress_origin=True)
                break
            except OSError:
                if time.time() > deadline or self.process.poll() is not None:
                    raise RuntimeError("firefox did not open its debugging port")
                time.sleep(0.2)
        self.next_id = 0
        # The downloads finished, by the path they were written to.
        self.finished = set()
        self.call("session.new", capabilities={})
        self.context = self.call("browsingContext.getTree")["contexts"][0]["context"]
        self.call("session.subscribe", events=["log.entryAdded", "browsingContext.downloadEnd"])
        if downloads:
            self.call("browser.setDownloadBehavior",
                      downloadBehavior={"type": "allowed", "destinationFolder": downloads})

    def take(self, message):
        """An event that came beside the answers."""
        method, params = message.get("method"), message.get("params", {})
        if method == "log.entryAdded" and params.get("type") == "console":
            level = {"warn": "warning"}.get(params.get("method"), params.get("method"))
            self.console.append((level, params.get("text", "")))
        elif method == "browsingContext.downloadEnd" and params.get("status") == "complete":
            self.finished.add(os.path.realpath(params.get("filepath")))

    ping = "session.status"

    def error_of(self, message):
        if message.get("type") != "error":
            return None
        return "%s: %s" % (message.get("error"), message.get("message"))

    def run(self, expression, own=False):
        result = self.call("script.evaluate", expression=expression,
                           target={"context": self.context}, awaitPromise=True,
                           resultOwnership="root" if own else "none")
        if result.get("type") == "exception":
            details = result.get("exceptionDetails", {})
            raise RuntimeError("%s: %s" % (expression, details.get("text", details)))
        return result["result"]

    def evaluate(self, expression):
        # The value as JSON gives it, as the DevTools protocol returns it by value.
        value = self.run("(async () => JSON.stringify(await (%s)))()" % expression)
        return json.loads(value["value"]) if value.get("type") == "string" else None

    def navigate(self, url):
        self.call("browsingContext.navigate", context=self.context, url=url, wait="complete")

    def reload(self):
        self.call("browsingContext.reload", context=self.context, wait="complete")

    def key(self, key, code="", text=None, key_code=0, modifiers=0):
        """One key press and release, with the modifiers held; the browser finds the physical
        key, the text and the key code from the key's value, as a US keyboard has them."""
        held = [SPECIAL_KEYS[name] for bit, name in MODIFIERS if modifiers & bit]
        value = SPECIAL_KEYS.get(key, key)
        actions = ([{"type": "keyDown", "value": m} for m in held]
                   + [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]
                   + [{"type": "keyUp", "value": m} for m in reversed(held)])
        self.call("input.performActions", context=self.context,
                  actions=[{"type": "key", "id": "keyboard", "actions": actions}])

    def set_files(self, selector, paths):
        """The files a user picks in the file input `selector`."""
        element = self.run("document.querySelector(%s)" % json.dumps(selector), own=True)
        self.call("input.setFiles", context=self.context,
                  element={"sharedId": element["sharedId"]}, files=paths)
