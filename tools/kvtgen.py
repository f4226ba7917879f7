#!/usr/bin/env python3
"""Generator of the data library's record types from the table definitions (*.kvt).

    kvtgen.py --out DIR FILE.kvt ...

Reads the definitions of tables, views, aliases, groups and result files (the format is described
in db/README.md) and writes DIR/kelda/tables.h (record types, per-thread buffers, keys, groups) and
DIR/kelda/tables.cpp (the catalogue: fields, keys, SQL of views). Files are rewritten only when
their text changes, so that an unchanged definition rebuilds nothing.

Errors name the file and the line and end the generator with exit code 1.
"""
import os
import re
import sys

TYPES = {"BYTE", "SHORT", "LONG", "REAL", "DATE", "TIME", "DECIMAL", "STRING", "CSTRING", "BLOB"}
IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
CPP_KEYWORDS = {"and", "or", "not", "xor", "int", "char", "long", "short", "double", "float", "new",
                "delete", "class", "struct", "union", "default", "case", "switch", "for", "while",
                "do", "if", "else", "return", "this", "auto", "register", "static", "extern"}


class DefError(Exception):
    def __init__(self, file, line, message):
        super().__init__(f"{file}, wiersz {line}: {message}")


class Field:
    def __init__(self, name, type_, size, scale, auto, text, file, line):
        self.name, self.type, self.size, self.scale = name, type_, size, scale
        self.auto, self.text, self.file, self.line = auto, text, file, line

    def cpp_type(self, shared=False):
        t = self.type
        if t == "BYTE":
            base = "std::uint8_t"
        elif t == "SHORT":
            base = "std::int16_t"
        elif t == "LONG":
            base = "std::int32_t"
        elif t == "REAL":
            base = "double"
        elif t == "DATE":
            base = "kv::DayNumber"
        elif t == "TIME":
            base = "kv::TimeNumber"
        elif t == "DECIMAL":
            base = f"kv::Dec<{self.size}, {self.scale}>"
        elif t == "STRING":
            base = f"kv::String<{self.size}>"
        elif t == "BLOB":
            base = "Blob"
        else:
            base = f"kv::CString<{self.size}>"
        if not shared:
            return base
        if t in ("STRING", "CSTRING"):
            return f"SharedText<{self.capacity()}>"
        return f"Shared<{base}>"

    def capacity(self):
        if self.type == "STRING":
            return self.size
        if self.type == "CSTRING":
            return self.size - 1
        return 0


class Key:
    def __init__(self, name, primary, unique, comps, file, line):
        self.name, self.primary, self.unique, self.comps = name, primary, unique, comps
        self.file, self.line = file, line


class Def:
    def __init__(self, kind, name, file, line):
        self.kind, self.name, self.file, self.line = kind, name, file, line
        self.prefix = ""
        self.text = ""
        self.fields = []
        self.keys = []
        self.sql = []
        self.base = None      # alias: name of the table it stands for
        self.thread = False   # group: one instance per thread
        self.count = 0        # result file: number of fields
        self.width = 0        # result file: characters per field


def tokenize(s, file, line):
    """Splits a definition line into words, quoted texts ("..."), and drops a trailing # comment."""
    out, i, n = [], 0, len(s)
    while i < n:
        c = s[i]
        if c in " \t,":
            i += 1
            continue
        if c == "#":
            break
        if c == '"':
            j, buf = i + 1, []
            while j < n and s[j] != '"':
                if s[j] == "\\" and j + 1 < n:
                    j += 1
                buf.append(s[j])
                j += 1
            if j >= n:
                raise DefError(file, line, "niezamknięty tekst w cudzysłowie")
            out.append(("text", "".join(buf)))
            i = j + 1
            continue
        j = i
        depth = 0
        while j < n and (depth > 0 or s[j] not in " \t,#\""):
            if s[j] == "(":
                depth += 1
            elif s[j] == ")":
                depth -= 1
            j += 1
        out.append(("word", s[i:j]))
        i = j
    return out


