#!/usr/bin/python3
"""Plays one `chipfall bot` run on a Dask cluster: the plays are cut into shards
(`chipfall bot --shard K/N`), the workers play them, and `chipfall bot merge` makes of
their parts the report one machine would have written (docs/bot.md).

  tools/bot-cluster.py --local 4 --chipfall build/rel/chipfall -- content/levels/*.json --plays 500 --json r.json
  tools/bot-cluster.py --scheduler tcp://10.0.0.5:8786 --chipfall /opt/chipfall/bin/chipfall -- LEVEL.json...

Everything after `--` goes to `chipfall bot` (levels, --plays, --seed, --policy) but
--json, which names the merged report; --shard, --jobs and --replay are not taken. Every
worker needs the same chipfall build at the same path and the level files at the same
paths (relative ones are read from this folder when the worker has it). Exit codes are
the merge's (0, or 1 for a level that did not load or a broken play); 2 when the run
cannot be made: a bad flag, a scheduler that cannot be reached, a shard that keeps failing.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

# Debian's python3-distributed; imported once the flags are read, so --help works without it.
distributed = None


class UsageFault(Exception):
    """`chipfall bot` refused the flags: playing the shard again cannot help."""


class ShardFailed(Exception):
    """A shard's `chipfall bot` did not finish (killed, or stopped otherwise): played again."""


def announce(mark, shard):
    """Tells the one watching `mark` (a named pipe it holds open) that the shard runs in
    this process, then waits for its go: a test kills the worker at that point."""
    fd = os.open(mark, os.O_WRONLY | os.O_NONBLOCK)
    try:
        os.write(fd, b"%d %d\n" % (shard, os.getpid()))
    finally:
        os.close(fd)
    with open(mark + ".go", "rb") as go:
        go.read(1)


def play_shard(chipfall, bot_args, cwd, shard, shards, mark=None):
    """Runs on a worker: one shard's `chipfall bot --shard`, its partial report returned."""
    if mark:
        announce(mark, shard)
    command = [chipfall, "bot", *bot_args, "--shard", "%d/%d" % (shard, shards), "--jobs", "1", "--json", "-"]
    run = subprocess.run(command, capture_output=True, cwd=cwd if os.path.isdir(cwd) else None)
    if run.returncode == 2:
        raise UsageFault(run.stderr.decode(errors="replace").strip())
    # 1: a level that did not load or a broken play, both in the part.
    if run.returncode not in (0, 1):
        raise ShardFailed("shard %d/%d: chipfall exited with %d: %s" % (
            shard, shards, run.returncode, run.stderr.decode(errors="replace").strip()))
    return run.stdout


class Bar:
    """Shards done, drawn over itself on a terminal; one closing line otherwise."""

    def __init__(self, total, out=sys.stderr):
        self.total, self.out, self.start = total, out, time.monotonic()
        self.tty = out.isatty()

    def show(self, done, retried):
        if self.tty:
            filled = 20 * done // self.total
            self.out.write("\r[%s%s] %d/%d shards%s" % ("#" * filled, "-" * (20 - filled), done, self.total,
                                                       "  (%d played again)" % retried if retried else ""))
            self.out.flush()

    def finish(self, retried):
        if self.tty:
            self.out.write("\n")
        self.out.write("bot-cluster: %d shards in %.1f s%s\n" % (
            self.total, time.monotonic() - self.start, ", %d played again" % retried if retried else ""))


def play(client, args, bot_args, shards):
    """Sends every shard, plays again those whose worker died, returns the parts by shard."""
    cwd = os.getcwd()
    chipfall = os.path.abspath(args.chipfall)

    def submit(shard, attempt):
        return client.submit(play_shard, chipfall, bot_args, cwd, shard, shards, args.mark, pure=False,
                             key="chipfall-shard-%d-of-%d-try-%d" % (shard, shards, attempt))

    futures = {submit(k, 0): (k, 0) for k in range(1, shards + 1)}
    parts, retried = {}, 0
    bar = Bar(shards)
    bar.show(0, 0)
    finished = distributed.as_completed(list(futures))
    for future in finished:
        shard, attempt = futures.pop(future)
        if future.status == "finished":
            parts[shard] = future.result()
            bar.show(len(parts), retried)
            continue
        error = future.exception()
        if isinstance(error, UsageFault):
            raise SystemExit("bot-cluster: chipfall bot refused the flags:\n%s" % error)
        # A worker that died under the shard (the scheduler gives up on it after a few
        # deaths) or a chipfall that was stopped: the shard is played again.
        if attempt >= args.retries:
            raise SystemExit("bot-cluster: shard %d/%d failed %d times, the last: %s" % (
                shard, shards, attempt + 1, error))
        retried += 1
        again = submit(shard, attempt + 1)
        futures[again] = (shard, attempt + 1)
        finished.add(again)
        bar.show(len(parts), retried)
    bar.finish(retried)
    return parts


