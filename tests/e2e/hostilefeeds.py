#!/usr/bin/env python3
"""A feed server on 127.0.0.1 that misbehaves by the first part of the path:
/drip-head/... drips its headers one byte a second, /drip-body/... its body,
/flood/... sends 200,000 header lines of 1 KB, /big/... serves feeds whose menu ad and
ten more-games images are nearly 4 MB each, /away/... redirects every file to another
host. Prints its port on the first line, then one line per request."""
import socketserver
import struct
import sys
import time
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

BIG = 4 * 1024 * 1024 - 4096


def png(size):
    ihdr = struct.pack(">IIBBBBB", 16, 8, 8, 6, 0, 0, 0)
    head = b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + b"IHDR" + ihdr + struct.pack(">I", zlib.crc32(b"IHDR" + ihdr))
    return head + b"\0" * (size - len(head))


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        sys.stdout.write("%s\n" % (fmt % args))
        sys.stdout.flush()

    def raw(self, data):
        self.wfile.write(data)
        self.wfile.flush()

    def drip(self, data):
        for b in data:
            self.raw(bytes([b]))
            time.sleep(1)

    def do_GET(self):
        self.log_message("GET %s", self.path)
        parts = self.path.split("/")
        mode, name = parts[1], parts[-1]
        base = "http://127.0.0.1:%d/%s/" % (self.server.server_address[1], mode)
        try:
            if mode == "drip-head":
                self.raw(b"HTTP/1.1 200 OK\r\n")
                while True:
                    self.drip(b"X-Slow: a\r\n")
            elif mode == "drip-body":
                self.raw(b"HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n")
                while True:
                    self.drip(b"<GameData>")
            elif mode == "flood":
                self.raw(b"HTTP/1.1 200 OK\r\n")
                line = b"X-Pad: " + b"a" * 1000 + b"\r\n"
                for _ in range(200000):
                    self.raw(line)
                self.raw(b"Content-Length: 0\r\n\r\n")
            elif mode == "away":
                self.raw(("HTTP/1.1 302 Found\r\nLocation: http://localhost:%d/big/%s\r\nContent-Length: 0\r\n\r\n"
                          % (self.server.server_address[1], name)).encode())
            elif mode == "big":
                if name == "allcomman.xml":
                    games = " ".join('mgImgLink%d="%simg%d.png" mgLinkto%d="https://l.example/%d"' % (i, base, i, i, i)
                                     for i in range(1, 11))
                    body = ('<GameData><PopUpLvls RateInLvls="2" ShareInLvls="4"/><Coins RateCoins="1" ShareCoins="2"/>'
                            '<AdType RotationType="0" RotationRewardType="2"/><Desc RateDesc="r" ShareDesc="s"/>'
                            '<Addelay lcaddelay="1" lfaddelay="1" prelfdelay="1" upldelay="1" Addelay="1"/>'
                            '<shareLink urlFB="https://s.example/"/><AdIn pages="1"/><moregames %s/></GameData>'
                            % games).encode()
                elif name.endswith(".xml"):
                    body = ('<games><common mimg="%smenu.png" linkto="https://p.example/" MgLink="https://m.example/"'
                            ' exitLink="https://e.example/"/></games>' % base).encode()
                else:
                    body = png(BIG)
                self.raw(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % len(body) + body)
            else:
                self.raw(b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")
        except (BrokenPipeError, ConnectionResetError):
            pass
        self.close_connection = True


class Server(ThreadingHTTPServer):
    daemon_threads = True


def main():
    server = Server(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