def parse_type(word, file, line):
    m = re.match(r"^([A-Za-z]+)(?:\((\d+)(?:\s*,\s*(\d+))?\))?$", word)
    if not m or m.group(1).upper() not in TYPES:
        raise DefError(file, line, f"nieznany typ „{word}” (BYTE, SHORT, LONG, REAL, DATE, TIME, "
                                   "DECIMAL(p,s), STRING(n), CSTRING(n), BLOB)")
    t = m.group(1).upper()
    a = int(m.group(2)) if m.group(2) else None
    b = int(m.group(3)) if m.group(3) else None
    if t in ("STRING", "CSTRING"):
        if a is None or b is not None:
            raise DefError(file, line, f"typ {t} wymaga długości: {t}(n)")
        if a < (2 if t == "CSTRING" else 1) or a > 65535:
            raise DefError(file, line, f"niedozwolona długość {a} w {t}")
        return t, a, 0
    if t == "DECIMAL":
        if a is None:
            raise DefError(file, line, "typ DECIMAL wymaga precyzji: DECIMAL(p,s)")
        b = b or 0
        if not (0 < a <= 31 and 0 <= b <= a and b <= 18):
            raise DefError(file, line, f"niedozwolona precyzja DECIMAL({a},{b})")
        return t, a, b
    if a is not None:
        raise DefError(file, line, f"typ {t} nie ma długości")
    return t, 0, 0


def parse_attrs(tokens, allowed, file, line):
    attrs, flags, texts = {}, [], []
    for kind, v in tokens:
        if kind == "text":
            texts.append(v)
            continue
        if "=" in v:
            k, _, val = v.partition("=")
            if k not in allowed:
                raise DefError(file, line, f"nieznany klucz „{k}”")
            if k in attrs:
                raise DefError(file, line, f"klucz „{k}” powtórzony")
            attrs[k] = val
        else:
            flags.append(v)
    return attrs, flags, texts


