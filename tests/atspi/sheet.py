#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Uses the answer sheet the way a screen reader user does, through AT-SPI only.

Started inside a session bus of its own (run.sh). Starts an X server, the accessibility bus and
its registry, and the program on a folder of its own holding one answer file; then reads the
program's accessible tree, presses its buttons and choice cells by their actions, types keys
through the registry (XTest), and checks what the tree says and what the file holds.
Every wait has a limit; on any way out, everything started here is stopped.
"""

import ctypes
import os
import select
import shutil
import signal
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

# The bindings mark the action's name as deprecated in favour of a method they do not expose.
warnings.filterwarnings("ignore", message=".*get_action_name is deprecated", category=DeprecationWarning)

LIMIT = 50  # seconds for the whole run
START = time.monotonic()
FILE_NAME = "練習テスト.KVZ"
# A classic-split file (no Format key): questions 1 and 2 answered A and B, 2 flagged, key A and C.
TEMPLATE = b"[SETTING]\r\n" + b"".join(
    b"%s%d=\r\n" % (prefix, page) for page in range(1, 8) for prefix in (b"Answer", b"Correct", b"Check")
)
START_VALUES = {b"Answer1": b"12", b"Check1": b"01", b"Correct1": b"13"}

children = []


class Failure(Exception):
    pass


def log(text):
    print("[%5.1f s] %s" % (time.monotonic() - START, text), flush=True)


def check(condition, text):
    if not condition:
        raise Failure(text)


def check_equal(actual, expected, what):
    check(actual == expected, "%s: expected %r, got %r" % (what, expected, actual))


def remaining():
    return LIMIT - (time.monotonic() - START)


def wait_for(what, probe, timeout=10.0):
    """Polls probe until it returns something true; fails naming what was awaited."""
    end = time.monotonic() + min(timeout, max(remaining(), 0.1))
    last_error = None
    while True:
        pump_events()
        try:
            value = probe()
            if value:
                return value
        except Failure:
            raise
        except Exception as error:  # the tree changes under us while a window opens or closes
            last_error = error
        if time.monotonic() > end:
            raise Failure("timed out waiting for %s%s" % (what, " (%s)" % last_error if last_error else ""))
        time.sleep(0.05)


def pump_events():
    # Applications joining the bus and their events reach the library through the main loop.
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def die_with_parent():
    # A child started here goes when this script goes, even when it is killed outright; told
    # by SIGTERM, so that the bus launcher takes its bus with it.
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def start(name, command, env, **options):
    process = subprocess.Popen(command, env=env, start_new_session=True, preexec_fn=die_with_parent, **options)
    children.append((name, process))
    return process


def stop_children():
    # Each child leads a process group of its own, which holds what it started in turn.
    for name, process in reversed(children):
        if process.poll() is None:
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
    for name, process in reversed(children):
        try:
            process.wait(timeout=3)
        except subprocess.TimeoutExpired:
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            process.wait(timeout=3)


def start_x_server(env):
    read_end, write_end = os.pipe()
    command = ["/usr/bin/Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-dpi", "96",
               "-nolisten", "tcp"]
    start("Xvfb", command, env, pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    # It writes the display's number and a newline, possibly in two writes, once it listens.
    reply = b""
    end = time.monotonic() + 10
    while not reply.endswith(b"\n"):
        ready, _, _ = select.select([read_end], [], [], max(end - time.monotonic(), 0))
        check(ready, "the X server (Xvfb) did not start within 10 s")
        chunk = os.read(read_end, 32)
        check(chunk, "the X server (Xvfb) ended at start")
        reply += chunk
    os.close(read_end)
    number = reply.decode().strip()
    check(number.isdigit(), "the X server (Xvfb) did not report a display")
    return ":" + number


def write_answer_file(folder):
    content = TEMPLATE
    for key, value in START_VALUES.items():
        content = content.replace(key + b"=\r\n", key + b"=" + value + b"\r\n")
    with open(os.path.join(folder, FILE_NAME), "wb") as f:
        f.write(content)
    return content


def stored_value(content, key):
    for line in content.split(b"\r\n"):
        if line.startswith(key + b"="):
            return line[len(key) + 1:]
    return None


# --- the accessible tree -------------------------------------------------------------------

def start_atspi():
    # Only once the buses are up: the library finds the accessibility bus when it starts.
    Atspi.init()
    # A reply never takes long here; a call that does is a fault, not a reason to hang.
    Atspi.set_timeout(5000, 10000)


def fresh(node):
    # No event loop runs here, so cached names and states are never updated: read them anew.
    node.clear_cache()
    return node


def name_of(node):
    return fresh(node).get_name()


def states_of(node):
    return fresh(node).get_state_set()


def has_state(node, state):
    return states_of(node).contains(state)


def children_of(node):
    fresh(node)
    return [child for child in (node.get_child_at_index(i) for i in range(node.get_child_count())) if child]


class Tree:
    """One walk of a window's accessible tree: its nodes with their roles and names as read then."""

    def __init__(self, root):
        self.nodes = []
        pending = [root]
        while pending and len(self.nodes) < 2000:
            node = pending.pop(0)
            self.nodes.append((node, node.get_role(), name_of(node)))
            pending.extend(children_of(node))

    def all(self, role=None, name=None, prefix=None):
        return [node for node, node_role, node_name in self.nodes
                if (role is None or node_role == role) and (name is None or node_name == name)
                and (prefix is None or node_name.startswith(prefix))]

    def one(self, what, role=None, name=None, prefix=None):
        found = self.all(role, name, prefix)
        check(len(found) == 1, "%s: %d in the accessible tree, expected one" % (what, len(found)))
        return found[0]


