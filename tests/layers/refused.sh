# SPDX-License-Identifier: GPL-3.0-or-later
# One refused include: HEADER (a path under the source folder SRC) exists,
# so the layer it belongs to can include it, and the compiler command that
# follows, run with the include paths of a layer above, stops at that very
# include because the header is not there to be found. A header that was
# renamed or removed fails here instead of passing as refused.
# Usage: refused.sh SRC HEADER COMPILER ARGS...
set -u
src="$1" header="$2"
shift 2
if [ ! -f "$src/$header" ]; then
    echo "FAIL: $src/$header does not exist: this case checks nothing" >&2
    exit 1
fi
if output=$("$@" 2>&1); then
    echo "FAIL: the include of $header compiled: the layering lets it through" >&2
    exit 1
fi
printf '%s\n' "$output"
if ! grep -q -- "$header: No such file or directory" <<<"$output"; then
    echo "FAIL: the compiler failed, but not because $header is out of sight" >&2
    exit 1
fi
