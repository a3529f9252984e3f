#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
"""Serves a folder (the browser version's site) on 127.0.0.1 for ./run.sh --web.

Usage: serve.py DIRECTORY [--port N]

Without --port the first free port from 8000 on (up to 8019) is taken, and the address
says which; with --port N only N is tried. When no port can be had it says so in one line
and exits with status 1.
"""
import argparse
import functools
import http.server
import sys

FIRST_PORT, TRIES = 8000, 20


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass  # one line per request would bury the address


def open_server(directory, ports):
    handler = functools.partial(Quiet, directory=directory)
    last = None
    for port in ports:
        try:
            return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        except OSError as e:
            last = e
    raise last


def main(argv):
    parser = argparse.ArgumentParser(prog="run.sh --web", description="Serves the browser version.")
    parser.add_argument("directory")
    parser.add_argument("--port", type=int, help="this port only (0: any free port)")
    parser.add_argument("--first-port", type=int, default=FIRST_PORT, help=argparse.SUPPRESS)
    args = parser.parse_args(argv)
    if args.port is not None:
        ports = [args.port]
    else:
        ports = range(args.first_port, args.first_port + TRIES)
    try:
        server = open_server(args.directory, ports)
    except OSError as e:
        if args.port is not None:
            where = f"port {args.port}"
        else:
            where = f"ports {ports[0]} to {ports[-1]}"
        print(f"run.sh --web: cannot serve on {where} ({e.strerror}); choose another with --port N", file=sys.stderr)
        return 1
    port = server.server_address[1]
    if args.port is None and port != ports[0]:
        print(f"Port {ports[0]} is taken; serving on port {port}.")
    print(f"Tarnivo in the browser: http://127.0.0.1:{port}/ (Ctrl+C stops the server)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
