#!/usr/bin/env python3
"""Builds a small tree of its own, adds a test file that no test program holds in every place
one can turn up after the configuration, and checks that the next build stops for it, and only
where the tree's own folders hold it.

    stray_test_guard_test.py SOURCE_DIR

The tree, in a temporary folder, holds a copy of the source tree's cmake/tests.cmake and one
test program, held, made of core/held_test.cpp; its build folder lies beside it. The tree is
configured and built once; each case adds its files, runs the build again, takes them away
and builds once more, which must pass, so that the next case starts from the same tree.
"""
import os
import shutil
import sys
import tempfile

from harness import Verdicts, run

TREE = """cmake_minimum_required(VERSION 3.20)
project(stray_test_guard CXX)
set(TW_NATIVE ON)
set(TW_WINDOWS OFF)
set(TW_GTEST_MAIN "")
include(cmake/tests.cmake)
tw_test_program(held SOURCES core/held_test.cpp)
tw_check_tests_held()
"""

MAIN = "int main() { return 0; }\n"

# name, files added in the tree, a link at the top of the tree to a folder outside it holding
# core/stray_test.cpp (None: no link), the build passes?, the file its output must list
CASES = [
    ("nothing added", [], None, True, None),
    ("a stray test in a folder that exists", ["core/stray_test.cpp"], None, False, "core/stray_test.cpp"),
    ("a stray test in a new folder at the top", ["newdir/core/stray_test.cpp"], None, False,
     "newdir/core/stray_test.cpp"),
    ("a stray test behind a link at the top", [], "linked", True, None),
]


def build(folder):
    return run(["cmake", "--build", folder])


def main():
    source_dir = sys.argv[1]
    generator = "Unix Makefiles"  # make is there wherever the project builds
    verdicts = Verdicts()
    with tempfile.TemporaryDirectory() as temp:
        tree = os.path.join(temp, "tree")
        os.makedirs(os.path.join(tree, "cmake"))
        os.makedirs(os.path.join(tree, "core"))
        shutil.copy(os.path.join(source_dir, "cmake", "tests.cmake"), os.path.join(tree, "cmake", "tests.cmake"))
        with open(os.path.join(tree, "CMakeLists.txt"), "w") as f:
            f.write(TREE)
        with open(os.path.join(tree, "core", "held_test.cpp"), "w") as f:
            f.write(MAIN)
        outside = os.path.join(temp, "outside")
        os.makedirs(os.path.join(outside, "core"))
        with open(os.path.join(outside, "core", "stray_test.cpp"), "w") as f:
            f.write(MAIN)
        folder = os.path.join(temp, "build")
        code, output = run(["cmake", "-S", tree, "-B", folder, "-G", generator])
        if code == 0:
            code, output = build(folder)
        verdicts.judge("the tree as it is, configured and built", code, True, output)
        if code != 0:
            return verdicts.exit_code()
        for name, files, link, passes, expected in CASES:
            for file in files:
                path = os.path.join(tree, file)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w") as f:
                    f.write(MAIN)
            if link:
                os.symlink(outside, os.path.join(tree, link))
            code, output = build(folder)
            listed = [line.strip() for line in output.splitlines()]
            verdicts.judge(name, code, passes, output, "naming " + repr(expected) if expected else "",
                           bool(expected) and expected not in listed)
            for file in files:
                top = file.split("/")[0]
                if top == "core":
                    os.remove(os.path.join(tree, file))
                else:
                    shutil.rmtree(os.path.join(tree, top))
            if link:
                os.remove(os.path.join(tree, link))
            code, output = build(folder)
            verdicts.judge(name + ", taken away again", code, True, output)
    return verdicts.exit_code()


if __name__ == "__main__":
    sys.exit(main())
