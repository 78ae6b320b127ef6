#!/bin/sh
# Makes the wheel with `python3 -m build --no-isolation --wheel` from a copy
# of the sources (the module built in the given CMake build folder), installs
# it into a fresh virtual environment that sees the system's packages, and
# imports it there, away from the build tree.
# Arguments: the source folder, the CMake build folder, the Python interpreter.
set -eu
source=$1 build=$2 python=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The sources without build folders or git's: the build writes beside them.
(cd "$source" && tar cf - --exclude='./build*' --exclude=./.git --exclude=./dist --exclude='./*.egg-info' .) |
  (mkdir "$work/src" && cd "$work/src" && tar xf -)
THORNRING_CMAKE_BUILD=$build "$python" -m build --no-isolation --wheel --outdir "$work/dist" "$work/src" >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; exit 1; }
"$python" -m venv --system-site-packages "$work/env"
"$work/env/bin/pip" install --no-index --no-deps --quiet "$work"/dist/thornring-*.whl
cd "$work"
"$work/env/bin/python" - "$work/env" <<'PYTHON'
import sys
import thornring
assert thornring.__file__.startswith(sys.argv[1]), thornring.__file__
assert thornring.__version__ == thornring.engine_version()
assert thornring.count(thornring.edge_types(m22=6, thorns="methyl")) == 1
import importlib.resources
assert importlib.resources.files("thornring").joinpath("py.typed").is_file()
assert importlib.resources.files("thornring").joinpath("__init__.pyi").is_file()
PYTHON
echo "wheel installed: ok"
