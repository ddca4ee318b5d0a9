#!/usr/bin/env python3
"""Turns messages.tsv into the C++ text sets.

Usage: generate_texts.py <messages.tsv> <output folder>

Writes app_localizations_messages.inc (the message declarations, included
inside class AppLocalizations) and app_localizations_sets.cpp (one class per
language). Refuses the table, with the offending line, when a row has an empty
cell, a duplicate or malformed name, or a language text whose placeholders are
not exactly the row's declared values.
"""

import re
import sys
from pathlib import Path

HEADER = ["area", "message", "values", "en", "ja", "ko", "zh_Hant", "zh_Hans"]
LANGUAGES = HEADER[3:]

# Column -> (class name, locale name, base class, TextSet enumerator), in the
# order the sets are written. The Traditional Chinese set derives from the
# Simplified one and overrides only the texts that differ.
SETS = {
    "en": ("AppLocalizationsEn", "en", "AppLocalizations", "english"),
    "ja": ("AppLocalizationsJa", "ja", "AppLocalizations", "japanese"),
    "ko": ("AppLocalizationsKo", "ko", "AppLocalizations", "korean"),
    "zh_Hans": ("AppLocalizationsZh", "zh", "AppLocalizations", "simplifiedChinese"),
    "zh_Hant": ("AppLocalizationsZhHant", "zh_Hant", "AppLocalizationsZh", "traditionalChinese"),
}

# Build configuration values a text may name; each maps to a call.
BUILD_TOKENS = {"@makerSite": "makerSiteAddress()", "@appSite": "appSiteAddress()"}

VALUE_TYPES = {"number": "int", "text": "const QString &"}
IDENTIFIER = re.compile(r"^[a-z][A-Za-z0-9]*$")
PLACEHOLDER = re.compile(r"\{(@?[A-Za-z][A-Za-z0-9]*)\}")
GENERATED_NOTE = "// Generated from messages.tsv by generate_texts.py. Do not edit.\n"


class TableError(Exception):
    pass


def parse_values(cell, line):
    if cell == "-":
        return []
    values = []
    for item in cell.split(","):
        name, _, kind = item.strip().partition(":")
        if not IDENTIFIER.match(name) or kind not in VALUE_TYPES:
            raise TableError(f"line {line}: value '{item.strip()}' is not name:number or name:text")
        if name in (v[0] for v in values):
            raise TableError(f"line {line}: value '{name}' declared twice")
        values.append((name, kind))
    return values


def check_placeholders(text, values, column, line):
    found = PLACEHOLDER.findall(text)
    declared = {name for name, _ in values}
    for name in found:
        if name not in declared and name not in BUILD_TOKENS:
            raise TableError(f"line {line}: {column} names unknown value {{{name}}}")
    missing = declared - set(found)
    if missing:
        raise TableError(f"line {line}: {column} lacks {', '.join('{' + m + '}' for m in sorted(missing))}")
    stray = PLACEHOLDER.sub("", text)
    if "{" in stray or "}" in stray:
        raise TableError(f"line {line}: {column} has an unmatched brace")


def read_table(path):
    rows = []
    names = set()
    lines = path.read_text(encoding="utf-8").splitlines()
    if not lines or lines[0].split("\t") != HEADER:
        raise TableError("line 1: header must be " + "\\t".join(HEADER))
    for number, raw in enumerate(lines[1:], start=2):
        cells = raw.split("\t")
        if len(cells) != len(HEADER):
            raise TableError(f"line {number}: {len(cells)} cells, expected {len(HEADER)}")
        row = dict(zip(HEADER, cells))
        for column, cell in row.items():
            if not cell.strip():
                raise TableError(f"line {number}: empty cell in column {column}")
        if not IDENTIFIER.match(row["message"]):
            raise TableError(f"line {number}: message name '{row['message']}' is not a lowerCamelCase name")
        if row["message"] in names:
            raise TableError(f"line {number}: message '{row['message']}' occurs twice")
        names.add(row["message"])
        row["values"] = parse_values(row["values"], number)
        for language in LANGUAGES:
            check_placeholders(row[language], row["values"], language, number)
        rows.append(row)
    return rows


def cpp_literal(text):
    out = []
    for ch in text:
        code = ord(ch)
        if ch == '"' or ch == "\\":
            out.append("\\" + ch)
        elif 0x20 <= code < 0x7F:
            out.append(ch)
        elif code <= 0xFFFF:
            out.append(f"\\u{code:04x}")
        else:
            out.append(f"\\U{code:08x}")
    return 'QStringLiteral("' + "".join(out) + '")'


def cpp_expression(text, values):
    kinds = dict(values)
    parts = []
    position = 0
    for match in PLACEHOLDER.finditer(text):
        if match.start() > position:
            parts.append(cpp_literal(text[position:match.start()]))
        name = match.group(1)
        if name in BUILD_TOKENS:
            parts.append(BUILD_TOKENS[name])
        elif kinds[name] == "number":
            parts.append(f"QString::number({name})")
        else:
            parts.append(name)
        position = match.end()
    if position < len(text):
        parts.append(cpp_literal(text[position:]))
    return " + ".join(parts)


def signature(row):
    params = ", ".join(f"{VALUE_TYPES[kind]}{'' if kind == 'text' else ' '}{name}" for name, kind in row["values"])
    return f"QString {row['message']}({params}) const"


def declarations(rows):
    out = [GENERATED_NOTE]
    area = None
    for row in rows:
        if row["area"] != area:
            area = row["area"]
            out.append(f"\n    // {area}\n")
        out.append(f"    virtual {signature(row)} = 0;\n")
    return "".join(out)


def sets_source(rows):
    out = [GENERATED_NOTE, '\n#include "app/texts/text_set.h"\n#include "app/texts/site_address.h"\n\nnamespace {\n']
    for column, (class_name, locale_name, base, _) in SETS.items():
        final = "" if column == "zh_Hans" else " final"
        out.append(f"\nclass {class_name}{final} : public {base} {{\npublic:\n")
        if column == "zh_Hans":
            out.append(f"    {class_name}() : {base}(QStringLiteral(\"{locale_name}\")) {{}}\n")
            out.append(f"\nprotected:\n    explicit {class_name}(const QString &localeName) : {base}(localeName) {{}}\n\npublic:\n")
        else:
            out.append(f"    {class_name}() : {base}(QStringLiteral(\"{locale_name}\")) {{}}\n")
        for row in rows:
            if column == "zh_Hant" and row["zh_Hant"] == row["zh_Hans"]:
                continue
            out.append(f"    {signature(row)} override {{ return {cpp_expression(row[column], row['values'])}; }}\n")
        out.append("};\n")
    out.append("\n} // namespace\n\nstd::unique_ptr<AppLocalizations> makeTextSet(TextSet set)\n{\n    switch (set) {\n")
    for class_name, _, _, enumerator in SETS.values():
        out.append(f"    case TextSet::{enumerator}:\n        return std::make_unique<{class_name}>();\n")
    out.append("    }\n    return nullptr;\n}\n")
    return "".join(out)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: generate_texts.py <messages.tsv> <output folder>")
    table, folder = Path(sys.argv[1]), Path(sys.argv[2])
    try:
        rows = read_table(table)
    except TableError as error:
        sys.exit(f"{table}: {error}")
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "app_localizations_messages.inc").write_text(declarations(rows), encoding="utf-8")
    (folder / "app_localizations_sets.cpp").write_text(sets_source(rows), encoding="utf-8")


if __name__ == "__main__":
    main()
