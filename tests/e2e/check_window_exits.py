#!/usr/bin/env python3
"""Ends a windowed game on a virtual display the two ways a desktop does, each while a large character
list is being saved:

- the window's close button (the window manager's delete request): the save finishes, the preferences
  are written and the game ends;
- the display server going away: the save finishes, the preferences are written and the game ends
  with status 1 instead of being torn down by the X library.

Either way the list on disk must read whole with the new character and no temporary file may be left.

  check_window_exits.py DRESSUP DRESSUP_SAVES WORK_DIR
"""
import ctypes
import ctypes.util
import glob
import os
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_exit_paths import big_list, check_list, fail  # noqa: E402

TITLE = b"Dress Up Studio"
CHARACTERS = 1500


class Display:
    """The few calls of the X library needed to find the game's window and ask it to close."""

    def __init__(self, name):
        path = ctypes.util.find_library("X11")
        if not path:
            fail("no X library to talk to the virtual display")
        x = ctypes.CDLL(path)
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                 ctypes.POINTER(ctypes.c_uint)]
        x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        # The library's own handler ends the process on an error, past every clean-up: note it instead.
        handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
        self.errors = []
        self.handler = handler_type(lambda _display, _event: self.errors.append(1) or 0)
        x.XSetErrorHandler.argtypes = [handler_type]
        x.XSetErrorHandler(self.handler)
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x = x
        self.display = x.XOpenDisplay(name.encode())
        if not self.display:
            fail("cannot open the virtual display " + name)

    def find(self, title):
        def walk(window):
            name = ctypes.c_char_p()
            if self.x.XFetchName(self.display, window, ctypes.byref(name)) and name.value:
                found = name.value == title
                self.x.XFree(name)
                if found:
                    return window
            root, parent = ctypes.c_ulong(), ctypes.c_ulong()
            children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
            if not self.x.XQueryTree(self.display, window, ctypes.byref(root), ctypes.byref(parent),
                                     ctypes.byref(children), ctypes.byref(count)):
                return None
            try:
                for i in range(count.value):
                    hit = walk(children[i])
                    if hit:
                        return hit
            finally:
                if children:
                    self.x.XFree(children)
            return None

        return walk(self.x.XDefaultRootWindow(self.display))

    def ask_to_close(self, window):
        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                        ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                        ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                        ("data", ctypes.c_long * 5)]

        class Event(ctypes.Union):  # the library's event is 24 longs whatever its kind
            _fields_ = [("message", ClientMessage), ("pad", ctypes.c_long * 24)]

        event = Event()
        event.message.type = 33  # ClientMessage
        event.message.window = window
        event.message.message_type = self.x.XInternAtom(self.display, b"WM_PROTOCOLS", 0)
        event.message.format = 32
        event.message.data[0] = self.x.XInternAtom(self.display, b"WM_DELETE_WINDOW", 0)
        event.message.data[1] = 0  # CurrentTime
        if not self.x.XSendEvent(self.display, window, 0, 0, ctypes.byref(event)):
            fail("the delete request could not be sent")
        self.x.XSync(self.display, 0)
        if self.errors:
            fail("the delete request went to a window that is gone")

    def close(self):
        self.x.XCloseDisplay(self.display)


def ends_with_us():
    """In a child: it is ended when this script ends, however the script ends (a timeout kills it)."""
    ctypes.CDLL(None).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def start_display(work):
    """A virtual display of our own; returns (process, name)."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten",
                               "tcp"], pass_fds=(write,), stdout=subprocess.DEVNULL,
                              stderr=open(os.path.join(work, "xvfb.log"), "w"), preexec_fn=ends_with_us)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            server.kill()
            fail("the virtual display did not start (see xvfb.log)")
        number += chunk
    os.close(read)
    return server, ":" + number.decode().strip()


def start_game(game, work, display):
    data = os.path.join(work, "data")
    os.makedirs(data)
    big_list(os.path.join(data, "characters.xml"), CHARACTERS, 400)  # about 30 MB: a save takes a while
    script = os.path.join(work, "save.play")
    with open(script, "w") as out:
        out.write("until-object Hair 60\nwait 1\ntap Save\nwait 60\n")
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    log = open(os.path.join(work, "run.log"), "w")
    run = subprocess.Popen([game, "--window", "540x960", "--scene", "Features", "--data-dir", data, "--script",
                            script], stdout=log, stderr=subprocess.STDOUT, env=env, preexec_fn=ends_with_us)
    return run, data


def wait_for_save(run, data):
    deadline = time.time() + 120
    while time.time() < deadline and run.poll() is None:
        if glob.glob(os.path.join(data, "characters.xml.tmp-*")):
            return
        time.sleep(0.0005)
    run.kill()
    fail("the save was never seen under way")


def wait_for_end(run, what):
    try:
        return run.wait(timeout=120)
    except subprocess.TimeoutExpired:
        run.kill()
        fail("the game did not end after " + what)


def log_of(work):
    with open(os.path.join(work, "run.log"), errors="replace") as f:
        return f.read()


def close_button_mid_save(game, saves_tool, work):
    server, name = start_display(work)
    try:
        display = Display(name)
        run, data = start_game(game, work, name)
        wait_for_save(run, data)
        # Looked up only now: the renderer may make the window again while the game starts.
        window = display.find(TITLE)
        if window is None:
            run.kill()
            fail("the game's window is not there")
        display.ask_to_close(window)
        wait_for_end(run, "its window was closed")
        display.close()
    finally:
        server.kill()
        server.wait()
    log = log_of(work)
    if "the game quit" not in log:
        fail("the run did not end by the window closing:\n" + log[-2000:])
    check_list(saves_tool, data, CHARACTERS + 1)
    print("window closed mid-save: ended cleanly, the list holds %d characters" % (CHARACTERS + 1))


def display_lost_mid_save(game, saves_tool, work):
    server, name = start_display(work)
    try:
        run, data = start_game(game, work, name)
        wait_for_save(run, data)
    finally:
        server.kill()
        server.wait()
    code = wait_for_end(run, "the display went away")
    log = log_of(work)
    if code != 1 or "display server went away" not in log:
        fail("expected the display watch to end the game with status 1, got %d:\n%s" % (code, log[-2000:]))
    if "double free" in log or "corruption" in log:
        fail("the game was torn down uncleanly:\n" + log[-2000:])
    check_list(saves_tool, data, CHARACTERS + 1)
    print("display lost mid-save: ended with status 1, the list holds %d characters" % (CHARACTERS + 1))


def main():
    game, saves_tool, work = sys.argv[1:4]
    if not shutil.which("Xvfb"):
        fail("Xvfb is needed (scripts/setup installs it)")
    shutil.rmtree(work, ignore_errors=True)
    for name, test in (("close", close_button_mid_save), ("lost", display_lost_mid_save)):
        os.makedirs(os.path.join(work, name))
        test(game, saves_tool, os.path.join(work, name))


main()