def action_names(node):
    fresh(node)
    return [Atspi.Action.get_action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))]


def action_index(node, name):
    names = action_names(node)
    check(name in names, "%r offers no action %r (it has %r)" % (name_of(node), name, names))
    return names.index(name)


def press(node, action="Press"):
    done = Atspi.Action.do_action(node, action_index(node, action))
    check(done, "the %r action of %r failed" % (action, name_of(node)))


def connect_to(address):
    flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
    return Gio.DBusConnection.new_for_address_sync(address, flags, None, None)


def press_without_waiting(node, action="Press"):
    """Presses a button whose click runs a modal window's loop. Qt 6.4 replies before it clicks, but
    a bridge that replies after the click would answer only when that window closes; so the
    press is sent without waiting for any reply."""
    index = action_index(node, action)
    bus = connect_to(os.environ["AT_SPI_BUS_ADDRESS"])
    message = Gio.DBusMessage.new_method_call(node.app.bus_name, node.path, "org.a11y.atspi.Action", "DoAction")
    message.set_body(GLib.Variant("(i)", (index,)))
    message.set_flags(Gio.DBusMessageFlags.NO_REPLY_EXPECTED)
    bus.send_message(message, Gio.DBusSendMessageFlags.NONE)
    bus.flush_sync(None)
    bus.close_sync(None)


KEYSYMS = {"Up": 0xFF52, "d": 0x64, "f": 0x66}


def type_key(key):
    sent = Atspi.generate_keyboard_event(KEYSYMS[key], None, Atspi.KeySynthType.SYM)
    check(sent, "the registry refused key %s" % key)


def focused_name(candidates):
    for node in candidates:
        if has_state(node, Atspi.StateType.FOCUSED):
            return name_of(node)
    return None


def wait_focus(candidates, expected, after):
    seen = []

    def reads_expected():
        seen.append(focused_name(candidates))
        return seen[-1] == expected

    try:
        wait_for("the focus to read %r after %s" % (expected, after), reads_expected, 5)
    except Failure as failure:
        raise Failure("%s; it reads %r" % (failure, seen[-1] if seen else None))


# --- the run -----------------------------------------------------------------------------------


