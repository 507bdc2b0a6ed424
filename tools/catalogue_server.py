#!/usr/bin/env python3
"""A local web server for the tests: one folder served plainly and in the cloud storage's REST
form, with faults on cue.

Usage: catalogue_server.py ROOT [--port N] [--ports COUNT] [--rules FILE] [--log FILE]
                           [--tls] [--exit-on-eof] [--verbose]

Every listener (COUNT of them, on 127.0.0.1; the first on --port, the others on free ports) serves:
  GET  /<path>                              the file ROOT/<path>
  GET  /v0/b/<bucket>/o/<encoded path>      the metadata of ROOT/<bucket>/<path> as JSON, with
                                            "downloadTokens" (the object path must be one
                                            percent-encoded segment, "/" as %2F)
  GET  /v0/b/<bucket>/o/<encoded path>?alt=media&token=T
                                            the file's bytes; 403 unless T is its first token
  POST /<anything>                          {"received": <bytes>} (an upload endpoint)
With --log FILE every request is appended to FILE as one JSON object a line: "method", "form"
(plain, metadata, media or post), "name", "query", and for a POST "type" and "body".
A file's name for the rules below is its path under ROOT, whichever form asks for it (a storage
object's name is "<bucket>/<path>"). A file's token is uuid5(URL namespace, "gs://<bucket>/<path>")
unless a rule gives "tokens".

With --tls the listeners speak https with a self-signed certificate for 127.0.0.1, made at start
with the openssl command (which a client that verifies certificates must refuse).

When all listeners are up it prints one line on standard output, "ports P1 [P2 ...]", and flushes.
With --exit-on-eof it ends when its standard input closes, so it never outlives the test that
started it.

Faults come from the rules file (JSON, read again on every request, so a test may rewrite it while
the server runs) or from the query of a plain request (`?fault=404`, `?fault=stall&seconds=5`):

  {"rules": [{"match": "icons/*.png", "fault": "stall", "seconds": 5, "on": "media"}, ...]}

"match" is a shell pattern against the name; "on" limits the rule to "plain", "metadata", "media",
"post" or "any" (the default). The first rule that matches applies. Faults:
  status      answer with "code" (404 by default; "404" and "500" are short for it)
  stall       sleep "seconds" (default 30), then answer as usual
  drop        close the connection without an answer
  cut         announce "extra" (default 1000) more bytes than are sent, send half, close
  huge        announce and send "bytes" (default 64 MiB)
  endless     send "bytes" (default 64 MiB) chunked, without announcing a length
  malformed   a body of "{not json" as application/json
  tokens      metadata with "downloadTokens" set to "tokens" (a string; "" for none)
  notoken     metadata without "downloadTokens"
  redirect    "code" (default 302) to "to"; "{port}" in it is this listener's port, so
              "http://127.0.0.1:{port}/other.png" and "file:///etc/passwd" both work
"""
import argparse
import fnmatch
import json
import mimetypes
import os
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import uuid
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, unquote, urlsplit

