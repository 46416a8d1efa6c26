"""Prints what a terminal emulator that knows no repeat (pyte) shows after
the bytes of a log: the 25 rows of 80 columns without trailing blanks, then
"cursor ROW COLUMN" (1-based) or "cursor hidden".

  pyte_screen.py LOG
"""
import sys

import pyte

screen = pyte.Screen(80, 25)
with open(sys.argv[1], "rb") as log:
    pyte.ByteStream(screen).feed(log.read())
for line in screen.display:
    print(line.rstrip(" "))
if screen.cursor.hidden:
    print("cursor hidden")
else:
    print("cursor %d %d" % (screen.cursor.y + 1, screen.cursor.x + 1))
