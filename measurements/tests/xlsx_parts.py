# Every part of a workbook but its creation time (docProps/core.xml): its name and a digest of
# its bytes, one a line, in the order the file holds them.
import hashlib
import sys
import zipfile

with zipfile.ZipFile(sys.argv[1]) as book:
    for part in book.infolist():
        if part.filename != "docProps/core.xml":
            print(part.filename, hashlib.sha256(book.read(part)).hexdigest())
