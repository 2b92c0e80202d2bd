#!/usr/bin/env python3
"""Runs tools/format in small trees of its own, in every way the check can be fooled, and
checks what it decides.

    format_check_test.py SOURCE_DIR

Each tree is a git checkout (or, for one case, a tree without git) in a temporary folder,
holding a copy of tools/format and of the source tree's .clang-format, and the files of the
case.
"""
import os
import shutil
import subprocess
import sys
import tempfile

from harness import Verdicts, run

FORMATTED = "int main() { return 0; }\n"
UNFORMATTED = "int  main( ){return 0;}\n"
UNKNOWN_KEY = "NoSuchKeyInAnyVersion: true\n"

# name, files (name: text, None for a link to nothing), .clang-format appended (None: no
# .clang-format at all), git?, run `tools/format` first (and find every file formatted)?,
# the check passes?, what its output must hold
CASES = [
    ("formatted", {"a.cpp": FORMATTED}, "", True, False, True, "1 files formatted"),
    ("plain name", {"a.cpp": FORMATTED, "b.cpp": UNFORMATTED}, "", True, False, False,
     "tools/format: b.cpp is not formatted"),
    ("blank in the name", {"two words.cpp": UNFORMATTED}, "", True, False, False,
     "tools/format: two words.cpp is not formatted"),
    ("quote in the name", {"it's.cpp": UNFORMATTED}, "", True, False, False,
     "tools/format: it's.cpp is not formatted"),
    ("leading dash", {"-b.cpp": UNFORMATTED}, "", True, False, False,
     "tools/format: -b.cpp is not formatted"),
    ("unknown key", {"a.cpp": UNFORMATTED}, UNKNOWN_KEY, True, False, False,
     "unknown key 'NoSuchKeyInAnyVersion'"),
    ("unknown key, all formatted", {"a.cpp": FORMATTED}, UNKNOWN_KEY, True, False, False,
     "unknown key 'NoSuchKeyInAnyVersion'"),
    ("no .clang-format", {"a.cpp": FORMATTED}, None, True, False, False,
     "cannot read"),
    ("a subfolder's .clang-format", {"sub/.clang-format": "DisableFormat: true\n", "sub/b.cpp": UNFORMATTED},
     "", True, False, False, "tools/format: sub/b.cpp is not formatted"),
    ("unreadable file", {"a.cpp": FORMATTED, "gone.cpp": None}, "", True, False, False,
     "clang-format failed"),
    ("exported tree", {"a.cpp": UNFORMATTED}, "", False, False, False, "is not a git checkout"),
    ("odd names formatted", {"two words.cpp": UNFORMATTED, "it's.cpp": UNFORMATTED}, "", True,
     True, True, "2 files formatted"),
]


def make_tree(source_dir, folder, files, style_extra, git):
    os.makedirs(os.path.join(folder, "tools"))
    shutil.copy(os.path.join(source_dir, "tools", "format"), os.path.join(folder, "tools", "format"))
    if style_extra is not None:
        with open(os.path.join(source_dir, ".clang-format")) as source, \
             open(os.path.join(folder, ".clang-format"), "w") as style:
            style.write(source.read() + style_extra)
    for name, text in files.items():
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if text is None:
            os.symlink("nowhere.cpp", path)
        else:
            with open(path, "w") as f:
                f.write(text)
    if git:
        subprocess.run(["git", "init", "-q", folder], check=True)


def main():
    source_dir = sys.argv[1]
    verdicts = Verdicts()
    for name, files, style_extra, git, format_first, passes, expected in CASES:
        with tempfile.TemporaryDirectory() as temp:
            folder = os.path.join(temp, "tree")
            make_tree(source_dir, folder, files, style_extra, git)
            script = os.path.join(folder, "tools", "format")
            if format_first:
                code, output = run([script])
                left = []
                for file in files:
                    if not file.endswith(".cpp"):
                        continue
                    with open(os.path.join(folder, file)) as f:
                        if f.read() != FORMATTED:
                            left.append(file)
                verdicts.judge(name + ", formatted first", code, True, output, f"formatting {list(files)}", left)
            code, output = run([script, "--check"])
        verdicts.judge(name, code, passes, output, f"saying {expected!r}", expected not in output)
    return verdicts.exit_code()


if __name__ == "__main__":
    sys.exit(main())
