#!/usr/bin/env python3
"""Deletes each statement of the given source files in turn, rebuilds the test programs that
cover them, runs them and restores the file. A deletion that still builds and passes every
test is a survivor: no test notices that the statement is gone.

    scripts/mutation_probe.py --build build/probe --target test_session \
        [--then test_app --then test_journeys] src/session/*.cpp

--target programs run for every deletion; --then programs run only for the deletions that
survived the --target ones (slower suites, asked only about what the fast ones missed). The
build folder must be configured already; builds use -j 5 unless --jobs says otherwise. Test
programs run from the build folder's bin/ with QT_QPA_PLATFORM=offscreen.
"""

import argparse
import os
import re
import signal
import subprocess
import sys
import time

SKIPPED_STARTS = ("//", "#", "namespace", "}", "{", "case ", "default:", "public:", "private:",
                  "protected:", "using ", "template", "friend ")


def statements(lines):
    """(first, last) line indices of the statements one may delete: runs of lines that end
    with a semicolon at bracket depth 0 and hold no brace (no block, no lambda)."""
    found = []
    start = None
    depth = 0
    for index, raw in enumerate(lines):
        text = re.sub(r"//.*", "", raw).strip()
        if not text:
            continue
        if start is None:
            if text.startswith(SKIPPED_STARTS) or text.endswith((":", "{", "}", ",")):
                continue
            start = index
            depth = 0
        depth += text.count("(") - text.count(")")
        if "{" in text or "}" in text:
            start = None
            continue
        if text.endswith(";") and depth <= 0:
            found.append((start, index))
            start = None
    return found


def run(command, cwd, log):
    result = subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    if log is not None:
        log.write(result.stdout.decode(errors="replace"))
    return result.returncode == 0


def builds(build_dir, targets, jobs, log):
    command = ["cmake", "--build", build_dir, "-j", str(jobs)]
    for target in targets:
        command += ["--target", target]
    return run(command, ".", log)


def passes(build_dir, targets, log):
    return all(run([os.path.join(build_dir, "bin", t)], build_dir, log) for t in targets)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True)
    parser.add_argument("--target", action="append", required=True)
    parser.add_argument("--then", action="append", default=[])
    parser.add_argument("--jobs", type=int, default=5)
    parser.add_argument("--log", default=None, help="build and test output of every deletion")
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    log = open(args.log, "w") if args.log else None

    every = args.target + args.then
    if not builds(args.build, every, args.jobs, log) or not passes(args.build, every, log):
        sys.exit("the unchanged sources must build and pass first")

    originals = {}

    def restore(*_):
        for path, text in originals.items():
            with open(path, "w") as f:
                f.write(text)
        if _:
            sys.exit("interrupted; sources restored")

    signal.signal(signal.SIGINT, restore)
    signal.signal(signal.SIGTERM, restore)

    survivors = []
    totals = {"deleted": 0, "caught": 0, "caught_later": 0, "no_build": 0}
    begun = time.time()
    for path in args.files:
        with open(path) as f:
            text = f.read()
        originals[path] = text
        lines = text.split("\n")
        for first, last in statements(lines):
            mutant = lines[:first] + [""] * (last - first + 1) + lines[last + 1:]
            with open(path, "w") as f:
                f.write("\n".join(mutant))
            totals["deleted"] += 1
            shown = " ".join(l.strip() for l in lines[first:last + 1])
            try:
                if not builds(args.build, args.target, args.jobs, log):
                    totals["no_build"] += 1
                    verdict = "does not build"
                elif not passes(args.build, args.target, log):
                    totals["caught"] += 1
                    verdict = "caught"
                elif args.then and (not builds(args.build, args.then, args.jobs, log) or
                                    not passes(args.build, args.then, log)):
                    totals["caught_later"] += 1
                    verdict = "caught by " + " ".join(args.then)
                else:
                    survivors.append((path, first + 1, shown))
                    verdict = "SURVIVES"
            finally:
                with open(path, "w") as f:
                    f.write(text)
            print(f"{path}:{first + 1}: {verdict}: {shown}", flush=True)
        del originals[path]
    builds(args.build, every, args.jobs, log)

    print(f"\n{totals['deleted']} deletions in {time.time() - begun:.0f} s: "
          f"{totals['caught']} caught by {' '.join(args.target)}, "
          f"{totals['caught_later']} caught by {' '.join(args.then) or '-'}, "
          f"{totals['no_build']} do not build, {len(survivors)} survive")
    for path, line, shown in survivors:
        print(f"survivor {path}:{line}: {shown}")
    sys.exit(1 if survivors else 0)


if __name__ == "__main__":
    main()
