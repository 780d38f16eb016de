#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Validates JSON documents printed by karvel16-cli against its schema.

Usage: validate-json.py SCHEMA DOCUMENTS
DOCUMENTS is a JSON array of {"kind": "show" | "diff" | "keys", "what": ...,
"text": ...}: each text is parsed and checked against #/$defs/KIND. Every
failure is printed; the exit status is 1 when there was one.
"""
import json
import sys

import jsonschema


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    with open(sys.argv[2], encoding="utf-8") as f:
        documents = json.load(f)
    validators = {}
    failures = 0
    for d in documents:
        kind = d["kind"]
        if kind not in validators:
            one = dict(schema)
            del one["oneOf"]
            one["$ref"] = "#/$defs/" + kind
            validators[kind] = jsonschema.Draft202012Validator(one)
        try:
            document = json.loads(d["text"])
        except ValueError as e:
            print(f"{d['what']}: not JSON: {e}")
            failures += 1
            continue
        for error in validators[kind].iter_errors(document):
            # Of the alternatives (a value or null), the one that came closest.
            while error.context:
                error = jsonschema.exceptions.best_match(error.context)
            where = "/".join(str(p) for p in error.absolute_path)
            print(f"{d['what']}: at /{where}: {error.message[:300]}")
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
