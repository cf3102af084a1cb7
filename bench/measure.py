#!/usr/bin/env python3
"""Runs one command and prints its wall time and peak memory.

usage: bench/measure.py [--any-status] COMMAND [ARG ...]   (standard output goes to /dev/null)
Prints: seconds=<wall time> peak_kb=<max RSS of the command>. A command that
exits non-zero fails the measure, unless --any-status is given (a run whose
molecules partly failed is measured all the same).
"""
import os
import subprocess
import sys
import time


def main():
    command = sys.argv[1:]
    any_status = bool(command) and command[0] == "--any-status"
    if any_status:
        command = command[1:]
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        process = subprocess.Popen(command, stdout=null)
        _, status, usage = os.wait4(process.pid, 0)
        seconds = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0 and not any_status:
        sys.exit(f"{command[0]} failed")
    print(f"seconds={seconds:.4f} peak_kb={usage.ru_maxrss}")


if __name__ == "__main__":
    main()
