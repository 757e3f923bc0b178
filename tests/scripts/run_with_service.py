#!/usr/bin/env python3
"""Runs an automation script against a separate manifesto-server on 127.0.0.1, as a player with a
self-hosted service would: the game gets --server URL. "# relaunch" restarts the game on the same data
folder; a "# restart the service" line before it stops the service (SIGKILL) and starts it again
on the same port and database first.

usage: run_with_service.py GAME SERVER SCRIPT WORK
"""
import json
import os
import shutil
import signal
import subprocess
import sys

game, server, script, work = sys.argv[1:5]
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
environment = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ASAN_OPTIONS="detect_leaks=0")


def start_service(port):
    service = subprocess.Popen(
        [server, "--listen", f"127.0.0.1:{port}", "--storage", f"sqlite:{work}/service.db", "--log-level", "info"],
        stderr=subprocess.PIPE, text=True, env=environment)
    for line in service.stderr:
        event = json.loads(line)
        if event.get("event") == "listening":
            # Its later lines go nowhere, so a full pipe never blocks it.
            subprocess.Popen(["cat"], stdin=service.stderr, stdout=subprocess.DEVNULL)
            return service, int(event["address"].rsplit(":", 1)[1])
    sys.exit(f"{server} did not start")


service, port = start_service(0)
parts = open(script).read().split("\n# relaunch\n")
padding = ""
try:
    for run, part in enumerate(parts):
        run_script = f"{work}/run{run}.txt"
        # Blank lines in place of the earlier runs keep the line numbers of failures those of the script.
        with open(run_script, "w") as file:
            file.write(padding + part + "\n")
        result = subprocess.run([game, "--headless", "--fixed-step", "--seed", "1", "--data-dir", f"{work}/data",
                                 "--server", f"http://127.0.0.1:{port}", "--script", run_script],
                                cwd=work, env=environment)
        if result.returncode != 0:
            sys.exit(f"script {script} (launch {run}) failed with {result.returncode}")
        if part.rstrip().endswith("# restart the service"):
            service.send_signal(signal.SIGKILL)
            service.wait()
            service, port = start_service(port)
        padding += "\n" * (part.count("\n") + 2)
finally:
    service.kill()
    service.wait()
