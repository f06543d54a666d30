#!/usr/bin/env python3
"""Generates the message class S, the English catalogue and the resource list of all catalogues.

Inputs: the key table (data/keys.json) and the folder of translated catalogues
(data/catalogues/<code>.json). Every catalogue is checked against the key table: an unknown key,
a placeholder that its message does not take or a missing placeholder fails the build.

Outputs (into --out): s.h, s_getters.cpp, en.json and l10n.qrc.
"""

import argparse
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from message_words import sentence_case, title_case  # noqa: E402

IDENTIFIER = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
PLACEHOLDER = re.compile(r"\{([A-Za-z_][A-Za-z0-9_]*)\}")
CPP_TYPES = {"int": "int", "string": "const QString&"}
CPP_RESERVED = {"delete", "continue", "default", "new", "this", "switch", "case", "class", "private",
                "public", "protected", "return", "template", "typename", "using", "namespace",
                "operator", "register", "union", "volatile", "virtual", "auto", "bool", "break",
                "char", "const", "do", "double", "else", "enum", "explicit", "export", "extern",
                "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable",
                "short", "signed", "sizeof", "static", "struct", "throw", "true", "try", "typedef",
                "unsigned", "void", "while", "and", "or", "not", "xor", "emit", "signals", "slots",
                "foreach", "forever"}
# Members of S that no message key may shadow.
S_MEMBERS = {"S", "load", "current", "maybeCurrent", "of", "maybeOf", "delegate", "changes",
             "localeName", "byKey", "keys", "keyCount"}


class TableError(Exception):
    pass


def utf16_order(key):
    return list(key.encode("utf-16-be"))


def load_keys(path):
    with open(path, encoding="utf-8") as f:
        entries = json.load(f)
    if not isinstance(entries, list):
        raise TableError(f"{path}: expected a list of entries")
    seen = set()
    keys = []
    for n, e in enumerate(entries, 1):
        if not isinstance(e, dict) or not isinstance(e.get("key"), str):
            raise TableError(f"{path}: entry {n} has no key")
        key = e["key"]
        if not IDENTIFIER.match(key):
            raise TableError(f"{path}: key {key!r} is not an identifier")
        if key in S_MEMBERS:
            raise TableError(f"{path}: key {key!r} would hide a member of S")
        if key in seen:
            raise TableError(f"{path}: key {key!r} appears twice")
        seen.add(key)
        if "text" in e:
            text = e["text"]
        elif e.get("case") == "title":
            text = title_case(key)
        elif e.get("case") == "sentence":
            text = sentence_case(key)
        else:
            raise TableError(f"{path}: key {key!r} needs a text or a case rule")
        if not isinstance(text, str):
            raise TableError(f"{path}: key {key!r} has a text that is not a string")
        args = e.get("args", [])
        for a in args:
            if a.get("type") not in CPP_TYPES or not IDENTIFIER.match(a.get("name", "")):
                raise TableError(f"{path}: key {key!r} has a malformed argument {a!r}")
        default = e.get("default", text)
        for t in (text, default):
            check_placeholders(path, key, t, args)
        keys.append({"key": key, "text": text, "default": default, "args": args})
    ordered = sorted(keys, key=lambda k: utf16_order(k["key"]))
    if [k["key"] for k in ordered] != [k["key"] for k in keys]:
        raise TableError(f"{path}: keys must stand in ascending order")
    return keys


def check_placeholders(path, key, text, args):
    if not args:
        return
    names = {a["name"] for a in args}
    used = set(PLACEHOLDER.findall(text))
    if used - names:
        raise TableError(f"{path}: {key!r} uses unknown placeholders {sorted(used - names)}")
    if names - used:
        raise TableError(f"{path}: {key!r} leaves out placeholders {sorted(names - used)}")


