#!/usr/bin/env python3
"""Runs the verdict on the probe in every way a run can go, and checks what it decides.

    gtest_verdict_test.py VERDICT [RUNNER...] PROBE

RUNNER is what the probe runs under (tools/wine-run and its prefix), or nothing.
"""
import os
import subprocess
import sys

# filter, what happens after the summary, passes?, what the verdict must name
CASES = [
    ("Probe.Passes", None, True, "gtest-verdict: passed"),
    ("Probe.Skips", None, False, "a test was skipped"),
    ("Probe.Passes:Probe.Skips", None, False, "a test was skipped"),
    ("Probe.Fails", None, False, "a test failed"),
    ("Probe.EndsTheProcess", None, False, "no GoogleTest summary"),
    ("NoSuchTest.*", None, False, "no test ran"),
    ("Probe.Passes", "exit", False, "exit code 3"),
    ("Probe.Passes", "crash", False, "gtest-verdict: FAILED"),
]


def main():
    verdict, command = sys.argv[1], sys.argv[2:]
    wrong = 0
    for test_filter, at_exit, passes, expected in CASES:
        env = dict(os.environ)
        env.pop("TW_PROBE_AT_EXIT", None)
        if at_exit:
            env["TW_PROBE_AT_EXIT"] = at_exit
        run = subprocess.run([sys.executable, verdict] + command + ["--gtest_filter=" + test_filter],
                             env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        output = run.stdout.decode("utf-8", "replace")
        verdict_line = output.rstrip().splitlines()[-1] if output.strip() else ""
        case = f"{test_filter} (after the summary: {at_exit or 'nothing'})"
        if (run.returncode == 0) != passes or expected not in verdict_line:
            wrong += 1
            print(f"WRONG: {case}: exit code {run.returncode}, last line {verdict_line!r}, "
                  f"expected {'a pass' if passes else 'a failure'} naming {expected!r}")
            print(output)
        else:
            print(f"ok: {case}: {verdict_line}")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
