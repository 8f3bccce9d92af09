#!/usr/bin/env python3
"""Passes bytes between two pseudo-terminals and damages characters inside Kermit packets.

Usage: kermit_relay.py END_A END_B ONE_IN SEED COUNT_FILE
Each character after a packet's MARK up to its last check character (long packets included) is
changed with the odds
1 in ONE_IN (0: never), in both directions, from a seeded generator. MARK and the characters
between packets pass unchanged. On SIGTERM the relay writes "<bytes a->b> <bytes b->a>
<damaged> <packet characters>" to COUNT_FILE and ends; the packet characters are MARK through
CHECK and one end-of-line each, without what the programs write between packets. By hand only, for bench/peers/kermit_line_table.sh.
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
        self.end = 0    # the position of the packet's last character
        self.lenx1 = 0
        self.passed = 0
        self.packet_chars = 0  # MARK through CHECK and the end-of-line after it
        self.damaged = 0

    def pass_bytes(self, data):
        out = bytearray(data)
        for i, c in enumerate(out):
            if c == 1:
                self.into = 0
                self.end = 1
                self.packet_chars += 1
                continue
            if self.into < 0:
                continue
            self.into += 1
            # The length as sent (before damage); a long packet (LEN blank) has it in LENX1,
            # LENX2 after SEQ and TYPE, counting from after its header check.
            if self.into == 1:
                self.end = 6 if c == 32 else c - 32 + 1
            elif self.into == 4 and self.end == 6:
                self.lenx1 = c - 32
            elif self.into == 5 and self.end == 6:
                self.end = 6 + self.lenx1 * 95 + (c - 32)
            if self.into <= self.end:
                self.packet_chars += 1
                if self.one_in > 0 and self.rng.randrange(self.one_in) == 0:
                    out[i] = ord('y') if c == ord('x') else ord('x')
                    self.damaged += 1
            else:
                self.packet_chars += 1  # the end-of-line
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
            f.write(f"{a_to_b.passed} {b_to_a.passed} {a_to_b.damaged + b_to_a.damaged} "
                    f"{a_to_b.packet_chars + b_to_a.packet_chars}\n")
        sys.exit(0)

    signal.signal(signal.SIGTERM, stop)
    # KERMIT_RELAY_DUMP=FILE writes every piece passed, its direction first, for a look.
    dump_path = os.environ.get('KERMIT_RELAY_DUMP')
    dump = open(dump_path, 'w') if dump_path else None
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
            out = (a_to_b if fd == a else b_to_a).pass_bytes(data)
            os.write(b if fd == a else a, out)
            if dump:
                dump.write(('A>B ' if fd == a else 'B>A ') + repr(out) + '\n')
                dump.flush()


if __name__ == '__main__':
    main()
