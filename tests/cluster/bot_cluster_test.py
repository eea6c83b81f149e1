#!/usr/bin/python3
"""tools/bot-cluster.py on a local cluster of two workers: the worker that runs the first
shard is killed the moment that shard has started (a named pipe tells when, so nothing
waits on a clock); the shard is played again elsewhere, and the merged report is the
one `chipfall bot` writes alone, byte for byte.

  tests/cluster/bot_cluster_test.py build/rel/chipfall
"""
import os
import signal
import subprocess
import sys
import tempfile
import threading

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVELS = ["content/levels/06-little-box.json", "content/levels/03-jelly-garden.json",
          "tests/fixtures/bot-cannot-win.json"]
BOT_FLAGS = ["--plays", "12", "--seed", "5", "--policy", "smart"]


def watch_shards(mark, go, seen, killed):
    """Kills the worker of the first shard that starts; lets every other one go on."""
    pending = b""
    while True:
        chunk = os.read(mark, 4096)
        pending += chunk
        while b"\n" in pending:
            line, pending = pending.split(b"\n", 1)
            shard, pid = (int(w) for w in line.split())
            seen.append(shard)
            if not killed:
                killed.append((shard, pid))
                os.kill(pid, signal.SIGKILL)
            else:
                os.write(go, b"g")


def main(chipfall):
    chipfall = os.path.abspath(chipfall)
    os.chdir(ROOT)
    failures = []
    with tempfile.TemporaryDirectory(prefix="bot-cluster-test-") as folder:
        alone = os.path.join(folder, "alone.json")
        merged = os.path.join(folder, "merged.json")
        subprocess.run([chipfall, "bot", *LEVELS, *BOT_FLAGS, "--jobs", "2", "--json", alone],
                       check=True, stdout=subprocess.DEVNULL)
        mark = os.path.join(folder, "running")
        os.mkfifo(mark)
        os.mkfifo(mark + ".go")
        # Held open both ways, so that neither side of a pipe ever waits for the other to open.
        mark_fd = os.open(mark, os.O_RDWR)
        go_fd = os.open(mark + ".go", os.O_RDWR)
        seen, killed = [], []
        threading.Thread(target=watch_shards, args=(mark_fd, go_fd, seen, killed), daemon=True).start()
        run = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "bot-cluster.py"), "--local", "2",
                              "--shards", "6", "--chipfall", chipfall, "--mark", mark, "--",
                              *LEVELS, *BOT_FLAGS, "--json", merged],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=600)
        if run.returncode != 0:
            failures.append("bot-cluster.py exited with %d:\n%s" % (run.returncode, run.stderr))
        if not killed:
            failures.append("no shard was seen starting")
        else:
            shard = killed[0][0]
            if seen.count(shard) < 2:
                failures.append("shard %d, whose worker was killed, was not played again (shards seen: %s)"
                                % (shard, seen))
        if sorted(set(seen)) != list(range(1, 7)):
            failures.append("not every shard of 6 started: %s" % seen)
        if not failures:
            with open(alone, "rb") as a, open(merged, "rb") as m:
                if a.read() != m.read():
                    failures.append("the merged report differs from chipfall bot's own")
    for failure in failures:
        print("FAIL: " + failure)
    if not failures:
        print("bot cluster test: a worker killed under shard %d, the shard played again (starts seen: %s), "
              "the merged report identical" % (killed[0][0], seen))
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: tests/cluster/bot_cluster_test.py CHIPFALL")
    sys.exit(main(sys.argv[1]))
