#!/usr/bin/env python3
"""Serves the browser build's page on a local port.

The page's threads share memory, which browsers allow only to a cross-origin isolated page in a
secure context, so every answer carries the two isolation headers, and --https serves over TLS
(for a phone: a browser counts plain http as secure on localhost alone). Usage:
serve.py DIR [PORT] [--bind ADDRESS] [--https] [--tls-dir DIR] [--sent-log FILE] (PORT 0 picks a
free one); the address to open is printed as the first line.

--https makes a certificate of its own on the spot with openssl, for this machine's names and
addresses, kept in --tls-dir (default DIR/../tls) and made again when it is near its end or the
addresses changed; a phone's browser warns about it once, since nobody it knows signed it.

Where the build left a compressed copy beside a file (NAME.gz, as build-game.sh makes for the
program, its script and the packed content), a browser that accepts gzip gets that instead.
"""
import argparse
import email.utils
import functools
import http.server
import ipaddress
import os
import socket
import ssl
import subprocess
import sys


class IsolatedHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
    }

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        packed = path + ".gz"
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (accepts and os.path.isfile(path) and os.path.isfile(packed)
                and os.path.getmtime(packed) >= os.path.getmtime(path)):
            return super().send_head()
        stat = os.stat(packed)
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if int(stat.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.send_response(304)
                    self.send_header("Vary", "Accept-Encoding")
                    self.end_headers()
                    return None
            except (TypeError, ValueError, OverflowError):
                pass
        f = open(packed, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.end_headers()
        return f

    def copyfile(self, source, outputfile):
        super().copyfile(source, outputfile)
        if self.server.sent_log:
            # What went over the wire: the body as sent (compressed where it was), per request.
            with open(self.server.sent_log, "a") as log:
                log.write(f"{self.path} {source.tell()}\n")

    def log_message(self, format, *args):  # quiet: one line per request is noise here
        pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    sent_log = None

    def handle_error(self, request, client_address):
        # A browser that refused the certificate or closed early is no fault of the server.
        if isinstance(sys.exc_info()[1], (ssl.SSLError, ConnectionError)):
            return
        super().handle_error(request, client_address)


def lan_address():
    """The address other machines on the network reach this one at (none is sent anything)."""
    probe = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    try:
        probe.connect(("192.0.2.1", 9))  # a documentation address: only the route is looked up
        return probe.getsockname()[0]
    except OSError:
        return None
    finally:
        probe.close()


def make_certificate(folder, names):
    """A self-signed certificate and key for NAMES (host names and addresses) in FOLDER."""
    os.makedirs(folder, mode=0o700, exist_ok=True)
    cert, key, made_for = (os.path.join(folder, f) for f in ("cert.pem", "key.pem", "names.txt"))
    wanted = "\n".join(sorted(names))
    fresh = os.path.isfile(cert) and os.path.isfile(key) and os.path.isfile(made_for) \
        and open(made_for).read() == wanted \
        and subprocess.run(["openssl", "x509", "-checkend", "86400", "-noout", "-in", cert],
                           stdout=subprocess.DEVNULL).returncode == 0
    if not fresh:
        alt = []
        for name in sorted(names):
            try:
                ipaddress.ip_address(name)
                alt.append(f"IP:{name}")
            except ValueError:
                alt.append(f"DNS:{name}")
        old = os.umask(0o077)
        try:
            subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-sha256", "-days", "30",
                            "-subj", "/CN=Kestrel on this machine", "-addext", "subjectAltName=" + ",".join(alt),
                            "-keyout", key, "-out", cert], check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        finally:
            os.umask(old)
        with open(made_for, "w") as f:
            f.write(wanted)
    return cert, key


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("dir")
    parser.add_argument("port", nargs="?", type=int, default=8080)
    parser.add_argument("--bind", default=None, help="default 127.0.0.1, or 0.0.0.0 with --https")
    parser.add_argument("--https", action="store_true", help="serve over TLS, for a phone on the network")
    parser.add_argument("--tls-dir", default=None)
    parser.add_argument("--sent-log", default=None, help="append each answer's path and body bytes to this file")
    args = parser.parse_args()
    bind = args.bind or ("0.0.0.0" if args.https else "127.0.0.1")
    handler = functools.partial(IsolatedHandler, directory=args.dir)
    server = Server((bind, args.port), handler)
    server.sent_log = args.sent_log
    host, port = server.server_address[:2]
    # The address to open: this machine's on the network when every interface listens.
    shown = host
    if host in ("0.0.0.0", "::"):
        shown = lan_address() or "127.0.0.1"
    scheme = "http"
    if args.https:
        names = {"localhost", "127.0.0.1", shown, socket.gethostname()}
        if host not in ("0.0.0.0", "::"):
            names.add(host)
        cert, key = make_certificate(args.tls_dir or os.path.join(os.path.dirname(os.path.abspath(args.dir)), "tls"),
                                     names)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        # The handshake happens in the request's thread: a phone that refuses the certificate
        # holds up nobody else.
        server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
        scheme = "https"
    print(f"{scheme}://{shown}:{port}/kestrel.html", flush=True)
    if args.https:
        print("Open that address on a phone on the same network; its browser warns once about this "
              "machine's own certificate (continue to the site).", file=sys.stderr, flush=True)
    elif host not in ("127.0.0.1", "localhost", "::1"):
        print("A browser runs the game from plain http only on this machine (localhost); for a phone, "
              "serve with --https.", file=sys.stderr, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