def main(program, work):
    home = os.path.join(work, "home")
    runtime = os.path.join(work, "runtime")
    folder = os.path.join(work, "program")
    for path in (home, runtime, folder):
        os.makedirs(path, mode=0o700)
    # Started from a folder of its own, the program keeps its answer files there (portable use).
    copy = os.path.join(folder, "kvizo-practice")
    try:
        os.link(program, copy)
    except OSError:
        shutil.copy2(program, copy)
    written = write_answer_file(folder)

    env = dict(os.environ)
    for variable in ("QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS",
                     "SESSION_MANAGER", "XDG_DATA_HOME", "XDG_CONFIG_HOME"):
        env.pop(variable, None)
    env.update(HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local/share"), XDG_CACHE_HOME=os.path.join(home, ".cache"))
    check("DBUS_SESSION_BUS_ADDRESS" in env, "no session bus (run this through run.sh)")
    env["DISPLAY"] = start_x_server(env)
    log("X server on %s" % env["DISPLAY"])
    quiet = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    start("at-spi-bus-launcher", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately", "--a11y=1"], env, **quiet)
    # Asked without auto-start, so that nothing starts a second launcher or registry meanwhile.
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def bus_address():
        reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                  GLib.VariantType.new("(s)"), Gio.DBusCallFlags.NO_AUTO_START, 2000, None)
        return reply.unpack()[0]

    env["AT_SPI_BUS_ADDRESS"] = wait_for("the accessibility bus (at-spi-bus-launcher)", bus_address, 10)
    accessibility_bus = connect_to(env["AT_SPI_BUS_ADDRESS"])
    start("at-spi2-registryd", ["/usr/libexec/at-spi2-registryd"], env, **quiet)

    def registry_up():
        reply = accessibility_bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                            "NameHasOwner", GLib.Variant("(s)", ("org.a11y.atspi.Registry",)),
                                            GLib.VariantType.new("(b)"), Gio.DBusCallFlags.NONE, 2000, None)
        return reply.unpack()[0]

    wait_for("the AT-SPI registry (at-spi2-registryd)", registry_up, 10)
    os.environ.update(env)
    start_atspi()
    desktop = Atspi.get_desktop(0)
    log("accessibility bus up")

    app_env = dict(env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                   QT_ENABLE_HIGHDPI_SCALING="0")
    # In a sanitized build: the X platform's keymap library copies names with strndup() from
    # buffers that end without a NUL, as strndup() allows; only the strict string check objects.
    if "ASAN_OPTIONS" in app_env:
        app_env["ASAN_OPTIONS"] = app_env["ASAN_OPTIONS"].replace("strict_string_checks=1", "strict_string_checks=0")
    # Qt's bridge given the bus's address this way connects without ever registering with the
    # registry; it finds the bus itself, as a desktop session's programs do.
    del app_env["AT_SPI_BUS_ADDRESS"]
    program_log = open(os.path.join(work, "program.log"), "wb")
    app_process = start("kvizo-practice", [copy], app_env, cwd=folder, stdout=program_log, stderr=subprocess.STDOUT)

    def the_app():
        check(app_process.poll() is None, "the program ended at start (exit %s)" % app_process.returncode)
        for app in children_of(fresh(desktop)):
            if app.get_process_id() == app_process.pid:
                return app
        return None

    app = wait_for("the program on the accessibility bus", the_app, 15)
    log("program on the bus as %r (%s %s)" % (name_of(app), app.get_toolkit_name(), app.get_toolkit_version()))

    # The main window: the file list is a named table with real column headings, its one file selected.
    main = wait_for("the main window", lambda: [w for w in children_of(app) if w.get_role() == Atspi.Role.FRAME])[0]

    def main_with_list():
        tree = Tree(main)
        return tree if tree.all(Atspi.Role.TABLE) else None

    window = wait_for("the main window's file list", main_with_list)
    grid = window.one("the file list", Atspi.Role.TABLE, "登録ファイル一覧")
    check_equal(grid.get_column_description(1), "ファイル（タイトル）名", "the file list's second column heading")
    header = grid.get_column_header(1)
    check(header and name_of(header) == "ファイル（タイトル）名",
          "the file list's second column has no header object named by its heading")
    # The fixed heading row is the grid's row 0; the files follow it.
    cell = grid.get_accessible_at(1, 1)
    check(cell and name_of(cell) == FILE_NAME, "the file list's first file row does not name %s" % FILE_NAME)
    check(grid.is_row_selected(1), "the file's row is not selected")
    window.one("the label naming the selected file", Atspi.Role.LABEL, FILE_NAME)
    # "Listening" under the answer heading comes first in the window, the scoring one second.
    listening = window.all(Atspi.Role.PUSH_BUTTON, "Listening")
    check_equal(len(listening), 2, "buttons named Listening")
    log("main window: file list named, headed and holding the file")

    def sheet_titled(title):
        return [w for w in children_of(app) if w.get_role() == Atspi.Role.DIALOG and name_of(w) == title]

    press_without_waiting(listening[0])
    sheet = Tree(wait_for("the answer sheet to open", lambda: sheet_titled("回答画面"), 10)[0])
    log("answer sheet open")

    # Where the focus can be: a question or a button.
    questions = sheet.all(Atspi.Role.LIST_ITEM)
    check_equal(len(questions), 40, "question rows on the sheet")
    focusable = questions + sheet.all(Atspi.Role.PUSH_BUTTON)
    # At opening the focus is on "End"; the cursor is on question 3, the first without a response.
    wait_focus(focusable, "End", "opening")
    question = {n: sheet.one("question %d" % n, Atspi.Role.LIST_ITEM, prefix="問%d " % n) for n in (1, 2, 3)}
    check_equal(name_of(question[1]), "問1 回答 A", "question 1")
    check_equal(name_of(question[2]), "問2 回答 B ？", "question 2")
    check_equal(name_of(question[3]), "問3 回答 なし", "question 3")
    check_equal(len(sheet.all(Atspi.Role.LIST_ITEM, name="")), 30, "question rows left empty past the page's 10")
    check_equal(action_names(question[2]), ["Press", "SetFocus"], "the actions of a question while answering")

    cells = {letter: sheet.one("cell 問3 " + letter, name="問3 " + letter) for letter in "ABCD"}
    for letter, cell in cells.items():
        check_equal(cell.get_role(), Atspi.Role.RADIO_BUTTON, "the role of cell 問3 " + letter)
        check(not has_state(cell, Atspi.StateType.CHECKED), "cell 問3 %s is checked before any answer" % letter)
    check_equal(action_names(cells["C"]), ["Press"], "the actions of a choice cell")
    check(has_state(sheet.one("cell 問1 A", name="問1 A"), Atspi.StateType.CHECKED),
          "cell 問1 A (the file's response) is not checked")
    check(not has_state(sheet.one("cell 問1 B", name="問1 B"), Atspi.StateType.CHECKED), "cell 問1 B is checked")

    # Pressing a cell answers its question as a click does.
    press(cells["C"])
    wait_for("cell 問3 C to be checked after its press", lambda: has_state(cells["C"], Atspi.StateType.CHECKED), 5)
    check_equal(name_of(question[3]), "問3 回答 C", "question 3 after pressing 問3 C")
    log("a cell pressed through its action")

    # Keys typed on the X server: the question under the cursor becomes the focus, and its name
    # follows each key.
    type_key("Up")
    wait_focus(focusable, "問3 回答 C", "Up")
    type_key("d")
    wait_focus(focusable, "問4 回答 なし", "D (the cursor moves on)")
    check(has_state(cells["D"], Atspi.StateType.CHECKED), "cell 問3 D is not checked after the D key")
    check(not has_state(cells["C"], Atspi.StateType.CHECKED), "cell 問3 C is still checked after the D key")
    type_key("Up")
    wait_focus(focusable, "問3 回答 D", "Up")
    type_key("f")
    wait_focus(focusable, "問3 回答 D ？", "F (the flag)")
    log("keys read back through the focus")

    # "End" saves the page and closes the sheet.
    press_without_waiting(sheet.one("the End button", Atspi.Role.PUSH_BUTTON, "End"))
    wait_for("the answer sheet to close", lambda: not sheet_titled("回答画面"), 10)
    with open(os.path.join(folder, FILE_NAME), "rb") as f:
        saved = f.read()
    check(saved != written, "the answer file was not saved")
    check_equal(stored_value(saved, b"Answer1"), b"1240000000", "Answer1 in the saved file")
    check_equal(stored_value(saved, b"Check1"), b"0110000000", "Check1 in the saved file")
    check_equal(stored_value(saved, b"Correct1"), b"13", "Correct1 in the saved file")
    log("the file holds the answers")

    # Scoring: a question's name carries the key and the grade, the key is the checked cell.
    press_without_waiting(listening[1])
    sheet = Tree(wait_for("the scoring sheet to open", lambda: sheet_titled("採点画面"), 10)[0])
    for number, expected in ((1, "問1 回答 A 正解 A ○"), (2, "問2 回答 B 正解 C ×")):
        found = sheet.one("question %d" % number, Atspi.Role.LIST_ITEM, prefix="問%d " % number)
        check_equal(name_of(found), expected, "question %d on the scoring sheet" % number)
    check_equal(action_names(sheet.one("question 2", Atspi.Role.LIST_ITEM, prefix="問2 ")), ["SetFocus"],
                "the actions of a question while scoring")
    check(has_state(sheet.one("cell 問2 C", name="問2 C"), Atspi.StateType.CHECKED),
          "cell 問2 C (the key) is not checked while scoring")
    check(not has_state(sheet.one("cell 問2 B", name="問2 B"), Atspi.StateType.CHECKED),
          "cell 問2 B (the response) is checked while scoring")
    press_without_waiting(sheet.one("the End button", Atspi.Role.PUSH_BUTTON, "End"))
    wait_for("the scoring sheet to close", lambda: not sheet_titled("採点画面"), 10)
    log("scoring sheet read")

    # The program ends from its own button.
    press_without_waiting(window.one("the button 終　了", Atspi.Role.PUSH_BUTTON, "終　了"))
    wait_for("the program to end", lambda: app_process.poll() is not None, 10)
    check_equal(app_process.returncode, 0, "the program's exit code")
    log("program ended")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: sheet.py PATH/TO/kvizo-practice WORK_FOLDER")
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("FAIL: stopped from outside (SIGTERM)"))
    status = 0
    try:
        main(os.path.abspath(sys.argv[1]), sys.argv[2])
        log("PASS")
    except Failure as failure:
        print("FAIL: %s" % failure, file=sys.stderr, flush=True)
        status = 1
    except Exception as error:
        print("FAIL: %s: %s" % (type(error).__name__, error), file=sys.stderr, flush=True)
        status = 1
    finally:
        stop_children()
    if status:
        program_log = os.path.join(sys.argv[2], "program.log")
        if os.path.exists(program_log):
            with open(program_log, "rb") as f:
                tail = f.read()[-2000:].decode(errors="replace")
            if tail.strip():
                print("--- program output ---\n" + tail, file=sys.stderr)
    sys.exit(status)