def load_catalogue(path, keys_by_name):
    code = os.path.splitext(os.path.basename(path))[0]
    with open(path, encoding="utf-8") as f:
        try:
            doc = json.load(f)
        except json.JSONDecodeError as e:
            raise TableError(f"{path}: not valid JSON ({e})")
    if not isinstance(doc, dict) or doc.get("locale") != code or not isinstance(doc.get("messages"), dict):
        raise TableError(f"{path}: expected {{\"locale\": \"{code}\", \"messages\": {{...}}}}")
    for key, text in doc["messages"].items():
        if key not in keys_by_name:
            raise TableError(f"{path}: {key!r} is not a message key")
        if not isinstance(text, str):
            raise TableError(f"{path}: {key!r} must map to a text")
        check_placeholders(path, key, text, keys_by_name[key]["args"])
    return code


def cpp_string(text):
    out = []
    for ch in text:
        o = ord(ch)
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif 0x20 <= o < 0x7F:
            out.append(ch)
        elif o <= 0xFFFF:
            out.append("\\u%04x" % o)
        else:
            out.append("\\U%08x" % o)
    # Keep "??" sequences from reading as trigraphs in any compiler mode.
    return "".join(out).replace("??", "?\\?")


def cpp_name(key):
    return key + "_" if key in CPP_RESERVED else key


def write(path, text):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def header(keys):
    lines = [
        "// Generated from the message key table. Do not edit.",
        "#pragma once",
        "",
        "#include <QList>",
        "#include <QString>",
        "#include <QStringView>",
        "",
        "class QLocale;",
        "class QObject;",
        "",
        "namespace orvella {",
        "",
        "class AppLocalizationDelegate;",
        "class LocaleChangeNotifier;",
        "",
        "// The texts of the user interface, one getter per message key, each in the language last",
        "// loaded with S::load (English behind every text the language lacks). An instance holds no",
        "// data: every instance answers alike.",
        "class S final",
        "{",
        "public:",
        "    S() = default;",
        "",
        "    // Loads the catalogue of a locale (\"de\", \"de_CH\", \"pt-BR\") and makes it current. The",
        "    // load completes before it returns; a name with no catalogue leaves every text English.",
        "    static S load(const QString& localeName);",
        "    static S load(const QLocale& locale);",
        "    // The instance of the latest load, for code with no widget at hand; throws",
        "    // std::logic_error before the first load.",
        "    static const S& current();",
        "    static const S* maybeCurrent();",
        "    // The instance for a widget or other object: the same as current().",
        "    static const S& of(const QObject* context);",
        "    static const S* maybeOf(const QObject* context);",
        "    static const AppLocalizationDelegate& delegate();",
        "    // Emits changed() whenever a load moves the language of the texts.",
        "    static LocaleChangeNotifier& changes();",
        "    // The current locale name (\"en_US\" until the first load).",
        "    static QString localeName();",
        "",
        "    // The text of a plain message named by its key; the key itself when no such key exists.",
        "    static QString byKey(QStringView key);",
        "    // Every message key, in catalogue order.",
        "    static QList<QString> keys();",
        "    static constexpr int keyCount = %d;" % len(keys),
        "",
    ]
    for k in keys:
        params = ", ".join(f"{CPP_TYPES[a['type']]} {a['name']}" for a in k["args"])
        lines.append(f"    QString {cpp_name(k['key'])}({params}) const;")
    lines += ["};", "", "} // namespace orvella", ""]
    return "\n".join(lines)


