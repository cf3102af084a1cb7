#!/usr/bin/env python3
"""Runs one command and prints its wall time and peak memory.

usage: bench/measure.py COMMAND [ARG ...]   (standard output goes to /dev/null)
Prints: seconds=<wall time> peak_kb=<max RSS of the command>
"""
import os
import subprocess
import sys
import time


def main():
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        process = subprocess.Popen(sys.argv[1:], stdout=null)
        _, status, usage = os.wait4(process.pid, 0)
        seconds = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{sys.argv[1]} failed")
    print(f"seconds={seconds:.4f} peak_kb={usage.ru_maxrss}")


if __name__ == "__main__":
    main()
