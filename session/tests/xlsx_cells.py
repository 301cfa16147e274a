#!/usr/bin/python3
"""Prints a workbook as a spreadsheet program reads it (openpyxl): the sheet names, then every
cell that holds a value, one a line: its place, "number" or "text", the value (a number as
Python's exact repr of its double), "bold" or "plain", and its number format. Of the active
sheet only; with "--all" of every sheet, each after a line "sheet" and its name."""
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
print("sheets", book.sheetnames)
every = sys.argv[2:] == ["--all"]
for sheet in book.worksheets if every else [book.active]:
    if every:
        print("sheet", sheet.title)
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            if isinstance(cell.value, (int, float)):
                kind, value = "number", repr(float(cell.value))
            else:
                kind, value = "text", repr(cell.value)
            print(cell.coordinate, kind, value, "bold" if cell.font.b else "plain", cell.number_format)
