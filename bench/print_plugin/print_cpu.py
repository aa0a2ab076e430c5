#!/usr/bin/env python3
"""The CPU of the whole print at two or more sizes.

    print_cpu.py [BUILD_DIR] [--runs N] [--sizes 500,2000] [--host OTHER_BUILD_DIR]

Writes the check benchmark's partnership of each size (mirt_q35_lieferung of
BUILD_DIR, default build-bench) into a temporary directory and runs, in turn
and N times (default 3), `mirthost check FILE --no-validate` with and without
`--print PDF`; the print's CPU of a run is the difference of the two
processes' CPU (user and system). Prints per size the pages and the medians
(with their range) of the check with the print, the check alone and the
print, then for each larger size its ratios to the smallest: the print's CPU
against its pages. With --host the other build's mirthost runs in the same
turns, its figures beside. Nothing here fails on a time."""

import argparse
import os
import re
import resource
import statistics
import subprocess
import sys
import tempfile


def cpu(args):
    """The CPU seconds of one process (user and system)."""
    vorher = resource.getrusage(resource.RUSAGE_CHILDREN)
    p = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    nachher = resource.getrusage(resource.RUSAGE_CHILDREN)
    if p.returncode not in (0, 1):
        sys.exit("print_cpu: %s failed with exit %d: %s" % (" ".join(args), p.returncode, p.stderr.decode()[-400:]))
    return (nachher.ru_utime - vorher.ru_utime) + (nachher.ru_stime - vorher.ru_stime)


def seiten(pdf):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    m = re.search(r"^Pages:\s+(\d+)", info, re.M)
    return int(m.group(1)) if m else 0


def median(werte):
    return "%.2f s (%.2f-%.2f)" % (statistics.median(werte), min(werte), max(werte))


def main():
    a = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    a.add_argument("build", nargs="?", default="build-bench")
    a.add_argument("--runs", type=int, default=3)
    a.add_argument("--sizes", default="500,2000")
    a.add_argument("--host")
    o = a.parse_args()
    groessen = [int(g) for g in o.sizes.split(",")]
    generator = os.path.join(o.build, "bench", "validator_e2e", "mirt_q35_lieferung")
    builds = [("this", os.path.join(o.build, "bin", "mirthost"))]
    if o.host:
        builds.append(("other", os.path.join(o.host, "bin", "mirthost")))
    for _, host in builds:
        if not os.access(host, os.X_OK):
            sys.exit("print_cpu: no mirthost at %s" % host)
    with tempfile.TemporaryDirectory() as tmp:
        dateien = {}
        for g in groessen:
            dateien[g] = os.path.join(tmp, "lieferung_%d.xml" % g)
            with open(dateien[g], "w") as f:
                subprocess.run([generator, str(g)], stdout=f, check=True)
        pdf = os.path.join(tmp, "druck.pdf")
        mit = {(b, g): [] for b, _ in builds for g in groessen}
        ohne = {(b, g): [] for b, _ in builds for g in groessen}
        blaetter = {}
        for _ in range(o.runs):
            for g in groessen:
                for name, host in builds:
                    mit[name, g].append(cpu([host, "check", dateien[g], "--no-validate", "--print", pdf]))
                    blaetter[name, g] = seiten(pdf)
                    os.unlink(pdf)
                    ohne[name, g].append(cpu([host, "check", dateien[g], "--no-validate"]))
    for name, _ in builds:
        print("%s build:" % name)
        druck = {}
        for g in groessen:
            druck[g] = [m - n for m, n in zip(mit[name, g], ohne[name, g])]
            print("  %5d participants, %6d pages: check and print %s, check %s, print %s" % (
                g, blaetter[name, g], median(mit[name, g]), median(ohne[name, g]), median(druck[g])))
        klein = groessen[0]
        for g in groessen[1:]:
            print("  %d : %d participants: print's CPU %.2f x for %.2f x the pages (check and print %.2f x)" % (
                g, klein, statistics.median(druck[g]) / statistics.median(druck[klein]),
                blaetter[name, g] / blaetter[name, klein],
                statistics.median(mit[name, g]) / statistics.median(mit[name, klein])))


if __name__ == "__main__":
    main()
