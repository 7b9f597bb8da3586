#!/usr/bin/env python3
"""Serves the web build on 127.0.0.1 as a real host would: compressed.

A file with a precompressed copy beside it (NAME.gz, which scripts/web
makes) goes out as that copy with Content-Encoding: gzip when the request
accepts gzip; every file with its own Content-Type (application/wasm for
the .wasm, which the browser's streaming compile asks for). Only files
inside the site's folder are served: the path is resolved, links and all,
and anything that lands outside is not found.

Usage: serve.py SITE_DIR [PORT]   (scripts/web --serve runs it; port 8080)
"""
import email.utils
import http.server
import os
import socketserver
import sys
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".css": "text/css; charset=utf-8",
}


def accepts_gzip(header):
    """Whether an Accept-Encoding header takes gzip (and not with q=0)."""
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        if name.strip().lower() in ("gzip", "*"):
            q = params.strip()
            if q.startswith("q="):
                try:
                    return float(q[2:]) > 0
                except ValueError:
                    return False
            return True
    return False


def resolve(root, url_path):
    """The file a URL path names inside root, or None when it names none there."""
    path = urllib.parse.unquote(urllib.parse.urlsplit(url_path).path)
    if "\0" in path:
        return None
    full = os.path.realpath(os.path.join(root, path.lstrip("/")))
    if os.path.commonpath([root, full]) != root:
        return None
    if os.path.isdir(full):
        full = os.path.join(full, "index.html")
    return full if os.path.isfile(full) else None


class Handler(http.server.BaseHTTPRequestHandler):
    root = ""  # set by make_server: the site's folder, resolved
    on_sent = None  # called with (path, bytes on the wire, bytes uncompressed)
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def answer(self, body):
        if getattr(self.server, "down", False):  # the test's network gone: no answer at all
            self.close_connection = True
            return
        f = resolve(self.root, self.path)
        if f is None:
            self.send_error(404)
            return
        mtime = int(os.path.getmtime(f))
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if email.utils.parsedate_to_datetime(since).timestamp() >= mtime:
                    self.send_response(304)
                    self.send_header("Vary", "Accept-Encoding")
                    self.end_headers()
                    return
            except (TypeError, ValueError, OverflowError):
                pass
        ctype = TYPES.get(os.path.splitext(f)[1].lower(), "application/octet-stream")
        send, encoding = f, None
        gz = f + ".gz"
        if accepts_gzip(self.headers.get("Accept-Encoding")) and os.path.isfile(gz) and \
                os.path.getmtime(gz) >= mtime:
            send, encoding = gz, "gzip"
        with open(send, "rb") as fh:
            data = fh.read()
        self.send_response(200)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(data)))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Last-Modified", email.utils.formatdate(mtime, usegmt=True))
        self.end_headers()
        if body:
            self.wfile.write(data)
            if self.on_sent:
                self.on_sent(urllib.parse.urlsplit(self.path).path, len(data), os.path.getsize(f))


def make_server(site, port, on_sent=None):
    """A threaded server of site on 127.0.0.1:port (0: any free port), not yet running."""
    handler = type("SiteHandler", (Handler,), {"root": os.path.realpath(site), "on_sent": staticmethod(on_sent)
                                               if on_sent else None})
    socketserver.ThreadingTCPServer.allow_reuse_address = True
    httpd = socketserver.ThreadingTCPServer(("127.0.0.1", port), handler)
    httpd.daemon_threads = True
    return httpd


def start(site, port=0, on_sent=None):
    """Serves in a background thread; returns the server (shutdown() ends it)."""
    httpd = make_server(site, port, on_sent)
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    return httpd


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    httpd = make_server(sys.argv[1], port)
    try:
        httpd.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