CHUNK = 64 * 1024
DEFAULT_BIG = 64 << 20


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "CatalogueServer/1"

    # --- plumbing -------------------------------------------------------------------------------

    def log_message(self, fmt, *args):
        if self.server.options.verbose:
            sys.stderr.write("catalogue_server: " + (fmt % args) + "\n")

    def record(self, **entry):
        log = self.server.options.log
        if not log:
            return
        with self.server.lock, open(log, "a", encoding="utf-8") as f:
            f.write(json.dumps(entry) + "\n")

    def answer(self, code, body=b"", content_type="application/octet-stream", headers=()):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for k, v in headers:
            self.send_header(k, v)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def json_answer(self, code, value):
        self.answer(code, json.dumps(value).encode(), "application/json")

    def storage_error(self, code, message):
        self.json_answer(code, {"error": {"code": code, "message": message}})

    def file_of(self, name):
        """The file's full path if it lies inside ROOT and exists, else None."""
        root = self.server.options.root
        full = os.path.realpath(os.path.join(root, name))
        if not (full == root or full.startswith(root + os.sep)) or not os.path.isfile(full):
            return None
        return full

    def rule_for(self, name, form, query):
        if "fault" in query:
            return {k: v[0] for k, v in query.items()}
        path = self.server.options.rules
        if not path:
            return None
        try:
            with open(path, encoding="utf-8") as f:
                rules = json.load(f).get("rules", [])
        except (OSError, ValueError):
            return None
        for rule in rules:
            on = rule.get("on", "any")
            if on in ("any", form) and fnmatch.fnmatchcase(name, rule.get("match", "*")):
                return rule
        return None

    # --- faults ---------------------------------------------------------------------------------

    def fault(self, rule, form):
        """Carries out a fault that replaces the answer; False for those that change it."""
        kind = str(rule.get("fault", ""))
        if kind in ("404", "500"):
            rule = dict(rule, code=int(kind))
            kind = "status"
        port = self.server.server_address[1]
        if kind == "stall":
            time.sleep(float(rule.get("seconds", 30)))
            return False
        if kind == "status":
            code = int(rule.get("code", 404))
            text = self.responses.get(code, ("Error",))[0]
            if form in ("metadata", "media"):
                self.storage_error(code, text + ".")
            else:
                self.answer(code, text.encode(), "text/plain")
        elif kind == "drop":
            self.close_connection = True
        elif kind == "cut":
            body = b"x" * 2000
            self.send_response(200)
            self.send_header("Content-Length", str(len(body) + int(rule.get("extra", 1000))))
            self.end_headers()
            self.wfile.write(body[: len(body) // 2])
            self.close_connection = True
        elif kind == "huge":
            size = int(rule.get("bytes", DEFAULT_BIG))
            self.send_response(200)
            self.send_header("Content-Length", str(size))
            self.end_headers()
            self.stream(size, chunked=False)
        elif kind == "endless":
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            self.stream(int(rule.get("bytes", DEFAULT_BIG)), chunked=True)
        elif kind == "malformed":
            self.answer(200, b"{not json", "application/json")
        elif kind == "redirect":
            to = str(rule.get("to", "/")).replace("{port}", str(port))
            self.answer(int(rule.get("code", 302)), b"", "text/plain", [("Location", to)])
        else:
            return False
        return True

    def stream(self, size, chunked):
        block = b"z" * CHUNK
        sent = 0
        try:
            while sent < size:
                n = min(CHUNK, size - sent)
                if chunked:
                    self.wfile.write(b"%x\r\n" % n + block[:n] + b"\r\n")
                else:
                    self.wfile.write(block[:n])
                sent += n
            if chunked:
                self.wfile.write(b"0\r\n\r\n")
        except OSError:
            pass  # the client gave up, as it should past its cap
        self.close_connection = True

    # --- requests -------------------------------------------------------------------------------

    def do_GET(self):
        url = urlsplit(self.path)
        query = parse_qs(url.query, keep_blank_values=True)
        parts = url.path.split("/")
        if len(parts) >= 5 and parts[1] == "v0" and parts[2] == "b" and parts[4] == "o":
            return self.storage(parts, query)
        name = unquote(url.path.lstrip("/"))
        self.record(method="GET", form="plain", name=name, query=url.query)
        rule = self.rule_for(name, "plain", query)
        if rule and self.fault(rule, "plain"):
            return
        full = self.file_of(name)
        if full is None:
            return self.answer(404, b"Not Found", "text/plain")
        self.send_file(full)

    def send_file(self, full):
        with open(full, "rb") as f:
            body = f.read()
        kind = mimetypes.guess_type(full)[0] or "application/octet-stream"
        self.answer(200, body, kind)

    def storage(self, parts, query):
        bucket = unquote(parts[3])
        # The object path is one segment: a client that does not encode "/" finds nothing.
        if len(parts) != 6 or not parts[5]:
            return self.storage_error(404, "Not Found.")
        path = unquote(parts[5])
        name = bucket + "/" + path
        media = query.get("alt", [""])[0] == "media"
        form = "media" if media else "metadata"
        self.record(method="GET", form=form, name=name, query=urlsplit(self.path).query)
        rule = self.rule_for(name, form, {})
        if rule and self.fault(rule, form):
            return
        full = self.file_of(name)
        if full is None:
            return self.storage_error(404, "Not Found.")
        tokens = str(uuid.uuid5(uuid.NAMESPACE_URL, "gs://" + name))
        if rule and rule.get("fault") == "tokens":
            tokens = str(rule.get("tokens", ""))
        if media:
            first = tokens.split(",")[0]
            if not first or query.get("token", [""])[0] != first:
                return self.storage_error(403, "Permission denied.")
            return self.send_file(full)
        meta = {
            "name": path,
            "bucket": bucket,
            "contentType": mimetypes.guess_type(full)[0] or "application/octet-stream",
            "size": str(os.path.getsize(full)),
            "downloadTokens": tokens,
        }
        if rule and rule.get("fault") == "notoken":
            del meta["downloadTokens"]
        self.json_answer(200, meta)

    def do_POST(self):
        url = urlsplit(self.path)
        name = unquote(url.path.lstrip("/"))
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length > 0 else b""
        self.record(method="POST", form="post", name=name, query=url.query,
                    type=self.headers.get("Content-Type", ""),
                    body=body.decode("utf-8", "replace"))
        rule = self.rule_for(name, "post", parse_qs(url.query, keep_blank_values=True))
        if rule and self.fault(rule, "post"):
            return
        self.json_answer(200, {"received": len(body)})


class Server(ThreadingHTTPServer):
    daemon_threads = True
    # Fifty icons asked for at once must not overflow the listen queue: a dropped connection
    # attempt is retried only a second later.
    request_queue_size = 128

    def handle_error(self, request, client_address):
        # A client that gave up (past its timeout or its cap) is what the faults are for.
        if not isinstance(sys.exc_info()[1], OSError):
            super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("root")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--ports", type=int, default=1)
    parser.add_argument("--rules")
    parser.add_argument("--log")
    parser.add_argument("--tls", action="store_true")
    parser.add_argument("--exit-on-eof", action="store_true")
    parser.add_argument("--verbose", action="store_true")
    options = parser.parse_args()
    options.root = os.path.realpath(options.root)
    if not os.path.isdir(options.root):
        parser.error(f"{options.root} is not a folder")

    context = None
    if options.tls:
        folder = tempfile.mkdtemp(prefix="catalogue-tls-")
        cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                        "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                        "-keyout", key, "-out", cert], check=True, capture_output=True)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)

    servers = []
    lock = threading.Lock()
    for i in range(max(1, options.ports)):
        server = Server(("127.0.0.1", options.port if i == 0 else 0), Handler)
        if context:
            server.socket = context.wrap_socket(server.socket, server_side=True)
        server.options = options
        server.lock = lock
        servers.append(server)
        threading.Thread(target=server.serve_forever, daemon=True).start()
    print("ports", *(s.server_address[1] for s in servers), flush=True)

    if options.exit_on_eof:
        sys.stdin.buffer.read()
    else:
        threading.Event().wait()
    os._exit(0)


if __name__ == "__main__":
    main()
