#!/usr/bin/env python3
"""Passes bytes between two pseudo-terminals and damages characters inside Kermit packets.

Usage: kermit_relay.py END_A END_B ONE_IN SEED COUNT_FILE
Each character after a packet's MARK up to its last check character is changed with the odds
1 in ONE_IN (0: never), in both directions, from a seeded generator. MARK and the characters
between packets pass unchanged. On SIGTERM the relay writes "<bytes a->b> <bytes b->a>
<damaged>" to COUNT_FILE and ends. By hand only, for bench/peers/kermit_line_table.sh.
"""
import os
import random
import select
import signal
import sys
import termios
import time
import tty


def open_raw(path):
    for _ in range(200):
        if os.path.exists(path):
            break
        time.sleep(0.05)
    fd = os.open(path, os.O_RDWR | os.O_NOCTTY)
    tty.setraw(fd, termios.TCSANOW)
    return fd


class Direction:
    def __init__(self, one_in, rng):
        self.one_in = one_in
        self.rng = rng
        self.into = -1  # characters since MARK, -1 between packets
        self.end = 0
        self.passed = 0
        self.damaged = 0

    def pass_bytes(self, data):
        out = bytearray(data)
        for i, c in enumerate(out):
            if c == 1:
                self.into = 0
                self.end = 0
                continue
            if self.into < 0:
                continue
            self.into += 1
            if self.into == 1:
                self.end = c - 32 + 1
            if self.into <= self.end:
                if self.one_in > 0 and self.rng.randrange(self.one_in) == 0:
                    out[i] = ord('y') if c == ord('x') else ord('x')
                    self.damaged += 1
            else:
                self.into = -1
        self.passed += len(out)
        return bytes(out)


def main():
    a_path, b_path, one_in, seed, count_file = sys.argv[1:6]
    rng = random.Random(int(seed))
    a_to_b = Direction(int(one_in), rng)
    b_to_a = Direction(int(one_in), rng)
    a = open_raw(a_path)
    b = open_raw(b_path)

    def stop(*_):
        with open(count_file, 'w') as f:
            f.write(f"{a_to_b.passed} {b_to_a.passed} {a_to_b.damaged + b_to_a.damaged}\n")
        sys.exit(0)

    signal.signal(signal.SIGTERM, stop)
    while True:
        ready, _, _ = select.select([a, b], [], [], 0.05)
        for fd in ready:
            try:
                data = os.read(fd, 4096)
            except OSError:
                time.sleep(0.01)
                continue
            if not data:
                time.sleep(0.01)
                continue
            if fd == a:
                os.write(b, a_to_b.pass_bytes(data))
            else:
                os.write(a, b_to_a.pass_bytes(data))


if __name__ == '__main__':
    main()
