"""Headless Chromium driven over the DevTools protocol (python3-websocket): one browser, one
page, opened on a file with no network at all when unshare can take it away."""
import json
import os
import re
import shutil
import sys
import subprocess
import tempfile
import time

import websocket

FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--hide-scrollbars", "--remote-debugging-port=0"]


def chromium():
    """Chromium from a setting or on PATH, as a user's may be installed anywhere."""
    configured = os.environ.get("VANTREL_CHROMIUM")
    if configured:
        return configured
    return shutil.which("chromium") or shutil.which("chromium-browser")


def run_without_network(argv):
    """Runs this test again in a network namespace of its own, where only a loopback (for the
    DevTools socket) is up: the page cannot reach anything. Returns where that cannot be made
    (no unshare, or no user namespaces for a user); VANTREL_ISOLATED marks the second run."""
    if os.environ.get("VANTREL_ISOLATED") or shutil.which("unshare") is None:
        return
    unshare = ["unshare", "-n"] if os.geteuid() == 0 else ["unshare", "-rn"]
    if subprocess.run([*unshare, "true"], capture_output=True, check=False).returncode != 0:
        return
    os.environ["VANTREL_ISOLATED"] = "1"
    command = 'ip link set lo up && exec "$0" "$@"'
    os.execvp(unshare[0], [*unshare, "sh", "-c", command, sys.executable, *argv])


def isolated():
    return bool(os.environ.get("VANTREL_ISOLATED"))


class Page:
    """A browser with one page; `evaluate` runs an expression in it and gives back its value."""

    def __init__(self, browser, folder, width=1100, height=1400):
        flags = list(FLAGS) + [f"--user-data-dir={tempfile.mkdtemp(dir=folder)}",
                               f"--window-size={width},{height}"]
        # Chromium refuses to start as root with its sandbox; users are not root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")
        self.process = subprocess.Popen([browser, *flags, "about:blank"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        address = None
        deadline = time.monotonic() + 60
        while address is None and time.monotonic() < deadline:
            line = self.process.stderr.readline().decode(errors="replace")
            if not line and self.process.poll() is not None:
                raise RuntimeError("Chromium ended before it listened")
            found = re.search(r"DevTools listening on (ws://\S+)", line)
            address = found and found.group(1)
        if address is None:
            raise RuntimeError("Chromium did not say where it listens")
        self.socket = websocket.create_connection(address, timeout=120)
        self.next_id = 0
        self.events = []
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.set_width(width, height)

    def call(self, method, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if method.split(".")[0] not in ("Target", "Browser"):
            message["sessionId"] = self.session
        self.socket.send(json.dumps(message))
        while True:
            reply = json.loads(self.socket.recv())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            self.events.append(reply)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, seconds=30):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.01)
        raise AssertionError(f"never true: {expression}")

    def open(self, url):
        self.call("Page.navigate", url=url)

    def set_width(self, width, height, scale=1):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=scale, mobile=False)

    def key(self, text=None, key=None, code=None, virtual=None):
        """One real key press: a character (`text`) or a named key (Backspace, Tab, ...)."""
        common = {"key": key or text, "code": code or "", "windowsVirtualKeyCode": virtual or 0}
        if text is not None:
            self.call("Input.dispatchKeyEvent", type="keyDown", text=text, **common)
        else:
            self.call("Input.dispatchKeyEvent", type="rawKeyDown", **common)
        self.call("Input.dispatchKeyEvent", type="keyUp", **common)

    def type(self, text):
        for character in text:
            self.key(text=character)

    def backspace(self, times=1):
        for _ in range(times):
            self.key(key="Backspace", code="Backspace", virtual=8)

    def tab(self):
        self.key(key="Tab", code="Tab", virtual=9)

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