def merge(args, parts):
    with tempfile.TemporaryDirectory(prefix="chipfall-parts-") as folder:
        files = []
        for shard, text in sorted(parts.items()):
            files.append(os.path.join(folder, "%d.json" % shard))
            with open(files[-1], "wb") as f:
                f.write(text)
        command = [args.chipfall, "bot", "merge", *files] + (["--json", args.json] if args.json else [])
        return subprocess.run(command).returncode


def read_flags(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter,
                                     usage="tools/bot-cluster.py (--scheduler ADDRESS | --local N) [FLAG]... -- "
                                           "LEVEL.json... [BOT FLAG]...")
    where = parser.add_mutually_exclusive_group(required=True)
    where.add_argument("--scheduler", metavar="ADDRESS", help="a running Dask scheduler, e.g. tcp://host:8786")
    where.add_argument("--local", metavar="N", type=int, help="start a cluster of N workers on this machine")
    parser.add_argument("--chipfall", default="chipfall", help="the program, at this path on every worker")
    parser.add_argument("--shards", type=int, help="shards to cut the plays into (default: 8 per worker thread)")
    parser.add_argument("--retries", type=int, default=3, help="plays again of a failed shard (default 3)")
    parser.add_argument("--timeout", type=float, default=10.0, help="seconds to reach the scheduler (default 10)")
    parser.add_argument("--json", metavar="FILE", help="the merged report as JSON ('-' for standard output)")
    parser.add_argument("--mark", metavar="FIFO", help=argparse.SUPPRESS)  # the test's watch on the shards
    if "--" not in argv:
        parser.error("the flags of chipfall bot come after --")
    split = argv.index("--")
    args = parser.parse_args(argv[:split])
    bot_args = []
    words = iter(argv[split + 1:])
    for word in words:
        name = word.split("=", 1)[0]
        if name in ("--shard", "--jobs", "--replay"):
            parser.error("%s is not a flag of a run on the cluster" % name)
        # --json names the merged report, wherever it is given.
        if name == "--json":
            args.json = word.split("=", 1)[1] if "=" in word else next(words, "")
            if not args.json:
                parser.error("--json needs a file name or '-'")
            continue
        bot_args.append(word)
    if not any(not w.startswith("-") for w in bot_args):
        parser.error("no level file given after --")
    if args.local is not None and not 1 <= args.local <= 256:
        parser.error("--local needs 1 to 256 workers")
    if args.shards is not None and not 1 <= args.shards <= 1000000:
        parser.error("--shards needs 1 to 1000000")
    return args, bot_args


def plays_asked(bot_args):
    """--plays of the bot's flags (200 when not given), so that no shard is left empty."""
    for i, word in enumerate(bot_args):
        if word.startswith("--plays="):
            return int(word.split("=", 1)[1])
        if word == "--plays" and i + 1 < len(bot_args):
            return int(bot_args[i + 1])
    return 200


def main(argv):
    args, bot_args = read_flags(argv)
    global distributed
    try:
        import distributed as dask_distributed
    except ImportError:
        raise SystemExit("bot-cluster: Dask distributed is missing (Debian: apt-get install python3-distributed)")
    distributed = dask_distributed
    import dask
    # A worker lost under a shard is left to the scheduler once; past that it is ours.
    dask.config.set({"distributed.scheduler.allowed-failures": 1})
    cluster = None
    try:
        if args.local is not None:
            cluster = distributed.LocalCluster(n_workers=args.local, threads_per_worker=1, processes=True,
                                               scheduler_port=0, dashboard_address=None, silence_logs=40)
            address = cluster.scheduler_address
        else:
            address = args.scheduler
        try:
            client = distributed.Client(address, timeout=args.timeout)
        except (OSError, TimeoutError) as e:
            raise SystemExit("bot-cluster: cannot reach the scheduler at %s: %s" % (address, e))
        with client:
            threads = sum(client.nthreads().values()) or 1
            try:
                plays = plays_asked(bot_args)
            except ValueError:
                plays = 200  # chipfall's own check says what is wrong with it
            shards = max(1, min(args.shards or 8 * threads, plays))
            parts = play(client, args, bot_args, shards)
    finally:
        if cluster is not None:
            cluster.close()
    return merge(args, parts)


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except SystemExit as e:
        # One clear line and exit 2 for a run that cannot be made.
        if isinstance(e.code, str):
            print(e.code, file=sys.stderr)
            sys.exit(2)
        raise