def source(keys):
    lines = [
        "// Generated from the message key table. Do not edit.",
        '#include "core/l10n/generated/s.h"',
        "",
        '#include "core/l10n/message_lookup.h"',
        "",
        "#include <algorithm>",
        "#include <array>",
        "",
        "namespace orvella {",
        "",
        "namespace {",
        "",
        "struct PlainMessage",
        "{",
        "    QStringView key;",
        "    const char16_t* fallback;",
        "};",
        "",
        "// The plain messages with their defaults, in ascending order of key (UTF-16 code units).",
        "constexpr std::array<PlainMessage, %d> plainMessages { {" % sum(1 for k in keys if not k["args"]),
    ]
    for k in keys:
        if not k["args"]:
            lines.append(f'    {{ u"{k["key"]}", u"{cpp_string(k["default"])}" }},')
    lines += [
        "} };",
        "",
        "constexpr std::array<const char16_t*, %d> allKeys { {" % len(keys),
    ]
    for k in keys:
        lines.append(f'    u"{k["key"]}",')
    lines += [
        "} };",
        "",
        "} // namespace",
        "",
        "QString S::byKey(QStringView key)",
        "{",
        "    const auto it = std::lower_bound(plainMessages.begin(), plainMessages.end(), key,",
        "        [](const PlainMessage& m, QStringView k) { return m.key < k; });",
        "    if (it == plainMessages.end() || it->key != key)",
        "        return key.toString();",
        "    return l10n::MessageLookup::instance().lookup(key, QString::fromUtf16(it->fallback));",
        "}",
        "",
        "QList<QString> S::keys()",
        "{",
        "    QList<QString> out;",
        "    out.reserve(keyCount);",
        "    for (const char16_t* k : allKeys)",
        "        out.append(QString::fromUtf16(k));",
        "    return out;",
        "}",
        "",
    ]
    for k in keys:
        name = cpp_name(k["key"])
        if not k["args"]:
            lines += [
                f"QString S::{name}() const",
                "{",
                f'    return l10n::MessageLookup::instance().lookup(u"{k["key"]}", QStringLiteral("{cpp_string(k["default"])}"));',
                "}",
                "",
            ]
            continue
        params = ", ".join(f"{CPP_TYPES[a['type']]} {a['name']}" for a in k["args"])
        values = []
        for a in k["args"]:
            value = f"QString::number({a['name']})" if a["type"] == "int" else a["name"]
            values.append(f'{{ QStringLiteral("{a["name"]}"), {value} }}')
        lines += [
            f"QString S::{name}({params}) const",
            "{",
            f"    const QList<l10n::MessageArg> args {{ {', '.join(values)} }};",
            f'    return l10n::MessageLookup::instance().lookup(u"{k["key"]}",',
            f'        l10n::fillPlaceholders(QStringLiteral("{cpp_string(k["default"])}"), args), args);',
            "}",
            "",
        ]
    lines += ["} // namespace orvella", ""]
    return "\n".join(lines)


def english_catalogue(keys):
    doc = {"locale": "en", "messages": {k["key"]: k["text"] for k in keys}}
    return json.dumps(doc, ensure_ascii=False, indent=1) + "\n"


def qrc(entries):
    out = ['<!DOCTYPE RCC><RCC version="1.0">', '<qresource prefix="/l10n/catalogues">']
    for alias, path in entries:
        out.append(f'    <file alias="{alias}">{path}</file>')
    out += ["</qresource>", "</RCC>", ""]
    return "\n".join(out)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--keys", required=True)
    p.add_argument("--catalogues", required=True)
    p.add_argument("--out", required=True)
    args = p.parse_args()
    try:
        keys = load_keys(args.keys)
        by_name = {k["key"]: k for k in keys}
        files = sorted(f for f in os.listdir(args.catalogues) if f.endswith(".json"))
        catalogues = []
        for f in files:
            path = os.path.abspath(os.path.join(args.catalogues, f))
            code = load_catalogue(path, by_name)
            if code == "en":
                raise TableError(f"{path}: the English catalogue is generated from the key table")
            catalogues.append((f, path))
    except (TableError, OSError, json.JSONDecodeError) as e:
        print(f"generate_messages: {e}", file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    english = os.path.abspath(os.path.join(args.out, "en.json"))
    write(os.path.join(args.out, "s.h"), header(keys))
    write(os.path.join(args.out, "s_getters.cpp"), source(keys))
    write(english, english_catalogue(keys))
    write(os.path.join(args.out, "l10n.qrc"), qrc([("en.json", english)] + catalogues))
    return 0


if __name__ == "__main__":
    sys.exit(main())
