#!/usr/bin/env python3
"""CPU time (user + system) of the LALR(1) generator against byacc and
bison on the same grammar files, runs interleaved so that the load of the
machine falls on every tool alike; medians over the runs.

  python3 bench/yacc_cpu_compare.py build/bin/yacc GRAMMAR.y [GRAMMAR.y ...] [-n RUNS]

Each tool writes a C parser and the listing (-v) into a scratch folder.
"""
import os
import resource
import statistics
import subprocess
import sys
import tempfile


def cpu_ms(argv, folder):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(argv, cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return 1000 * (after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)


def main():
    args = sys.argv[1:]
    runs = 40
    if "-n" in args:
        i = args.index("-n")
        runs = int(args[i + 1])
        del args[i:i + 2]
    ours, grammars = os.path.abspath(args[0]), [os.path.abspath(g) for g in args[1:]]
    tools = {
        "ours": lambda g: [ours, "-v", "-o", "ours.c", g],
        "byacc": lambda g: ["byacc", "-v", "-o", "byacc.c", g],
        "bison": lambda g: ["bison", "-y", "-v", "-o", "bison.c", g],
    }
    with tempfile.TemporaryDirectory() as folder:
        print("%-12s %10s %10s %10s %12s" % ("grammar", "ours ms", "byacc ms", "bison ms", "ours/byacc"))
        for g in grammars:
            times = {name: [] for name in tools}
            for _ in range(runs):
                for name, argv in tools.items():
                    times[name].append(cpu_ms(argv(g), folder))
            m = {name: statistics.median(v) for name, v in times.items()}
            print("%-12s %10.1f %10.1f %10.1f %12.2f" % (os.path.basename(g), m["ours"], m["byacc"], m["bison"],
                                                         m["ours"] / m["byacc"]))


if __name__ == "__main__":
    main()
