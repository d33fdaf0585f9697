#!/usr/bin/env python3
"""The inside part of kill_e2e.sh, on its X display: starts the program, drives it to a write,
kills it with SIGKILL at a random moment and checks every file of the data folder.

Usage: kill_loop.py <classbell> <data folder> <kills>
JT_KILL_SEED repeats a run's random moments (the seed is printed).
"""
import os
import random
import re
import signal
import subprocess
import sys
import time
from pathlib import Path

exe, data, kills = sys.argv[1], Path(sys.argv[2]), int(sys.argv[3])
NOW = "2026-12-15 08:20"
BAR = "晴川讲台通"
PANEL = "电子点名"
seed = int(os.environ.get("JT_KILL_SEED") or time.time_ns() % 1_000_000)
rng = random.Random(seed)
print(f"seed {seed} (JT_KILL_SEED repeats this run)", flush=True)
log = open(data.parent / "program.log", "ab")


def xdo(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout


def windows(name):
    return [w for w in xdo("search", "--onlyvisible", "--name", name).split() if w]


def wait_for(predicate, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if predicate():
            return True
        time.sleep(0.1)
    return False


def start():
    """The program on the data folder; None when its bar does not come up."""
    proc = subprocess.Popen([exe, "--data-dir", str(data), "--now", NOW],
                            stdout=subprocess.DEVNULL, stderr=log)
    if wait_for(lambda: windows(BAR) or proc.poll() is not None, 30) and proc.poll() is None:
        time.sleep(0.5)  # the bar takes input once its first tick has run
        return proc
    stop(proc)
    return None


def stop(proc):
    if proc.poll() is None:
        proc.send_signal(signal.SIGKILL)
    proc.wait()


def open_menu(downs):
    """Clicks the bar and picks the menu's entry `downs` steps down (negative: up from the end)."""
    xdo("mousemove", "620", "15", "click", "1")
    time.sleep(0.6)
    key = "Down" if downs > 0 else "Up"
    for _ in range(abs(downs)):
        xdo("key", key)
        time.sleep(0.1)
    xdo("key", "Return")


def open_from_menu(downs, opened):
    """The menu's entry, tried again when a busy machine took the first click too early."""
    for _ in range(3):
        open_menu(downs)
        if wait_for(opened, 5):
            return True
        xdo("key", "Escape")
        time.sleep(0.5)
    return False


# Each action leads the program to a write and returns the moment the write may start; the kill
# comes at a random moment of the window that follows.
def settings_ok():
    if not open_from_menu(2, lambda: len(windows(BAR)) >= 2):  # 外观, 设置...
        return None
    time.sleep(0.3)
    xdo("key", "Return")  # "确定", the default button
    return 0.0, 1.0


def quit_from_menu():
    open_menu(-1)  # 退出, the last entry
    return 0.0, 0.8


def draw():
    if not open_from_menu(4, lambda: windows(PANEL)):  # 外观, 设置..., 电子教鞭, 课堂点名
        return None
    time.sleep(0.4)
    geometry = dict(re.findall(r"(\w+)=(\d+)", xdo("getwindowgeometry", "--shell", windows(PANEL)[0])))
    # Opened from the menu the panel floats at the right edge; "点名" is its upper right button.
    x = int(geometry["X"]) + int(geometry["WIDTH"]) * 5 // 8
    y = int(geometry["Y"]) + int(geometry["HEIGHT"]) * 3 // 10
    xdo("mousemove", str(x), str(y), "click", "1")
    return 3.5, 6.5  # the draw stops by itself after 5 s, then writes the record and counts


ACTIONS = [("settings", settings_ok), ("quit", quit_from_menu), ("draw", draw)]

# --- the checks ---------------------------------------------------------------------------------
roster = ["王子涵", "李雨桐", "陈思远", "赵一鸣"]
TEMPORARY = re.compile(r"\.\d+\.\d+\.tmp$")


def snapshot():
    return {p.name: p.read_bytes() for p in data.iterdir() if p.is_file()}


def ini_lines(raw, name, problems):
    """The lines of a settings file in GBK with CR LF, or None (with the reason) when it is not one."""
    try:
        text = raw.decode("gbk")
    except UnicodeDecodeError:
        problems.append(f"{name}: not GBK")
        return None
    if text and not text.endswith("\r\n"):
        problems.append(f"{name}: its last line is cut off")
        return None
    lines = text.split("\r\n")[:-1]
    for line in lines:
        if line and not (line.startswith("[") and line.endswith("]")) and "=" not in line:
            problems.append(f"{name}: a line that is neither a section nor a key: {line!r}")
            return None
    return lines


def counts(raw, name, problems):
    lines = ini_lines(raw, name, problems)
    if lines is None:
        return None
    result = {}
    for line in lines:
        if "=" in line:
            key, value = line.split("=", 1)
            if key not in roster or not value.isdigit():
                problems.append(f"{name}: an unexpected line {line!r}")
                return None
            result[key] = int(value)
    return result


RECOVERY = "dianming_recovered.txt"


def lines_of(raw):
    return raw.split(b"\r\n")[:-1] if raw else []


def moved_to_recovery(name, old, new, after):
    """The old record's last lines that the new one lacks, when every one of them is in the
    recovery file (a save of the four columns cut short leaves them of different lengths; the
    next start keeps the rows all four hold and moves the rest there): (rows kept, lines moved),
    else None."""
    old_lines, new_lines = lines_of(old), lines_of(new)
    kept = 0
    while kept < min(len(old_lines), len(new_lines)) and old_lines[kept] == new_lines[kept]:
        kept += 1
    try:
        recovered = set(after.get(RECOVERY, b"").decode("gbk").split("\r\n"))
        lost = [line.decode("gbk") for line in old_lines[kept:]]
    except UnicodeDecodeError:
        return None
    if all(f"{name} 第{kept + 1 + i}行：{line}" in recovered for i, line in enumerate(lost)):
        return kept, len(lost)
    return None


def check(before, after, stable_settings, recoveries):
    problems = []
    for name in before:
        if TEMPORARY.search(name):
            continue
        if name not in after:
            problems.append(f"{name}: gone")
    settings = after.get("lessontimer.ini")
    if stable_settings is not None and settings != stable_settings:
        problems.append("lessontimer.ini: neither its old nor its new content")
    if after.get("class.ini") != before.get("class.ini"):
        problems.append("class.ini: changed")
    for name, new in after.items():
        if re.fullmatch(r"dianming\d*\.txt", name):
            old = before.get(name, b"")
            if new and not new.endswith(b"\r\n"):
                problems.append(f"{name}: its last line is cut off")
                continue
            if not new.startswith(old):
                moved = moved_to_recovery(name, old, new, after)
                if moved is None:
                    problems.append(f"{name}: not the old record with whole lines added")
                    continue
                kept, lost = moved
                recoveries.append(f"{name}: {lost} line(s) after line {kept} moved to {RECOVERY}")
                old = b"".join(line + b"\r\n" for line in lines_of(old)[:kept])
            try:
                added = new[len(old):].decode("gbk").split("\r\n")
            except UnicodeDecodeError:
                problems.append(f"{name}: the added lines are not GBK")
                continue
            # The record's columns are files of their own: 1 the names, then subject, rating, date.
            if name == "dianming1.txt" and any(line and line not in roster for line in added):
                problems.append(f"{name}: an added line is not a student: {added!r}")
        elif name == "dianmingtongji.ini":
            old = counts(before.get(name, b""), name + " (before)", []) or {}
            new_counts = counts(new, name, problems)
            if new_counts is not None:
                grown = sum(new_counts.values()) - sum(old.values())
                if grown not in (0, 1) or any(new_counts.get(k, 0) < v for k, v in old.items()):
                    problems.append(f"{name}: counts changed by more than one draw: {old} -> {new_counts}")
    return problems


# --- the run --------------------------------------------------------------------------------------
def fail(message):
    print(f"FAIL: {message}", flush=True)
    sys.exit(1)


# Without a kill, the settings file after "确定" and after "退出" is the same each time: learn it
# (and that it is so), then every kill must leave exactly that content.
proc = start() or fail("the program did not start")
settings_ok() or fail("the settings dialog did not open")
time.sleep(2)
quit_from_menu()
wait_for(lambda: proc.poll() is not None, 10) or fail("退出 did not end the program")
stable = (data / "lessontimer.ini").read_bytes()
proc = start() or fail("the program did not start a second time")
settings_ok() or fail("the settings dialog did not open")
time.sleep(2)
stop(proc)
if (data / "lessontimer.ini").read_bytes() != stable:
    fail("the settings file differs after a second 确定 without a kill")

done = damaged = failed_starts = not_reached = recovered = 0
for i in range(kills):
    label, action = ACTIONS[i % len(ACTIONS)]
    before = snapshot()
    proc = start()
    if proc is None:
        failed_starts += 1
        print(f"kill {i + 1}: the program did not start after the previous kill", flush=True)
        continue
    window = action()
    if window is None:
        not_reached += 1
        window = (0.0, 0.5)
    time.sleep(rng.uniform(*window))
    stop(proc)
    done += 1
    recoveries = []
    problems = check(before, snapshot(), stable, recoveries)
    damaged += len(problems)
    recovered += len(recoveries)
    for p in problems:
        print(f"kill {i + 1} ({label}): {p}", flush=True)
    for r in recoveries:
        print(f"kill {i + 1} ({label}): recovered: {r}", flush=True)

leftovers = sorted(p.name for p in data.iterdir() if TEMPORARY.search(p.name))
print(f"kills: {done} (the action's window not reached: {not_reached})")
print(f"kill_test_kills: {done}")
print(f"kill_test_damaged_files: {damaged}")
print(f"kill_test_failed_starts: {failed_starts}")
print(f"kill_test_leftover_temporary_files: {len(leftovers)}")
print(f"kill_test_record_lines_moved_to_recovery: {recovered}")
record = data / "dianming1.txt"
drawn = sum(1 for line in record.read_bytes().split(b"\r\n") if line) if record.exists() else 0
print(f"draws recorded: {drawn}")
if damaged or failed_starts:
    fail("a kill damaged a file or kept the program from starting again")
if not_reached > kills // 2:
    fail("the actions did not reach their write (menus or windows did not open)")
print("PASS")
