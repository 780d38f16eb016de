#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader sees of the running editor, through AT-SPI: page by
page (each tab chosen through AT-SPI), every object shown with its role,
name, value and range, and the label it is labelled by. Run by
scripts/access-view.sh."""
import sys, time, pyatspi

def find_app():
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app and app.name and 'karvel' in app.name.lower():
                return app
        time.sleep(0.2)
    return None

def value_of(obj):
    try:
        v = obj.queryValue()
        return f" value={v.currentValue:g} [{v.minimumValue:g}..{v.maximumValue:g}]"
    except Exception:
        return ""

def labelled(obj):
    try:
        for rel in obj.getRelationSet():
            if rel.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                return " labelled-by=" + repr(rel.getTarget(0).name)
    except Exception:
        pass
    return ""

def walk(obj, depth, out):
    try:
        states = obj.getState()
        if not states.contains(pyatspi.STATE_SHOWING):
            return
    except Exception:
        return
    role = obj.getRoleName()
    if role not in ('filler', 'panel', 'scroll pane', 'viewport', 'page tab list', 'frame', 'page tab'):
        out.append(f"{'  '*depth}{role}: {obj.name!r}{value_of(obj)}{labelled(obj)}")
    for child in obj:
        if child is not None:
            walk(child, depth + 1, out)

def tabs_of(obj, found):
    if obj.getRoleName() == 'page tab list':
        found.append(obj); return
    for child in obj:
        if child is not None: tabs_of(child, found)

app = find_app()
if not app:
    print("no karvel16 on the bus"); sys.exit(1)
lists = []
for win in app: tabs_of(win, lists)
count = lists[0].childCount if lists else 1
for page in range(count):
    if lists:
        tab = lists[0].getChildAtIndex(page)
        try:
            lists[0].querySelection().selectChild(page)
        except Exception:
            tab.queryAction().doAction(0)
        time.sleep(0.6)
        print(f"=== page {page + 1}: {tab.name!r}")
    out = []
    for win in app:
        walk(win, 0, out)
    print("\n".join(l for l in out if 'menu' not in l and 'push button: \'Close' not in l and 'Undo changes' not in l and "push button: 'Exit'" not in l and 'layered' not in l))
