"""The trainer as a screen reader meets it, over AT-SPI.

Run by run-atspi.sh with the program's process id. It reads the program's
tree, checks that every shown control has a name, opens the Euler series
from the home tab, checks that each shown surface has its regions as named
check boxes, then reaches a surface with Tab alone and toggles regions with
Space (sent with xdotool), reading the checked state back each time. Last it
prints one surface's regions before and after a check. Exit status 0 when
every check holds.
"""

import os
import subprocess
import sys
import time

import pyatspi

# Roles a pupil operates or reads; each needs a name when shown. Labels and
# table cells speak their own text, containers need none.
NAMED_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON,
    pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_TEXT,
    pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_CANVAS,
    pyatspi.ROLE_PROGRESS_BAR,
    pyatspi.ROLE_TABLE,
    pyatspi.ROLE_LIST,
    pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_PAGE_TAB,
    pyatspi.ROLE_MENU_ITEM,
}

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, flush=True)


def wait_for(what, condition, seconds=20.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            value = condition()
        except Exception:  # the tree changes while it is read
            value = None
        if value:
            return value
        time.sleep(0.1)
    raise SystemExit("FAIL: timed out waiting for " + what)


def children(node):
    result = []
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            result.append(child)
    return result


def has(node, state):
    return node.getState().contains(state)


def shown(node):
    """Every node on screen: a hidden node's subtree is not walked."""
    if not has(node, pyatspi.STATE_SHOWING):
        return
    yield node
    for child in children(node):
        yield from shown(child)


def path_of(node):
    parts = []
    while node is not None and node.getRole() != pyatspi.ROLE_APPLICATION:
        parts.append("%s '%s'" % (node.getRoleName(), node.name))
        node = node.parent
    return " / ".join(reversed(parts))


def find_application(pid):
    def lookup():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app.get_process_id() == pid:
                return app
        return None

    return wait_for("the program on the AT-SPI bus", lookup, 60.0)


def check_names(app, where):
    unnamed = [
        node
        for node in shown(app)
        if node.getRole() in NAMED_ROLES and not node.name.strip()
    ]
    for node in unnamed:
        fail("%s: a shown control without a name: %s" % (where, path_of(node)))
    print("%s: %d shown controls checked for names, %d unnamed"
          % (where, sum(1 for n in shown(app) if n.getRole() in NAMED_ROLES), len(unnamed)),
          flush=True)


def surfaces(app):
    return [n for n in shown(app) if n.getRole() == pyatspi.ROLE_CANVAS]


def describe(region):
    states = []
    for state, word in ((pyatspi.STATE_CHECKED, "checked"), (pyatspi.STATE_FOCUSED, "focused")):
        if has(region, state):
            states.append(word)
    text = "%s [%s]" % (region.name, ", ".join(states))
    if region.description:
        text += " — " + region.description
    return text


def dump(surface, title):
    print("%s: %s '%s'" % (title, surface.getRoleName(), surface.name))
    for index, region in enumerate(children(surface)):
        print("  %d. %s" % (index, describe(region)))
    sys.stdout.flush()


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click"):
            action.doAction(i)
            return
    action.doAction(0)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, timeout=30)


def screenshot(name):
    """The whole display as a PNG, when TRAINER_ATSPI_SCREENSHOTS names a folder."""
    folder = os.environ.get("TRAINER_ATSPI_SCREENSHOTS")
    if folder:
        subprocess.run(["import", "-window", "root", os.path.join(folder, name + ".png")],
                       check=False, timeout=60)


def focused_region(surface):
    for index, region in enumerate(children(surface)):
        if has(region, pyatspi.STATE_FOCUSED):
            return index
    return None


def main():
    pid = int(sys.argv[1])
    app = find_application(pid)
    wait_for("the main window", lambda: any(
        n.getRole() == pyatspi.ROLE_FRAME for n in shown(app)))
    print("The program's tree is readable: %s" % app.name, flush=True)
    check_names(app, "home tab")

    # The Euler series from the home tab's button, as a pupil would open it.
    buttons = [n for n in shown(app)
               if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "Круги Эйлера, 10-11 класс"]
    if not buttons:
        raise SystemExit("FAIL: no shown button 'Круги Эйлера, 10-11 класс' on the home tab")
    press(buttons[0])
    diagrams = wait_for("a shown surface with regions", lambda: [
        s for s in surfaces(app) if s.childCount > 0])
    check_names(app, "Euler tab")
    for surface in surfaces(app):
        regions = children(surface)
        if len(regions) not in (4, 8, 16):
            fail("surface '%s' has %d regions" % (surface.name, len(regions)))
        for region in regions:
            if region.getRole() != pyatspi.ROLE_CHECK_BOX or not region.name.strip():
                fail("surface '%s': region %s" % (surface.name, describe(region)))
        print("surface '%s': %d regions: %s" % (
            surface.name, len(regions), "; ".join(r.name for r in regions)), flush=True)

    # A task of the series, so that its check has something to judge.
    surface = diagrams[0]
    tasks = [n for n in shown(app)
             if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "ЗАДАНИЕ"]
    if tasks:
        press(tasks[0])
        # The press comes over the bus and the keys below over X, in no set
        # order: a task posed after the first Space would clear what it coloured.
        wait_for("the task to be posed", lambda: not has(tasks[0], pyatspi.STATE_ENABLED))

    # Keyboard alone: Tab until the surface has the focus, then Space.
    windows = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                             capture_output=True, text=True, timeout=30).stdout.split()
    if not windows:
        raise SystemExit("FAIL: no window of the program on the display")
    xdotool("windowfocus", "--sync", windows[-1])
    for presses in range(1, 101):
        xdotool("key", "Tab")
        try:
            reached = wait_for("the focus to settle",
                               lambda: has(surface, pyatspi.STATE_FOCUSED) or "no", 2.0)
        except SystemExit:
            reached = "no"
        if reached is True:
            break
    else:
        raise SystemExit("FAIL: 100 presses of Tab never reached surface '%s'" % surface.name)
    print("Tab reached surface '%s' after %d presses" % (surface.name, presses), flush=True)
    current = wait_for("a focused region", lambda: focused_region(surface) is not None
                       and focused_region(surface) + 1)
    current -= 1
    dump(surface, "Before the keys")

    for step in range(2):
        region = children(surface)[current]
        was = has(region, pyatspi.STATE_CHECKED)
        xdotool("key", "space")
        try:
            wait_for("region %d to change" % current,
                     lambda: has(children(surface)[current], pyatspi.STATE_CHECKED) != was, 5.0)
            print("Space toggled region %d '%s': checked %s -> %s" % (
                current, region.name, was, not was), flush=True)
        except SystemExit:
            fail("Space left region %d '%s' as it was" % (current, region.name))
        if step == 0:
            xdotool("key", "Right")
            expected = (current + 1) % surface.childCount
            try:
                wait_for("the focus to move right", lambda: focused_region(surface) == expected,
                         5.0)
                current = expected
            except SystemExit:
                fail("Right did not move to region %d" % expected)
    dump(surface, "After Space, Right, Space")
    screenshot("focus-marker")

    # One check, read as the screen reader reads it.
    checks = [n for n in shown(app)
              if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "ПРОВЕРИТЬ"
              and has(n, pyatspi.STATE_SENSITIVE)]
    if checks:
        press(checks[0])
        wait_for("the check to finish", lambda: not has(checks[0], pyatspi.STATE_SENSITIVE), 5.0)
        dump(surface, "After the check")
        screenshot("after-check")

    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    print("All AT-SPI checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
