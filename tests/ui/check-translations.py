#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the shipped translations against the template the build made from
the sources: each translates every text of the template, in its context and
with the same numerus forms, holds no unfinished, vanished or obsolete entry,
keeps the placeholders (%1, %2, %n) of its source and gives a text with a
keyboard letter (&) one as well. Texts it holds that the sources no longer
have are listed, but are no fault: they do no harm, and a translation may
run ahead of the sources it is checked with.
    usage: check-translations.py TEMPLATE TRANSLATION...
"""
import re
import sys
import xml.etree.ElementTree as ET


def texts(element):
    """The text of an element with its <byte value="xd"/> parts as \\r."""
    parts = [element.text or ""]
    for child in element:
        if child.tag == "byte":
            parts.append(chr(int(child.get("value").lstrip("x"), 16)))
        parts.append(child.tail or "")
    return "".join(parts)


def messages(path):
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            found[(name, texts(message.find("source")))] = message
    return found


def placeholders(text):
    return sorted(set(re.findall(r"%(?:\d+|n)", text)))


def has_letter(text):
    return re.search(r"&[^& ]", text) is not None


def check(template, path, notes):
    problems = []
    wanted = messages(template)
    got = messages(path)
    for key, source in wanted.items():
        message = got.get(key)
        context, text = key
        where = f"{path}: {context}: {text!r}"
        if message is None:
            problems.append(f"{where}: not translated")
            continue
        translation = message.find("translation")
        kind = translation.get("type")
        if kind:
            problems.append(f"{where}: {kind}")
            continue
        forms = translation.findall("numerusform")
        shown = [texts(f) for f in forms] if forms else [texts(translation)]
        if (source.get("numerus") == "yes") != bool(forms):
            problems.append(f"{where}: numerus forms differ from the template's")
        for form in shown:
            if not form.strip() and text.strip():
                problems.append(f"{where}: empty translation")
            wanted_marks = placeholders(text)
            if source.get("numerus") == "yes" and "%n" not in form:
                wanted_marks = [m for m in wanted_marks if m != "%n"]
            if placeholders(form) != wanted_marks:
                problems.append(f"{where}: placeholders {placeholders(form)} for {wanted_marks}")
            if has_letter(text) != has_letter(form):
                problems.append(f"{where}: keyboard letter (&) in one text only: {form!r}")
    for key in got:
        if key not in wanted:
            notes.append(f"{path}: {key[0]}: {key[1]!r}: not in the sources")
    return problems


def main():
    template, translations = sys.argv[1], sys.argv[2:]
    if not translations:
        print("FAIL: no translation to check")
        return 1
    notes = []
    problems = [p for path in translations for p in check(template, path, notes)]
    for note in notes:
        print(f"note: {note}")
    for problem in problems:
        print(f"FAIL: {problem}")
    if not problems:
        print(f"ok: {len(translations)} translation(s) complete")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