def parse_file(path, text):
    defs = []
    cur = None
    in_sql = None  # indentation of the `sql` line while its block is read
    for no, raw in enumerate(text.split("\n"), 1):
        line = raw.rstrip()
        if "\t" in line[: len(line) - len(line.lstrip())]:
            raise DefError(path, no, "wcięcie tabulatorem (dozwolone tylko spacje)")
        stripped = line.strip()
        indent = len(line) - len(line.lstrip(" "))
        if in_sql is not None:
            if stripped and indent <= in_sql:
                in_sql = None
            else:
                cur.sql.append(raw[in_sql + 2:] if indent >= in_sql + 2 else stripped)
                continue
        if not stripped or stripped.startswith("#"):
            continue
        toks = tokenize(stripped, path, no)
        if not toks:
            continue
        head = toks[0][1]
        if indent == 0:
            if head not in ("table", "view", "alias", "group", "result", "extend"):
                raise DefError(path, no, f"nieznany rodzaj definicji „{head}” "
                                         "(table, view, alias, group, result, extend)")
            if len(toks) < 2 or toks[1][0] != "word" or not IDENT.match(toks[1][1]):
                raise DefError(path, no, f"„{head}” wymaga nazwy")
            cur = Def(head, toks[1][1].upper(), path, no)
            rest = toks[2:]
            if head == "alias":
                if len(rest) < 2 or rest[0] != ("word", "of"):
                    raise DefError(path, no, "alias wymaga „of TABELA”")
                cur.base = rest[1][1].upper()
                rest = rest[2:]
            allowed = {"table": {"prefix"}, "view": {"prefix"}, "alias": {"prefix"},
                       "group": {"prefix"}, "result": {"prefix", "fields", "width"}, "extend": set()}[head]
            attrs, flags, texts = parse_attrs(rest, allowed, path, no)
            if head == "extend":
                if flags or texts:
                    raise DefError(path, no, "extend przyjmuje tylko nazwę rozszerzanej definicji")
                defs.append(cur)
                continue
            if "prefix" not in attrs or not IDENT.match(attrs["prefix"]):
                raise DefError(path, no, f"„{cur.name}”: brak prefiksu (prefix=...)")
            cur.prefix = attrs["prefix"].upper()
            cur.text = texts[0] if texts else ""
            for f in flags:
                if head == "group" and f == "thread":
                    cur.thread = True
                else:
                    raise DefError(path, no, f"nieznana flaga „{f}”")
            if head == "result":
                try:
                    cur.count = int(attrs.get("fields", "0"))
                    cur.width = int(attrs.get("width", "0"))
                except ValueError:
                    raise DefError(path, no, "fields= i width= muszą być liczbami")
                if cur.count < 1 or cur.width < 1:
                    raise DefError(path, no, "plik wyników wymaga fields= i width=")
            defs.append(cur)
            continue
        if cur is None:
            raise DefError(path, no, "wiersz wcięty poza definicją")
        if cur.kind in ("alias", "result"):
            raise DefError(path, no, f"„{cur.kind}” nie ma pól ani kluczy")
        if head == "sql":
            if cur.kind != "view":
                raise DefError(path, no, "tylko widok ma blok sql")
            if cur.sql:
                raise DefError(path, no, "blok sql powtórzony")
            in_sql = indent
            continue
        if head == "key":
            if cur.kind == "group":
                raise DefError(path, no, "grupa nie ma kluczy")
            if len(toks) < 3 or not IDENT.match(toks[1][1]):
                raise DefError(path, no, "klucz wymaga nazwy i pól: key NAZWA [primary|unique] POLE ...")
            name = toks[1][1].upper()
            primary = unique = False
            comps = []
            for kind, w in toks[2:]:
                if kind != "word":
                    raise DefError(path, no, "tekst w definicji klucza")
                if w == "primary":
                    primary = unique = True
                elif w == "unique":
                    unique = True
                else:
                    desc = w.startswith("-")
                    fname = w.lstrip("+-").upper()
                    comps.append((fname, desc))
            if not comps:
                raise DefError(path, no, f"klucz {name} bez pól")
            cur.keys.append(Key(name, primary, unique, comps, path, no))
            continue
        # a field
        if not IDENT.match(head):
            raise DefError(path, no, f"niedozwolona nazwa pola „{head}”")
        if len(toks) < 2 or toks[1][0] != "word":
            raise DefError(path, no, f"pole {head} bez typu")
        t, a, b = parse_type(toks[1][1], path, no)
        auto = False
        text = ""
        for kind, w in toks[2:]:
            if kind == "text":
                text = w
            elif w == "auto":
                auto = True
            else:
                raise DefError(path, no, f"nieznana flaga pola „{w}”")
        cur.fields.append(Field(head.upper(), t, a, b, auto, text, path, no))
    return defs


def merge_extensions(defs):
    """Adds the fields and keys of every `extend` to the definition it names."""
    by_name = {d.name: d for d in defs if d.kind != "extend"}
    out = [d for d in defs if d.kind != "extend"]
    for e in defs:
        if e.kind != "extend":
            continue
        target = by_name.get(e.name)
        if not target or target.kind not in ("table", "view", "group"):
            raise DefError(e.file, e.line, f"extend: nie ma tabeli, widoku ani grupy {e.name}")
        if e.sql:
            raise DefError(e.file, e.line, "extend nie zmienia SQL widoku")
        if target.kind == "group" and e.keys:
            raise DefError(e.keys[0].file, e.keys[0].line, "grupa nie ma kluczy")
        target.fields += e.fields
        target.keys += e.keys
    return out


