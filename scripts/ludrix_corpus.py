#!/usr/bin/env python3
"""Runs the ludrix command corpus (tests/ludrix/corpus/commands.txt) with a
ludrix binary and writes what every command said, its exit code and the
files it wrote (with the output folder shown as $OUT and the binary's
folder as $BIN), in the format tests/ludrix/corpus_test.cpp compares with.

    scripts/ludrix_corpus.py BINARY [OUTPUT]

OUTPUT defaults to standard output; write tests/ludrix/corpus/expected.txt
to accept a deliberate change of the tool's output."""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.join(HERE, "..", "tests", "ludrix")


def words(line):
    """Blank-separated words; single quotes keep blanks, '' is the empty word."""
    out, word, quoted, started = [], "", False, False
    for ch in line:
        if ch == "'":
            quoted = not quoted
            started = True
        elif ch == " " and not quoted:
            if started:
                out.append(word)
            word, started = "", False
        else:
            word += ch
            started = True
    if started:
        out.append(word)
    return out


def section(title, data):
    return b"--- " + title.encode() + b" " + str(len(data)).encode() + b"\n" + data + b"\n"


def main():
    binary = os.path.abspath(sys.argv[1])
    result = bytearray()
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    with open(os.path.join(TESTS, "corpus", "commands.txt"), encoding="utf-8") as f:
        lines = [l.rstrip("\n") for l in f]
    for line in lines:
        if not line.strip() or line.startswith("#"):
            continue
        out_dir = tempfile.mkdtemp(prefix="ludrix_corpus_")
        args = [w.replace("$OUT", out_dir) for w in words(line)]
        run = subprocess.run([binary] + args, cwd=TESTS, capture_output=True, env=env)
        mark = out_dir.encode()
        program_folder = (os.path.dirname(binary) + "/").encode()

        def clean(data):
            return data.replace(mark, b"$OUT").replace(program_folder, b"$BIN/")

        result += b"$ " + line.encode() + b"\nexit " + str(run.returncode).encode() + b"\n"
        result += section("stdout", clean(run.stdout))
        result += section("stderr", clean(run.stderr))
        files = []
        for root, _, names in os.walk(out_dir):
            files += [os.path.relpath(os.path.join(root, n), out_dir) for n in names]
        for name in sorted(files):
            with open(os.path.join(out_dir, name), "rb") as f:
                result += section("file " + name, clean(f.read()))
        shutil.rmtree(out_dir)
    if len(sys.argv) > 2:
        with open(sys.argv[2], "wb") as f:
            f.write(result)
    else:
        sys.stdout.buffer.write(result)


if __name__ == "__main__":
    main()
