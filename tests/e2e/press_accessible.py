#!/usr/bin/python3
# Presses (or toggles) the control of the running program "晴川讲台通" whose accessible name is
# the first argument (and whose role is the second, e.g. "check box", "push button", when
# given), as a screen reader's user would: its first action through at-spi. Exits with 1 when
# no such control is found. Needs an accessibility bus (at-spi) and the program
# started with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1.
import sys

import pyatspi

wanted = sys.argv[1]
role = sys.argv[2] if len(sys.argv) > 2 else None


def find(node, depth):
    if node is None or depth > 30:
        return None
    if node.name == wanted and (role is None or node.getRoleName() == role):
        try:
            if node.queryAction().nActions > 0:
                return node
        except NotImplementedError:
            pass
    for child in node:
        found = find(child, depth + 1)
        if found is not None:
            return found
    return None


for app in pyatspi.Registry.getDesktop(0):
    if app is None or app.name != "晴川讲台通":
        continue
    for window in app:
        control = find(window, 0)
        if control is not None:
            control.queryAction().doAction(0)
            sys.exit(0)
sys.exit(1)
