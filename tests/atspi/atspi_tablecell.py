"""A table's cell as a screen reader reads it, over AT-SPI.

Usage: atspi_tablecell.py PID TABLE ROW COLUMN
Finds the program's shown table named TABLE and prints, one per line, the
cell's name and its column's header as AT-SPI gives them. Exit status 0 when
the cell was read.
"""

import sys
import time

import pyatspi


def children(node):
    return [c for c in (node.getChildAtIndex(i) for i in range(node.childCount)) if c is not None]


def find(node, role, name):
    if node.getRole() == role and node.name == name:
        return node
    for child in children(node):
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def main():
    pid, table_name, row, column = int(sys.argv[1]), sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        try:
            for app in children(pyatspi.Registry.getDesktop(0)):
                if app.get_process_id() != pid:
                    continue
                table = find(app, pyatspi.ROLE_TABLE, table_name)
                if table is None:
                    continue
                cells = table.queryTable()
                cell = cells.getAccessibleAt(row, column)
                header = cells.getColumnHeader(column)
                heading = header.name if header is not None else cells.getColumnDescription(column)
                # One line each: a header's line breaks read as spaces.
                print(" ".join(cell.name.split()))
                print(" ".join(heading.split()))
                return 0
        except Exception:  # the tree changes while it is read
            pass
        time.sleep(0.2)
    print("no table named %s" % table_name, file=sys.stderr)
    return 1


sys.exit(main())
