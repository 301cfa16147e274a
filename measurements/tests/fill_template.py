#!/usr/bin/python3
"""Fills the program's measurement template (.xlsx) as a user does in a spreadsheet program
(openpyxl): the template's row copied into rows 2 and 3, each with its own label (a date, a text),
entry flow Ve and entry pH, the pH switched on by its value. Usage: fill_template.py IN OUT."""
import datetime
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
sheet = book.active
header = [cell.value for cell in sheet[1]]
template = [cell.value for cell in sheet[2]]
ve, ph = header.index("Ve") + 1, header.index("PH da Água (Entrada)") + 1
for row, label, flow, value in ((2, datetime.datetime(2024, 1, 31, 8, 30), 25, 7.5), (3, "fev", 30.5, 7.1)):
    for column, cell in enumerate(template, start=1):
        sheet.cell(row=row, column=column).value = cell
    sheet.cell(row=row, column=1).value = label
    sheet.cell(row=row, column=ve).value = flow
    sheet.cell(row=row, column=ph).value = value
book.save(sys.argv[2])
