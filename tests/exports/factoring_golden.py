#!/usr/bin/env python3
"""Golden factoring files of the demo documents, built from the record layout alone.

    factoring_golden.py build DIR CLIENT PLUS MINUS   the four files of the marked demo documents
    factoring_golden.py fields FILE                    each record's fields, decoded with cp1250

The records: 274 bytes, 0-based offsets, every byte not listed a blank, CR LF at 272-273.
Data ("REC" positive, "GUT" negative): 4 "001", 8 client, 11 "K", 13 payer (9 digits), 22 number
(first 10 characters), 33 DDMMYY, 39 amount (15), 55 "000", 59 due days (3) or "506", 63 currency
code (3), 66 name, 106 street, 146 postcode + " " + town (40 each), 187 "00000", 193 "000000".
Trailer "END": 4 "001", 8 client, 39 the total, 187 the record count (5 digits).
"""
import json
import sys
from decimal import Decimal

POLISH = dict(zip("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ", "acelnoszzACELNOSZZ"))
CODES = {"PLN": 0, "USD": 1, "SEK": 2, "CZK": 5, "GBP": 9, "HUF": 11, "DKK": 17, "NOK": 20, "EUR": 36}
FIELDS = [(0, 3, "kind"), (4, 3, "one"), (8, 3, "client"), (11, 1, "k"), (13, 9, "payer"), (22, 10, "number"),
          (33, 6, "date"), (39, 15, "amount"), (55, 3, "zeros3"), (59, 3, "days"), (63, 3, "currency"),
          (66, 40, "name"), (106, 40, "street"), (146, 40, "town"), (187, 5, "count"), (193, 6, "zeros6")]


def plain(text):
    return "".join(POLISH.get(c, c) for c in text.replace("\r\n", " "))


def amount(value, negative):
    text = f"{abs(value):.2f}".replace(".", ",")
    return ("-" + text.rjust(14, "0")) if negative else text.rjust(15, "0")


def record(fields):
    buf = bytearray(b" " * 274)
    buf[272:274] = b"\r\n"
    for offset, text in fields:
        data = text.encode("cp1250")
        buf[offset:offset + len(data)] = data
    assert len(buf) == 274
    return bytes(buf)


def data_record(client, negative, currency, doc):
    payer, number, date, value, days, name, street, postcode, town = doc
    return record([(0, "GUT" if negative else "REC"), (4, "001"), (8, f"{client:03d}"), (11, "K"),
                   (13, f"{payer:09d}"), (22, number[:10]), (33, date), (39, amount(Decimal(value), negative)),
                   (55, "000"), (59, "506" if negative else f"{days:03d}"), (63, f"{CODES[currency]:03d}"),
                   (66, plain(name)[:40]), (106, plain(street)[:40]), (146, plain(postcode + " " + town)[:40]),
                   (187, "00000"), (193, "000000")])


def trailer(client, negative, docs):
    total = sum(Decimal(d[3]) for d in docs)
    return record([(0, "END"), (4, "001"), (8, f"{client:03d}"), (39, amount(total, negative)),
                   (187, f"{len(docs):05d}")])


ZOLTY = ("Przedsiębiorstwo Handlowo-Usługowe „Żółty Młyn”\r\nŁucja Ćwik-Śliwińska", "ul. Źródlana 12/4", "90-001",
         "Łódź")
ZIEBA = ("Hurtownia Ogrodnicza Zięba Sp. z o.o.", "ul. Różana 8", "00-950", "Warszawa")
SCHNEIDER = ("Schneider Baubedarf GmbH & Co. KG", "Hauptstraße 12", "10115", "Berlin")


def demo_files():
    """The demo documents of October 2025 by file: (currency, negative, documents)."""
    def doc(payer, number, day, value, days, who):
        return (payer, number, f"{day:02d}1025", value, days) + who
    return [
        ("PLN", False, [doc(3300001, "FV 1/10/2025", 6, "1234.50", 14, ZOLTY),
                        doc(3300002, "FV 2/10/2025", 8, "861.00", 30, ZIEBA)]),
        ("EUR", False, [doc(3300003, "FV 4/10/2025", 16, "1000.00", 21, SCHNEIDER),
                        doc(3300003, "FV 5/10/2025", 20, "250.40", 0, SCHNEIDER)]),
        ("PLN", True, [doc(3300001, "FVk 1/10/2025", 13, "-200.00", 0, ZOLTY),
                       doc(3300002, "FVk 2/10/2025", 15, "-61.50", 0, ZIEBA)]),
        ("EUR", True, [doc(3300003, "FVk 3/10/2025", 22, "-100.00", 0, SCHNEIDER)]),
    ]


def build(folder, client, plus, minus):
    numbers = {False: plus, True: minus}
    for currency, negative, docs in demo_files():
        name = f"{folder}/{client:03d}{'k' if negative else 'f'}{numbers[negative]:03d}.txt"
        numbers[negative] += 1
        with open(name, "wb") as f:
            for d in docs:
                f.write(data_record(client, negative, currency, d))
            f.write(trailer(client, negative, docs))
        print(name)


def fields(path):
    data = open(path, "rb").read()
    assert len(data) % 274 == 0, len(data)
    out = []
    for i in range(0, len(data), 274):
        rec = data[i:i + 274].decode("cp1250")
        assert rec[272:] == "\r\n"
        out.append({name: rec[o:o + w] for o, w, name in FIELDS})
    json.dump(out, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    if sys.argv[1] == "build":
        build(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]))
    else:
        fields(sys.argv[2])
