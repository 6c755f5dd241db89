"""A small client of the Chrome DevTools protocol: headless Chromium, one page, commands and
the evaluation of expressions in it. Only the loopback interface is used."""

import base64
import json
import os
import shutil
import time

import websocket

from driving import DrivenBrowser, StaticServer, free_port, wait_for_http

# The server and the port come from here too, as the other tests' scripts take them.
__all__ = ["Browser", "StaticServer", "free_port", "wait_for_http"]


class Browser(DrivenBrowser):
    """Headless Chromium with a fresh profile, driven through its debugging port; language
    (a language tag such as "hu") is the one its pages are told the user prefers, else the
    browser's own; with storage=False the browser keeps nothing for any page (its setting that
    refuses every site's cookies, which refuses them their storage too)."""

    name = "chromium"

    def __init__(self, downloads=None, language=None, storage=True):
        super().__init__("karvonel-chromium-")
        if not storage:
            os.makedirs(os.path.join(self.profile, "Default"))
            with open(os.path.join(self.profile, "Default", "Preferences"), "w") as f:
                json.dump({"profile": {"default_content_setting_values": {"cookies": 2}}}, f)
        binary = shutil.which("chromium") or shutil.which("chromium-browser")
        if not binary:
            raise RuntimeError("chromium is not installed")
        args = [binary, "--headless", "--disable-gpu", "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--disable-default-apps", "--mute-audio",
                "--user-data-dir=" + self.profile,
                "--remote-debugging-address=127.0.0.1",
                "--remote-debugging-port=%d" % self.port,
                "--window-size=1300,1100", "about:blank"]
        if language:
            args.insert(1, "--lang=" + language)
        # Chromium's sandbox refuses to run as root.
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.start(args)
        base = "http://127.0.0.1:%d" % self.port
        deadline = time.time() + 30
        page = None
        while page is None:
            try:
                targets = json.loads(wait_for_http(base + "/json/list"))
                page = next((t for t in targets if t.get("type") == "page"), None)
            except OSError:
                pass
            if page is None:
                if time.time() > deadline:
                    raise RuntimeError("chromium did not open a page")
                time.sleep(0.1)
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60,
                                                  suppress_origin=True)
        self.next_id = 0
        self.call("Page.enable")
        self.call("Runtime.enable")
        if language:
            # Headless Chromium takes no language from --lang alone: navigator.languages and
            # the Accept-Language header come from this override, for every page opened after.
            self.call("Emulation.setUserAgentOverride",
                      userAgent=self.evaluate("navigator.userAgent"), acceptLanguage=language)
        # The downloads finished, by the path they were written to, and those begun, by the
        # browser's own name for them.
        self.finished = set()
        self.begun = {}
        self.downloads = downloads
        if downloads:
            self.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads,
                      eventsEnabled=True)

    def take(self, message):
        """An event that came beside the answers."""
        method, event = message.get("method"), message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            self.console.append((event["type"], " ".join(
                str(a.get("value", a.get("description", ""))) for a in event["args"])))
        elif method == "Browser.downloadWillBegin":
            self.begun[event["guid"]] = event["suggestedFilename"]
        elif method == "Browser.downloadProgress" and event.get("state") == "completed":
            name = self.begun.pop(event["guid"], None)
            if event.get("filePath"):
                self.finished.add(os.path.realpath(event["filePath"]))
            elif name and self.downloads:
                self.finished.add(os.path.realpath(os.path.join(self.downloads, name)))

    ping = "Browser.getVersion"

    def error_of(self, message):
        return message.get("error")

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def reload(self):
        self.call("Page.reload", ignoreCache=True)

    def key(self, key, code="", text=None, key_code=0, modifiers=0):
        """One key press and release as the keyboard gives them."""
        down = {"type": "keyDown", "key": key, "code": code, "modifiers": modifiers,
                "windowsVirtualKeyCode": key_code, "nativeVirtualKeyCode": key_code}
        if text is not None:
            down["text"] = text
            down["unmodifiedText"] = text
        self.call("Input.dispatchKeyEvent", **down)
        self.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                  modifiers=modifiers, windowsVirtualKeyCode=key_code,
                  nativeVirtualKeyCode=key_code)

    def mouse(self, kind, x, y, button="none", buttons=0):
        self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button,
                  buttons=buttons, clickCount=1 if kind != "mouseMoved" else 0)

    def set_files(self, selector, paths):
        """The files a user picks in the file input `selector`."""
        document = self.call("DOM.getDocument")
        node = self.call("DOM.querySelector", nodeId=document["root"]["nodeId"],
                         selector=selector)
        self.call("DOM.setFileInputFiles", nodeId=node["nodeId"], files=paths)

    def screenshot_png(self):
        return base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])
