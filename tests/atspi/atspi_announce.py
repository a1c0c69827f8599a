"""What a screen reader hears of the trainer, over AT-SPI.

Run by run-atspi.sh with two file names: it registers its listener, creates
the second file, and waits for the program's process id in the first. A
screen reader speaks an object of the notification role when its state
"showing" turns on; every such event is logged as heard. The pupil's path
goes by keyboard alone (keys sent with xdotool): F10 and the arrows to each
exercise, Tab and Enter to its buttons. Exit status 0 when every new task and
verdict due was heard: a new task and a check in every exercise.
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from atspi_client import children, find_application, has, shown, xdotool

heard = []


def on_showing(event):
    if not event.detail1:
        return
    try:
        role = event.source.getRole()
        name = event.source.name
    except Exception:  # gone already
        return
    if role == pyatspi.ROLE_NOTIFICATION:
        heard.append(name)
        print("heard: notification '%s'" % name, flush=True)


def pump_until(what, condition, seconds=20.0):
    """Waits for the condition while the listener's events are delivered."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        try:
            value = condition()
        except Exception:  # the tree changes while it is read
            value = None
        if value:
            return value
        time.sleep(0.05)
    raise SystemExit("FAIL: timed out waiting for " + what)


def hear(what, predicate, since):
    return pump_until("to hear " + what,
                      lambda: next((h for h in heard[since:] if predicate(h)), None))


def focused(app):
    found = None
    for node in shown(app):
        if has(node, pyatspi.STATE_FOCUSED):
            found = node
    return found


def describe(node):
    return "-" if node is None else "%s '%s'" % (node.getRoleName(), node.name)


def key(*names):
    xdotool("key", "--delay", "120", *names)


def tab_to(app, roles, name, limit=100):
    """Presses Tab until the control has the focus, as a pupil would."""
    visited = []
    for _ in range(limit):
        node = focused(app)
        visited.append(describe(node))
        # A list is focused on its current item.
        for candidate in (node, node and node.parent):
            if candidate is not None and candidate.getRole() in roles and candidate.name == name:
                return candidate
        before = describe(node)
        key("Tab")
        try:
            pump_until("the focus to move", lambda: describe(focused(app)) != before, 3.0)
        except SystemExit:
            pass
    raise SystemExit("FAIL: %d presses of Tab never reached '%s'; the focus went %s"
                     % (limit, name, ", ".join(visited[:12])))


def shown_tab(app):
    for node in shown(app):
        if node.getRole() == pyatspi.ROLE_PAGE_TAB_LIST:
            return [tab.name for tab in children(node)]
    return None


def choose(app, keys, item, tab):
    """F10, the keys, Enter on the menu item; waits for the tab it shows."""
    key("F10")
    pump_until("a menu to open", lambda: any(
        n.getRole() == pyatspi.ROLE_MENU_ITEM for n in shown(app)))
    if keys:
        key(*keys)

    def chosen():
        return any(n.getRole() == pyatspi.ROLE_MENU_ITEM and n.name == item
                   and (has(n, pyatspi.STATE_FOCUSED) or has(n, pyatspi.STATE_SELECTED))
                   for n in shown(app))

    pump_until("menu item '%s'" % item, chosen)
    key("Return")
    pump_until("tab '%s'" % tab, lambda: shown_tab(app) == [tab])
    print("F10 %s Enter: the tab '%s' alone is shown" % (" ".join(keys), tab), flush=True)


def press_by_keyboard(app, name):
    tab_to(app, [pyatspi.ROLE_PUSH_BUTTON], name)
    key("Return")


def is_task(text):
    return text.startswith("Задание: ")


def statement_round(app, tick):
    since = len(heard)
    press_by_keyboard(app, "ЗАДАНИЕ")
    task = hear("the new statement", is_task, since)
    if tick:
        tab_to(app, [pyatspi.ROLE_CHECK_BOX], "ложь")
        key("space")
        pump_until("the answer 'истина'", lambda: any(
            n.getRole() == pyatspi.ROLE_CHECK_BOX and n.name == "истина" for n in shown(app)))
    since = len(heard)
    press_by_keyboard(app, "ПРОВЕРИТЬ")
    verdict = hear("the statement's verdict", is_verdict, since)
    # Answered "истина" or "ложь": the verdict and the truth it names agree.
    truth = "истинно" if tick else "ложно"
    right = verdict.startswith("Верно")
    if (truth in verdict) != right or " Уровень " not in verdict:
        raise SystemExit("FAIL: verdict '%s' for the answer '%s' to '%s'"
                         % (verdict, "истина" if tick else "ложь", task))


