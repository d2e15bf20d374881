"""The placeholder table (assets/placeholders.tsv) as the art tools read it:
every picture's listed size, and the groups its comment lines head."""

from pathlib import Path

MAX_TABLE_BYTES = 1 << 20


def read_table(path):
    """[(group, [(name, width, height), ...]), ...] in the table's order.

    A group is headed by a comment line directly before its first row; the
    comments at the top of the file head nothing."""
    data = Path(path).read_bytes()
    if len(data) > MAX_TABLE_BYTES:
        raise ValueError(f"{path}: larger than {MAX_TABLE_BYTES} bytes")
    groups, heading = [], None
    for number, line in enumerate(data.decode("utf-8").splitlines(), 1):
        if not line.strip():
            heading = None
            continue
        if line.startswith("#"):
            heading = line.lstrip("# ").strip()
            continue
        fields = line.split("\t")
        if len(fields) != 3:
            raise ValueError(f"{path}:{number}: expected name, width and height separated by tabs")
        if heading is not None or not groups:
            groups.append((heading or "Pictures", []))
            heading = None
        groups[-1][1].append((fields[0].strip(), int(fields[1]), int(fields[2])))
    return groups


def sizes(path):
    return {name: (w, h) for _, rows in read_table(path) for name, w, h in rows}
