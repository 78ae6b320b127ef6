"""What the Python module's tests share: the command line to compare with."""

import os
import subprocess

ASK = os.environ.get("THORNRING_ASK", "thornring-ask")


def ask(*words, check=True):
    run = subprocess.run([ASK, *words], capture_output=True, text=True)
    if check:
        assert run.returncode == 0, run.stderr
    return run


def ask_lines(*words):
    return ask(*words).stdout.splitlines()
