#!/usr/bin/python3
# Prints the accessible names in the windows of the running program "晴川讲台通", one a line,
# as a screen reader reads them: the windows' own names, or with --all every named object inside
# them as well (labels, buttons). The end-to-end scripts read the real program's texts here.
# Needs an accessibility bus (at-spi) and the program started with
# QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1.
import sys

import pyatspi

everything = "--all" in sys.argv


def walk(node, depth):
    if node is None or depth > 30:
        return
    if node.name:
        print(node.name)
    for child in node:
        walk(child, depth + 1)


for app in pyatspi.Registry.getDesktop(0):
    if app is None or app.name != "晴川讲台通":
        continue
    for window in app:
        if window is None:
            continue
        if everything:
            walk(window, 0)
        elif window.name:
            print(window.name)
