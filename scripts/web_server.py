#!/usr/bin/env python3
"""Serves the browser build (build/web/) on 127.0.0.1 only, with the cross-origin isolation headers
that let a page start threads (Cross-Origin-Opener-Policy and Cross-Origin-Embedder-Policy), the
WebAssembly MIME type, and no caching (a rebuilt game is what a reload gets).

    python3 scripts/web_server.py [--port N] [--folder DIR]     (port 0: any free one; printed)
"""
import argparse
import functools
import http.server
import os
import sys
import threading

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    isolate = True

    def end_headers(self):
        if self.isolate:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
            self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, fmt, *args):  # quiet: the test prints what matters
        pass


class PlainHandler(Handler):
    """The same without the isolation headers: a page like most hosts serve, which gets no threads."""

    isolate = False


class Server(http.server.ThreadingHTTPServer):
    """A browser that closes a connection early (a page reloaded or closed mid-download) is normal:
    it is not reported as an error; anything else still is."""

    def handle_error(self, request, client_address):
        if isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError, ConnectionAbortedError)):
            return
        super().handle_error(request, client_address)


def start(folder, port=0, isolate=True):
    """Starts serving `folder` in a background thread; returns the server (server_address[1] is the port)."""
    handler = functools.partial(Handler if isolate else PlainHandler, directory=folder)
    server = Server(("127.0.0.1", port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--port", type=int, default=8080)
    ap.add_argument("--folder", default=os.path.join(ROOT, "build", "web"))
    ap.add_argument("--no-isolation", action="store_true", help="without the cross-origin isolation headers")
    a = ap.parse_args()
    if not os.path.isfile(os.path.join(a.folder, "index.html")):
        sys.exit(f"web_server: no index.html in {a.folder} (make web builds it)")
    server = start(a.folder, a.port, not a.no_isolation)
    print(f"serving {a.folder} at http://127.0.0.1:{server.server_address[1]}/ (Ctrl-C stops)", flush=True)
    try:
        threading.Event().wait()
    except KeyboardInterrupt:
        server.shutdown()


if __name__ == "__main__":
    main()
