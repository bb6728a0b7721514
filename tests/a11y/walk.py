#!/usr/bin/python3
# Walks the accessibility tree of each desktop program as a screen reader or desktop automation
# sees it (AT-SPI over D-Bus, on a virtual X server): the program's windows must be found by
# title with a window role, and no input and no button may be without a name. Each program is
# walked in Chinese and again in English, where no title, menu, button, label or tab may show a
# Chinese character (what the demo home holds, such as rule names, is data and exempt). Run it inside
# `dbus-run-session` with DISPLAY set (tests/a11y/run does that).
#   walk.py BUILD_DIR   exit status 0 when every program passes; the faults are printed
import os
import re
import subprocess
import sys
import tempfile
import time

import pyatspi

PROGRAMS = {
    # program: its main window's title in Chinese and in English
    "gwcollect": ("GW论坛数据采集器", "GW Forum Collector"),
    "gwmon": ("GW附件下载监视器", "GW Attachment Monitor"),
    "boardwright": ("网站管理", "Site Manager"),
    "shrinkwell": ("GW数据整理工具", "GW Data Tool"),
    "freshen": ("GW 升级程序", "GW Updater"),
}
LANGUAGES = {"zh_CN": "zh_CN.UTF-8", "en": "en_US.UTF-8"}
# The texts the windows themselves write; tables, lists and fields show data.
WORDING_ROLES = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
                 pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_LABEL, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_MENU,
                 pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_PANEL,
                 pyatspi.ROLE_COLUMN_HEADER, pyatspi.ROLE_STATUS_BAR, pyatspi.ROLE_TOOL_BAR}
HAN = re.compile("[\u4e00-\u9fff]")
# What the demo home holds and a window shows as it is: names the user gave.
DEMO_DATA = ("演示", "默认分类", "新闻")
WINDOW_ROLES = {pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG}
INPUT_ROLES = {pyatspi.ROLE_TEXT, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_SPIN_BUTTON,
               pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_SLIDER,
               pyatspi.ROLE_DATE_EDITOR}
BUTTON_ROLES = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON}
# Where a field is typed into: each needs a name of its own (its label's), not its group's.
TEXT_ROLES = {pyatspi.ROLE_TEXT, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_SPIN_BUTTON}


def application(pid, timeout=30.0):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    return app
            except Exception:
                pass
        time.sleep(0.3)
    return None


def walk(node, path, faults, seen, english, depth=0):
    if depth > 60:
        return
    try:
        role = node.getRole()
        name = (node.name or "").strip()
        states = node.getState()
    except Exception:
        return
    showing = states.contains(pyatspi.STATE_SHOWING)
    if showing and (role in INPUT_ROLES or role in BUTTON_ROLES):
        seen[0] += 1
    if showing and role in TEXT_ROLES and name:
        seen[1].setdefault(name, []).append(path)
    if showing and role in INPUT_ROLES and not name:
        faults.append(f"{path}: {node.getRoleName()} without a name")
    if showing and role in BUTTON_ROLES and not name:
        faults.append(f"{path}: {node.getRoleName()} without a name")
    if english and showing and role in WORDING_ROLES and HAN.search(name) and not any(d in name for d in DEMO_DATA):
        faults.append(f"{path}: {node.getRoleName()} '{name[:40]}' is not in English")
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, f"{path} > {child.getRoleName()} '{(child.name or '')[:20]}'", faults, seen, english, depth + 1)


def check(build, program, prefix, language):
    home = tempfile.mkdtemp(prefix="gw-a11y-")
    env = dict(os.environ, GW_HOME=os.path.join(home, "home"), XDG_CONFIG_HOME=os.path.join(home, "config"),
               QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
               LANGUAGE=language, LANG=LANGUAGES[language])
    env.pop("LC_ALL", None)
    env.pop("LC_MESSAGES", None)
    subprocess.run([os.path.join(build, "src/apps/gw/gw"), "demo", "--home", env["GW_HOME"]], env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    process = subprocess.Popen([os.path.join(build, "src/apps", program, program)], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    faults = []
    seen = [0, {}]
    try:
        app = application(process.pid)
        if app is None:
            return [f"{program}: no application on the accessibility bus"]
        time.sleep(1.0)
        windows = [app.getChildAtIndex(i) for i in range(app.childCount)]
        titled = [w for w in windows if w is not None and w.name == prefix]
        if not titled:
            names = [(w.getRoleName(), w.name) for w in windows if w is not None]
            faults.append(f"{program}: no window titled '{prefix}' ({names})")
        for window in windows:
            if window is None:
                continue
            if window.getRole() not in WINDOW_ROLES:
                faults.append(f"{program}: window '{window.name}' has the role {window.getRoleName()}")
            walk(window, f"{program} '{window.name}'", faults, seen, language == "en")
        if seen[0] == 0:
            faults.append(f"{program}: no input or button to be seen: the tree was not read")
        for name, paths in seen[1].items():
            if len(paths) > 1:
                faults.append(f"{program}: {len(paths)} fields read as '{name}': {paths[0]}")
    finally:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
    print(f"{program} ({language}): {seen[0]} inputs and buttons seen")
    return faults


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/debug"
    faults = []
    for program, titles in PROGRAMS.items():
        for language, prefix in zip(LANGUAGES, titles):
            found = check(build, program, prefix, language)
            print(f"{program} ({language}): {'ok' if not found else str(len(found)) + ' faults'}")
            faults += found
    for fault in faults:
        print("  " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
