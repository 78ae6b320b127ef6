#!/bin/sh
# Installs the build into a fresh prefix and checks that everything lies
# where a Debian user looks: the programs and the help file in bin, the help
# viewer in libexec/thornring, the Python package where Python's sysconfig
# puts packages; and that the installed programs and package run.
# Arguments: the build folder, the Python interpreter ("" when no module is built).
set -eu
build=$1 python=${2:-}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
check() { [ -e "$prefix/$1" ] || { echo "missing after install: $1"; exit 1; }; }
check bin/thornring-ask
"$prefix/bin/thornring-ask" edge-index --index zagreb --vertices 5 --value 23 --thorns methyl | grep -qx 'Yes, there is.'
if [ -e "$build/ui/thornring" ]; then
  check bin/thornring
  check bin/Hlp01.hlp
  check libexec/thornring/thornring-help
  [ ! -e "$prefix/bin/thornring-help" ] || { echo "the help viewer is in bin"; exit 1; }
fi
if [ -n "$python" ]; then
  packages=$("$python" -c "import os, sysconfig; print(os.path.relpath(sysconfig.get_path('platlib'), sysconfig.get_path('data')))")
  check "$packages/thornring/__init__.py"
  PYTHONPATH="$prefix/$packages" "$python" -c "import thornring; assert thornring.count(thornring.edge_types(m22=6, thorns='methyl')) == 1"
fi
echo "installed layout: ok"
