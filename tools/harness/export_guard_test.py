#!/usr/bin/env python3
"""Configures a small tree of its own with every way a second export check of one DLL can be
written, and checks that the configuration stops for each, and only for those.

    export_guard_test.py SOURCE_DIR TOOLCHAIN_FILE

The tree, in a temporary folder, holds a copy of the source tree's cmake/tests.cmake,
cmake/exports.cmake and cmake/check_exports.cmake, and one DLL, probe, whose export check
tw_stdcall_dll makes (the test probe_exports). Each case adds its lines at the end of the
tree's CMakeLists.txt, as a person adding the call would, and configures the same build
folder again; the base CMakeLists.txt comes back after each case.
"""
import os
import re
import shutil
import sys
import tempfile

from harness import Verdicts, run

BASE = """cmake_minimum_required(VERSION 3.20)
project(export_guard CXX)
enable_testing()
include(cmake/tests.cmake)
include(cmake/exports.cmake)
add_library(probe SHARED probe.cpp)
tw_stdcall_dll(probe probe.def)
"""

FILES = {
    "probe.cpp": 'extern "C" int __stdcall Probe(int a) { return a + 1; }\n',
    "probe.def": "LIBRARY probe.dll\nEXPORTS\n  Probe @1\n",
    "other.def": "LIBRARY other.dll\nEXPORTS\n  Probe @1\n",
}

ALIAS = "add_library(probe_alias ALIAS probe)\n"

NAMED = [r"\bDLL probe\b", r"\btest probe_exports\b"]

# name, lines added, the configuration passes?, what a refusal must say (a second check must
# name the DLL probe, not the alias, and the test that checks it already)
CASES = [
    ("the base alone", "", True, []),
    ("a second tw_export_check under another NAME", "tw_export_check(probe probe.def NAME probe_again)\n", False,
     NAMED),
    ("a second tw_export_check through an alias", ALIAS + "tw_export_check(probe_alias probe.def)\n", False, NAMED),
    ("a second tw_export_compare", "tw_export_compare(probe_compared probe other.def)\n", False, NAMED),
    ("a second tw_export_compare through an alias",
     ALIAS + "tw_export_compare(probe_compared probe_alias probe.def)\n", False, NAMED),
    ("a comparison that REFUSES another .def", 'tw_export_compare(probe_refuses probe other.def REFUSES "other")\n',
     True, []),
    # What must be refused is no way around the guard.
    ("REFUSES without what it must say", "tw_export_compare(probe_refuses probe other.def REFUSES)\n", False,
     [r"REFUSES needs"]),
    ("a DLL's own check that REFUSES", 'tw_export_check(probe probe.def NAME probe_again REFUSES "other")\n', False,
     [r"own check must pass"]),
    ("the check of a second DLL", "add_library(other SHARED probe.cpp)\ntw_stdcall_dll(other other.def)\n", True, []),
]


def main():
    source_dir, toolchain = sys.argv[1], sys.argv[2]
    generator = "Unix Makefiles"  # make is there wherever the project builds
    verdicts = Verdicts()
    with tempfile.TemporaryDirectory() as temp:
        tree = os.path.join(temp, "tree")
        os.makedirs(os.path.join(tree, "cmake"))
        for name in ("tests.cmake", "exports.cmake", "check_exports.cmake"):
            shutil.copy(os.path.join(source_dir, "cmake", name), os.path.join(tree, "cmake", name))
        for name, text in FILES.items():
            with open(os.path.join(tree, name), "w") as f:
                f.write(text)
        build = os.path.join(temp, "build")
        for name, lines, passes, patterns in CASES:
            with open(os.path.join(tree, "CMakeLists.txt"), "w") as f:
                f.write(BASE + lines)
            code, output = run(["cmake", "-S", tree, "-B", build, "-G", generator, "-DCMAKE_TOOLCHAIN_FILE=" + toolchain])
            # CMake folds a long message over several lines.
            words = " ".join(output.split())
            unnamed = [pattern for pattern in patterns if not re.search(pattern, words)]
            verdicts.judge(name, code, passes, output, "matching " + " and ".join(patterns) if patterns else "", unnamed)
    return verdicts.exit_code()


if __name__ == "__main__":
    sys.exit(main())