def is_verdict(text):
    return text.startswith("Верно") or text.startswith("Неверно")


def check_round(app, what, check, wrong, right=None):
    """Presses the check button; the verdict heard names what it must: the
    parts of wrong, or of right where a blank answer can be right."""
    since = len(heard)
    press_by_keyboard(app, check)
    verdict = hear(what, is_verdict, since)
    expected = right if right is not None and verdict.startswith("Верно") else wrong
    missing = [part for part in expected if part not in verdict]
    if missing:
        raise SystemExit("FAIL: %s '%s' says nothing of %s" % (what, verdict, missing))


def focus_window(pid):
    """The keyboard to the main window, as a window manager gives it back."""
    windows = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                             capture_output=True, text=True, timeout=30).stdout.split()
    if not windows:
        raise SystemExit("FAIL: no window of the program on the display")
    xdotool("windowfocus", "--sync", windows[-1])


def main():
    pid_file, ready_file = sys.argv[1], sys.argv[2]
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    open(ready_file, "w").close()
    pid = int(pump_until("the program's process id",
                         lambda: os.path.exists(pid_file) and open(pid_file).read().strip(),
                         60.0))
    app = find_application(pid)
    pump_until("the main window", lambda: any(
        n.getRole() == pyatspi.ROLE_FRAME for n in shown(app)))
    focus_window(pid)

    # 7 класс → Высказывания: two statements, answered "ложь" and "истина".
    choose(app, [], "Высказывания", "Высказывания")
    statement_round(app, tick=False)
    statement_round(app, tick=True)

    # 9 класс → Запросы (массивы): the first task, checked unanswered.
    choose(app, ["Right", "Right", "Down", "Down"], "Запросы (массивы)", "Список задач")
    since = len(heard)
    tab_to(app, [pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX], "Список задач")
    key("Return")
    pump_until("the sector table", lambda: shown_tab(app) == ["Таблица секторов"])
    hear("the sector task", lambda h: h.startswith("Задание: Задача 1: "), since)
    since = len(heard)
    press_by_keyboard(app, "ПРОВЕРИТЬ")
    hear("the sector table's verdict", lambda h: h == "Ответ другой", since)
    pump_until("the message box", lambda: any(
        n.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG) for n in shown(app)))
    key("Return")
    pump_until("the message box to close", lambda: not any(
        n.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG) for n in shown(app)))
    # No window manager here hands the keyboard back to the main window.
    focus_window(pid)

    # 8 класс → Круги Эйлера: a new expression.
    choose(app, ["Right", "Down"], "Круги Эйлера", "Круги Эйлера")
    since = len(heard)
    press_by_keyboard(app, "ЗАДАНИЕ")
    hear("the Euler task", is_task, since)
    # Checked blank: the focus moves on to the diagram, the verdict is still heard.
    check_round(app, "the Euler verdict", "ПРОВЕРИТЬ",
                ["Неверно: ", " с ошибкой", "Следующее задание №1"],
                ["Верно. Следующее задание №2"])

    # 8 класс → Задача на спортивные секции: the story, posed on entering.
    since = len(heard)
    choose(app, ["Right", "Down", "Down"], "Задача на спортивные секции",
           "Спортсмены, программисты и танцоры")
    hear("the sports story", lambda h: h.startswith("Задание: В классе "), since)
    check_round(app, "the sports verdict", "Проверка: вопрос 1",
                ["Неверно: ", "правильное число ", "Осталось попыток: 4"])

    # 8 класс → Тренировка and 10-11 → Карты Карно: a task each, checked blank.
    choose(app, ["Right"], "Тренировка", "Тренировка")
    since = len(heard)
    press_by_keyboard(app, "ЗАДАЧА")
    hear("the training task", is_task, since)
    check_round(app, "the training verdict", "ПРОВЕРИТЬ", ["Неверно: в первом высказывании "])
    choose(app, ["Right", "Right", "Right", "Down", "Down"], "Карты Карно", "Карты Карно")
    since = len(heard)
    press_by_keyboard(app, "ЗАДАНИЕ")
    hear("the Karnaugh task", is_task, since)
    # The first wrong map may be any of the three: "в первой", "во второй"…
    check_round(app, "the Karnaugh verdict", "ПРОВЕРИТЬ",
                ["Неверно: в", " карте ", " с ошибкой", "Уровень 1"], ["Верно. Уровень 2"])

    print("All %d announcements were heard" % len(heard))
    return 0


if __name__ == "__main__":
    sys.exit(main())
