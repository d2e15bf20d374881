#!/usr/bin/python3
"""Serves out/web/ on 127.0.0.1, port 8000 or the next free one, and prints
the address to open. Only this machine can reach it. Ctrl-C stops it."""

import functools
import http.server
import os
import sys

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "out", "web")
if not os.path.exists(os.path.join(folder, "index.html")):
    sys.exit("out/web/index.html is missing: run make web first")
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
for port in range(8000, 8100):
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        break
    except OSError:
        continue
else:
    sys.exit("no free port between 8000 and 8099 on 127.0.0.1")
print(f"open http://127.0.0.1:{port}/ (Ctrl-C stops)", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
