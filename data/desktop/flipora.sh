#!/bin/sh
# Starts Flipora from the folder that holds the program and its images.
here=$(dirname "$(readlink -f "$0")")
exec "$here/../lib/flipora/flipora" "$@"
