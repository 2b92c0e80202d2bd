#!/usr/bin/env python3
"""Runs the verdict on the probe in every way a run can go, and checks what it decides.

    gtest_verdict_test.py VERDICT [RUNNER...] PROBE

RUNNER is what the probe runs under (tools/wine-run and its prefix), or nothing.
"""
import os
import sys

from harness import Verdicts, run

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
    verdicts = Verdicts()
    for test_filter, at_exit, passes, expected in CASES:
        env = dict(os.environ)
        env.pop("TW_PROBE_AT_EXIT", None)
        if at_exit:
            env["TW_PROBE_AT_EXIT"] = at_exit
        code, output = run([sys.executable, verdict] + command + ["--gtest_filter=" + test_filter], env=env)
        verdict_line = output.rstrip().splitlines()[-1] if output.strip() else ""
        case = f"{test_filter} (after the summary: {at_exit or 'nothing'})"
        verdicts.judge(case, code, passes, output, f"naming {expected!r} in its last line", expected not in verdict_line)
    return verdicts.exit_code()


if __name__ == "__main__":
    sys.exit(main())
