#!/usr/bin/env python3
"""Reads an .xls workbook back for the tests and prints what a person opening it would see, as JSON.

The cells, fonts, formats, page breaks and default row height come from xlrd (python3-xlrd), an
independent reader of the format. What xlrd does not read (the page header and footer, the margins,
the printed grid, the protection, the page setup) comes from a small reader of the sheet's records
below, over the workbook stream that xlrd's compound-file reader gives. It also checks that no record
holds more than 8,224 bytes of data and counts the CONTINUE records.

    xls_read.py FILE.xls
"""
import json
import struct
import sys

import xlrd
from xlrd import compdoc

KINDS = {
    xlrd.XL_CELL_EMPTY: "empty",
    xlrd.XL_CELL_TEXT: "text",
    xlrd.XL_CELL_NUMBER: "number",
    xlrd.XL_CELL_DATE: "date",
    xlrd.XL_CELL_BOOLEAN: "boolean",
    xlrd.XL_CELL_ERROR: "error",
    xlrd.XL_CELL_BLANK: "blank",
}
ALIGN = {0: "general", 1: "left", 2: "centre", 3: "right", 4: "fill", 5: "justify"}


def unicode_string(data, pos, count_size):
    if count_size == 1:
        count = data[pos]
    else:
        count = struct.unpack_from("<H", data, pos)[0]
    pos += count_size
    flags = data[pos]
    pos += 1
    if flags & 1:
        return data[pos:pos + 2 * count].decode("utf-16-le")
    return data[pos:pos + count].decode("latin-1")


def records(stream):
    pos = 0
    while pos + 4 <= len(stream):
        rtype, size = struct.unpack_from("<HH", stream, pos)
        yield pos, rtype, stream[pos + 4:pos + 4 + size]
        pos += 4 + size


def sheet_records(stream):
    """Header, footer, margins, grid, protection and page setup of the first sheet."""
    out = {"max_record": 0, "continue_records": 0, "margins": {}}
    sheet_at = None
    for _, rtype, data in records(stream):
        out["max_record"] = max(out["max_record"], len(data))
        if rtype == 0x003C:
            out["continue_records"] += 1
        if rtype == 0x0085 and sheet_at is None:
            sheet_at = struct.unpack_from("<I", data, 0)[0]
    if sheet_at is None:
        return out
    names = {0x26: "left", 0x27: "right", 0x28: "top", 0x29: "bottom"}
    for _, rtype, data in records(stream[sheet_at:]):
        if rtype == 0x000A:
            break
        if rtype == 0x0014 and data:
            out["header"] = unicode_string(data, 0, 2)
        elif rtype == 0x0015 and data:
            out["footer"] = unicode_string(data, 0, 2)
        elif rtype in names:
            out["margins"][names[rtype]] = struct.unpack_from("<d", data, 0)[0]
        elif rtype == 0x002B:
            out["print_grid"] = struct.unpack_from("<H", data, 0)[0]
        elif rtype == 0x0012:
            out["protect"] = struct.unpack_from("<H", data, 0)[0]
        elif rtype == 0x00A1:
            paper, scale = struct.unpack_from("<HH", data, 0)
            out["setup"] = {"paper": paper, "scale": scale}
    return out


def main():
    path = sys.argv[1]
    book = xlrd.open_workbook(path, formatting_info=True, ragged_rows=True)
    sheet = book.sheet_by_index(0)
    fonts = [{"name": f.name, "size": f.height / 20, "bold": bool(f.bold), "italic": bool(f.italic),
              "underline": f.underline_type, "strike": bool(f.struck_out), "charset": f.character_set}
             for f in book.font_list]
    cells = []  # [row, column, cell] of every cell that is not empty, both from 1
    for r in range(sheet.nrows):
        for c in range(sheet.row_len(r)):
            cell = sheet.cell(r, c)
            kind = KINDS[cell.ctype]
            if kind == "empty":
                continue
            xf = book.xf_list[cell.xf_index]
            font = book.font_list[xf.font_index]
            item = {"t": kind, "v": cell.value, "bold": bool(font.bold), "font": xf.font_index,
                    "format": book.format_map[xf.format_key].format_str,
                    "align": ALIGN.get(xf.alignment.hor_align, str(xf.alignment.hor_align))}
            if kind == "date":
                y, m, d, hh, mm, ss = xlrd.xldate_as_tuple(cell.value, book.datemode)
                item["iso"] = "%04d-%02d-%02d" % (y, m, d)
            cells.append([r + 1, c + 1, item])
    stream = compdoc.CompDoc(open(path, "rb").read()).get_named_stream("Workbook")
    result = {
        "sheets": book.sheet_names(),
        "datemode": book.datemode,
        "nrows": sheet.nrows,
        "ncols": sheet.ncols,
        "cells": cells,
        "fonts": fonts,
        "page_breaks": [b[0] for b in sheet.horizontal_page_breaks],
        "default_row_height": sheet.default_row_height,
        "widths": {str(c + 1): info.width / 256 for c, info in sheet.colinfo_map.items()},
        "records": sheet_records(stream),
    }
    json.dump(result, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
