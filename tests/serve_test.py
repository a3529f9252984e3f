#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
"""./run.sh --web's server (tools/serve.py) on a taken port: the next free one, said so, or
--port N honoured; one line and status 1 when it cannot."""
import os
import re
import socket
import subprocess
import sys
import tempfile
import unittest
import urllib.request

SERVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "serve.py")


def taken_port():
    """A listening socket on a free port, and the port."""
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    s.listen()
    return s, s.getsockname()[1]


class Serve(unittest.TestCase):
    def setUp(self):
        self.site = tempfile.mkdtemp()
        with open(os.path.join(self.site, "index.html"), "w") as f:
            f.write("tarnivo page")
        self.procs = []

    def tearDown(self):
        for p in self.procs:
            p.kill()
            p.wait()

    def start(self, *args):
        p = subprocess.Popen([sys.executable, SERVE, self.site, *args], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True)
        self.procs.append(p)
        return p

    def address(self, p):
        """The lines printed up to the address, and the port in the address."""
        lines = []
        while True:
            line = p.stdout.readline()
            if not line:
                self.fail(f"no address printed; stderr: {p.stderr.read()}")
            lines.append(line)
            m = re.search(r"http://127\.0\.0\.1:(\d+)/", line)
            if m:
                return lines, int(m.group(1))

    def test_a_taken_port_moves_to_the_next_free_one_and_says_which(self):
        holder, port = taken_port()
        with holder:
            lines, served = self.address(self.start("--first-port", str(port)))
        self.assertGreater(served, port)
        self.assertEqual(lines[0].strip(), f"Port {port} is taken; serving on port {served}.")
        direct = urllib.request.build_opener(urllib.request.ProxyHandler({}))
        with direct.open(f"http://127.0.0.1:{served}/", timeout=10) as r:
            self.assertEqual(r.read(), b"tarnivo page")

    def test_port_n_is_honoured(self):
        holder, port = taken_port()
        holder.close()  # free again, and not the default
        lines, served = self.address(self.start("--port", str(port)))
        self.assertEqual((len(lines), served), (1, port))

    def test_a_taken_port_n_is_one_line_and_status_1(self):
        holder, port = taken_port()
        with holder:
            p = self.start("--port", str(port))
            out, err = p.communicate(timeout=10)
        self.assertEqual(p.returncode, 1)
        self.assertEqual(out, "")
        self.assertEqual(len(err.splitlines()), 1, err)
        self.assertIn(f"port {port}", err)


if __name__ == "__main__":
    unittest.main()