def check(defs):
    names, prefixes, keys = {}, {}, {}
    for d in defs:
        if d.name in names:
            o = names[d.name]
            raise DefError(d.file, d.line, f"„{d.name}” zdefiniowano już w {o.file}, wiersz {o.line}")
        names[d.name] = d
        if d.prefix in prefixes:
            o = prefixes[d.prefix]
            raise DefError(d.file, d.line, f"prefiks {d.prefix} ma już „{o.name}”")
        prefixes[d.prefix] = d
    for d in defs:
        if d.name.lower() in CPP_KEYWORDS or d.prefix.lower() in CPP_KEYWORDS:
            raise DefError(d.file, d.line, f"nazwa „{d.name}” lub prefiks „{d.prefix}” jest słowem C++")
        if d.prefix in names and names[d.prefix] is not d:
            raise DefError(d.file, d.line, f"prefiks {d.prefix} jest nazwą innej definicji")
        if d.prefix == d.name and d.kind not in ("group", "result"):
            raise DefError(d.file, d.line, f"prefiks {d.prefix} jest nazwą samej tabeli")
        if d.kind == "alias":
            b = names.get(d.base)
            if not b or b.kind not in ("table", "view"):
                raise DefError(d.file, d.line, f"alias {d.name}: nie ma tabeli {d.base}")
            continue
        if d.kind in ("table", "view", "group") and not d.fields:
            raise DefError(d.file, d.line, f"„{d.name}” nie ma pól")
        seen = {}
        for f in d.fields:
            if f.name in seen:
                raise DefError(f.file, f.line, f"pole {f.name} powtórzone")
            seen[f.name] = f
            if f.auto and d.kind != "table":
                raise DefError(f.file, f.line, "„auto” tylko w tabeli")
            if f.auto and f.type not in ("REAL", "LONG"):
                raise DefError(f.file, f.line, "„auto” tylko dla pola REAL albo LONG")
            if f.type == "BLOB" and d.kind not in ("table", "view"):
                raise DefError(f.file, f.line, f"pole BLOB {f.name} tylko w tabeli albo widoku")
        if d.kind == "view" and not d.sql:
            raise DefError(d.file, d.line, f"widok {d.name} nie ma bloku sql")
        if d.kind == "group":
            continue
        autos = [f for f in d.fields if f.auto]
        if len(autos) > 1:
            raise DefError(d.file, d.line, f"„{d.name}”: więcej niż jedno pole auto")
        prim = [k for k in d.keys if k.primary]
        if len(prim) > 1:
            raise DefError(prim[1].file, prim[1].line, "drugi klucz główny")
        if d.kind == "table" and not prim:
            raise DefError(d.file, d.line, f"tabela {d.name} nie ma klucza głównego (key ... primary)")
        if autos and (len(prim[0].comps) != 1 or prim[0].comps[0][0] != autos[0].name):
            raise DefError(autos[0].file, autos[0].line, "pole auto musi być jedynym polem klucza głównego")
        for k in d.keys:
            if k.name in keys:
                o = keys[k.name]
                raise DefError(k.file, k.line, f"klucz {k.name} zdefiniowano już w {o.file}, wiersz {o.line}")
            keys[k.name] = k
            if k.name in names or k.name in prefixes:
                raise DefError(k.file, k.line, f"nazwa klucza {k.name} jest nazwą tabeli lub prefiksem")
            for fname, _ in k.comps:
                if fname not in seen:
                    raise DefError(k.file, k.line, f"klucz {k.name}: nie ma pola {fname}")
                if seen[fname].type == "BLOB":
                    raise DefError(k.file, k.line, f"klucz {k.name}: pole BLOB {fname} nie może być częścią klucza")


# ---------------------------------------------------------------------------------------------
# Output

FIELD_TYPE = {"BYTE": "Byte", "SHORT": "Short", "LONG": "Long", "REAL": "Real", "DATE": "Date",
              "TIME": "Time", "DECIMAL": "Decimal", "STRING": "String", "CSTRING": "CString", "BLOB": "Blob"}


def c_string(s):
    out = ['"']
    for ch in s:
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\n":
            out.append('\\n"\n    "')
        else:
            out.append(ch)
    out.append('"')
    return "".join(out)


