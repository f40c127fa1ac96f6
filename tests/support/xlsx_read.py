# Prints what a workbook holds, read by an independent reader, for the workbook tests:
#   SHEETS|<name>|<name>...
#   CELL|<sheet>|<ref>|<n or s>|<value>|<number format>|<font size>|<alignment>|<left>,<top>,<bottom>,<right>
#   ROW|<sheet>|<row>|<height>
#   BREAKS|<sheet>|<row>,<row>...
#   PAGE|<sheet>|<orientation>|<paper size>
import sys
try:
    import openpyxl
except ImportError:
    print("NO-OPENPYXL")
    sys.exit(0)

book = openpyxl.load_workbook(sys.argv[1])
print("SHEETS|" + "|".join(book.sheetnames))
for ws in book.worksheets:
    for row in ws.iter_rows():
        for c in row:
            b = c.border
            edges = ",".join((e.style or "") for e in (b.left, b.top, b.bottom, b.right))
            styled = c.number_format != "General" or edges != ",,," or c.alignment.horizontal
            if c.value is None and not styled:
                continue
            kind = "n" if isinstance(c.value, (int, float)) else "s"
            value = "" if c.value is None else repr(c.value) if kind == "n" else str(c.value)
            size = c.font.sz if c.font is not None and c.font.sz is not None else ""
            print("CELL|%s|%s|%s|%s|%s|%s|%s|%s" % (ws.title, c.coordinate, kind, value, c.number_format,
                                                   size, c.alignment.horizontal or "", edges))
    for r, d in sorted(ws.row_dimensions.items()):
        if d.height is not None:
            print("ROW|%s|%d|%s" % (ws.title, r, d.height))
    breaks = [str(b.id) for b in ws.row_breaks.brk]
    if breaks:
        print("BREAKS|%s|%s" % (ws.title, ",".join(breaks)))
    print("PAGE|%s|%s|%s" % (ws.title, ws.page_setup.orientation, ws.page_setup.paperSize))