def type_name(d):
    """C++ type of a definition: its name; a group named like its prefix gets "_GRUPA"."""
    return d.name + "_GRUPA" if d.kind == "group" and d.name == d.prefix else d.name


def emit(defs):
    tables = [d for d in defs if d.kind in ("table", "view", "alias")]
    groups = [d for d in defs if d.kind == "group"]
    results = [d for d in defs if d.kind == "result"]
    by_name = {d.name: d for d in defs}
    index = {d.name: i for i, d in enumerate(tables)}

    def base_of(d):
        return by_name[d.base] if d.kind == "alias" else d

    h = []
    h.append("// Generated by tools/kvtgen.py from the table definitions (*.kvt). Do not edit.")
    h.append("#pragma once")
    h.append('#include "platform/kelda/record.h"')
    h.append('#include "platform/kelda/shared.h"')
    h.append("")
    h.append("namespace kv::kelda {")
    h.append("")
    h.append("// Record types, named by their tables; an alias is a record of its table's type.")
    for d in [t for t in tables if t.kind != "alias"] + [t for t in tables if t.kind == "alias"]:
        if d.text:
            h.append(f"// {d.text}")
        if d.kind == "alias":
            h.append(f"struct {d.name} : {d.base} {{}};")
            h.append("")
            continue
        h.append(f"struct {d.name} {{")
        for f in d.fields:
            init = " = 0" if f.type not in ("DECIMAL", "STRING", "CSTRING", "BLOB") else ""
            comment = f"  // {f.text}" if f.text else ""
            h.append(f"  {f.cpp_type()} {f.name}{init};{comment}")
        h.append("};")
        h.append("")
    h.append("// Tables in catalogue order.")
    h.append("enum class TableId : int {")
    for d in tables:
        h.append(f"  {d.name},")
    h.append("};")
    h.append(f"inline constexpr int kTableCount = {len(tables)};")
    h.append("")
    h.append("template <class R>")
    h.append("struct TableOf;")
    for d in tables:
        h.append(f"template <> struct TableOf<{d.name}> {{ static constexpr TableId id = TableId::{d.name}; }};")
    h.append("")
    h.append("// The calling thread's record buffers, named by the tables' prefixes.")
    for d in tables:
        h.append(f"extern thread_local {d.name} {d.prefix};")
    h.append("")
    h.append("// Keys: the table and the key's place among the table's keys.")
    for d in tables:
        if d.kind == "alias":
            continue
        for i, k in enumerate(d.keys):
            h.append(f"inline constexpr Key {k.name}{{static_cast<int>(TableId::{d.name}), {i}}};")
    h.append("")
    if results:
        cnt = max(r.count for r in results)
        width = max(r.width for r in results)
        h.append(f"// Result files: one record of {cnt} text fields P1 ... P{cnt}.")
        h.append("struct ResultRecord {")
        for i in range(1, cnt + 1):
            h.append(f"  kv::String<{width}> P{i};")
        h.append("};")
        h.append(f"inline constexpr int kResultFieldCount = {cnt};")
        h.append(f"inline constexpr int kResultFieldWidth = {width};")
        h.append("enum class ResultFileId : int {")
        for r in results:
            h.append(f"  {r.name},")
        h.append("};")
        h.append(f"inline constexpr int kResultFileCount = {len(results)};")
        for r in results:
            h.append(f"extern thread_local ResultRecord {r.prefix};")
        h.append("")
    h.append("// Globals and groups. Shared groups are one instance for the library, their fields safe to")
    h.append("// read and write from any thread; thread groups are one instance per thread.")
    for g in groups:
        if g.text:
            h.append(f"// {g.text}")
        h.append(f"struct {type_name(g)} {{")
        for f in g.fields:
            comment = f"  // {f.text}" if f.text else ""
            if g.thread:
                init = " = 0" if f.type not in ("DECIMAL", "STRING", "CSTRING", "BLOB") else ""
                h.append(f"  {f.cpp_type()} {f.name}{init};{comment}")
            else:
                h.append(f"  {f.cpp_type(shared=True)} {f.name};{comment}")
        h.append("};")
        if g.thread:
            h.append(f"extern thread_local {type_name(g)} {g.prefix};")
        else:
            h.append(f"extern {type_name(g)} {g.prefix};")
        h.append("")
    h.append("// The catalogue: every table, view and alias, with its fields and keys.")
    h.append("const TableDef& Table(TableId id);")
    h.append("const TableDef* Tables();")
    h.append("template <class R>")
    h.append("const TableDef& TableFor() { return Table(TableOf<R>::id); }")
    h.append("// Globals and groups by name, for the setters by name.")
    h.append("const GroupDef* Groups();")
    h.append(f"inline constexpr int kGroupCount = {len(groups)};")
    if results:
        h.append("const ResultFileDef& ResultFileDefinition(ResultFileId id);")
        h.append("// Field Pn of a result record by its 0-based place (n - 1).")
        h.append("kv::String<kResultFieldWidth>& ResultField(ResultRecord& record, int index);")
    h.append("")
    h.append("}  // namespace kv::kelda")
    h.append("")

    c = []
    c.append("// Generated by tools/kvtgen.py from the table definitions (*.kvt). Do not edit.")
    c.append('#include "kelda/tables.h"')
    c.append("")
    c.append("namespace kv::kelda {")
    c.append("")
    for d in tables:
        c.append(f"thread_local {d.name} {d.prefix};")
    for r in results:
        c.append(f"thread_local ResultRecord {r.prefix};")
    for g in groups:
        c.append(f"{'thread_local ' if g.thread else ''}{type_name(g)} {g.prefix};")
    c.append("")
    c.append("namespace {")
    c.append("")
    for d in tables:
        if d.kind == "alias":
            continue
        c.append(f"const FieldDef kFields{d.name}[] = {{")
        for f in d.fields:
            c.append(f"    MakeField<&{d.name}::{f.name}>(\"{f.name}\", FieldType::{FIELD_TYPE[f.type]}, "
                     f"{f.size}, {f.scale}, {'true' if f.auto else 'false'}),")
        c.append("};")
        for i, k in enumerate(d.keys):
            fidx = {f.name: j for j, f in enumerate(d.fields)}
            comps = ", ".join(f"{{{fidx[n]}, {'true' if desc else 'false'}}}" for n, desc in k.comps)
            c.append(f"const KeyComponent kKey{d.name}_{i}[] = {{{comps}}};")
        if d.keys:
            c.append(f"const KeyDef kKeys{d.name}[] = {{")
            for i, k in enumerate(d.keys):
                c.append(f"    {{\"{k.name}\", {'true' if k.primary else 'false'}, "
                         f"{'true' if k.unique else 'false'}, kKey{d.name}_{i}, {len(k.comps)}}},")
            c.append("};")
        c.append("")
    for d in tables:
        b = base_of(d)
        c.append(f"void* Buffer{d.name}() {{ return static_cast<{b.name}*>(&{d.prefix}); }}")
        c.append(f"void Clear{d.name}(void* r) {{ *static_cast<{b.name}*>(r) = {b.name}{{}}; }}")
        c.append(f"void Copy{d.name}(void* to, const void* from) "
                 f"{{ *static_cast<{b.name}*>(to) = *static_cast<const {b.name}*>(from); }}")
        c.append(f"void* New{d.name}() {{ return new {b.name}{{}}; }}")
        c.append(f"void Delete{d.name}(void* r) {{ delete static_cast<{b.name}*>(r); }}")
    c.append("")
    c.append("const TableDef kTables[] = {")
    for d in tables:
        b = base_of(d)
        kind = {"table": "Table", "view": "View", "alias": "Alias"}[d.kind]
        keys = f"kKeys{b.name}" if b.keys else "nullptr"
        sql = c_string("\n".join(b.sql).strip("\n")) if b.kind == "view" else "nullptr"
        auto = next((j for j, f in enumerate(b.fields) if f.auto), -1)
        c.append(f"    {{\"{d.name}\", \"{d.prefix}\", \"{b.name}\", TableKind::{kind}, {index[b.name]}, "
                 f"kFields{b.name}, {len(b.fields)}, {keys}, {len(b.keys)}, {auto},")
        c.append(f"     {sql},")
        c.append(f"     {c_string(d.text or b.text)}, &Buffer{d.name}, &Clear{d.name}, &Copy{d.name}, "
                 f"&New{d.name}, &Delete{d.name}}},")
    c.append("};")
    c.append("")
    for g in groups:
        c.append(f"const GroupFieldDef kGroup{g.name}[] = {{")
        for f in g.fields:
            c.append(f"    MakeGroupField<&{type_name(g)}::{f.name}>(\"{f.name}\", FieldType::{FIELD_TYPE[f.type]}, "
                     f"{f.size}, {f.scale}),")
        c.append("};")
        c.append(f"void* Group{g.name}() {{ return &{g.prefix}; }}")
    if groups:
        c.append("const GroupDef kGroups[] = {")
        for g in groups:
            c.append(f"    {{\"{g.name}\", \"{g.prefix}\", {'true' if g.thread else 'false'}, kGroup{g.name}, "
                     f"{len(g.fields)}, &Group{g.name}, {c_string(g.text)}}},")
        c.append("};")
    if results:
        for r in results:
            c.append(f"void* Result{r.name}() {{ return &{r.prefix}; }}")
        c.append("const ResultFileDef kResults[] = {")
        for r in results:
            c.append(f"    {{\"{r.name}\", \"{r.prefix}\", {r.count}, {r.width}, &Result{r.name}}},")
        c.append("};")
    c.append("")
    c.append("}  // namespace")
    c.append("")
    c.append("const TableDef& Table(TableId id) { return kTables[static_cast<int>(id)]; }")
    c.append("const TableDef* Tables() { return kTables; }")
    c.append(f"const GroupDef* Groups() {{ return {'kGroups' if groups else 'nullptr'}; }}")
    if results:
        c.append("const ResultFileDef& ResultFileDefinition(ResultFileId id) { return kResults[static_cast<int>(id)]; }")
        c.append("kv::String<kResultFieldWidth>& ResultField(ResultRecord& record, int index) {")
        c.append("  static kv::String<kResultFieldWidth> ResultRecord::* const fields[] = {")
        cnt = max(r.count for r in results)
        for i in range(1, cnt + 1):
            c.append(f"      &ResultRecord::P{i},")
        c.append("  };")
        c.append("  return record.*fields[index];")
        c.append("}")
    c.append("")
    c.append("}  // namespace kv::kelda")
    c.append("")
    return "\n".join(h), "\n".join(c)


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


def main(argv):
    if len(argv) < 3 or argv[1] != "--out":
        print("użycie: kvtgen.py --out KATALOG PLIK.kvt ...", file=sys.stderr)
        return 2
    out = argv[2]
    files = sorted(argv[3:])
    defs = []
    try:
        for path in files:
            with open(path, encoding="utf-8") as f:
                defs += parse_file(os.path.relpath(path), f.read())
        defs = merge_extensions(defs)
        check(defs)
    except DefError as e:
        print(f"kvtgen: {e}", file=sys.stderr)
        return 1
    except (OSError, UnicodeDecodeError) as e:
        print(f"kvtgen: {e}", file=sys.stderr)
        return 1
    # Tables in a fixed order: by name, so that the catalogue does not depend on file names.
    kinds = {"table": 0, "view": 0, "alias": 0, "group": 1, "result": 2}
    defs.sort(key=lambda d: (kinds[d.kind], d.name))
    header, source = emit(defs)
    write_if_changed(os.path.join(out, "kelda", "tables.h"), header)
    write_if_changed(os.path.join(out, "kelda", "tables.cpp"), source)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
