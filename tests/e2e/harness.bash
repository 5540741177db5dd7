# What the end-to-end scripts share (sourced, not run as a test): the program's path
# as $bin, a fresh data folder as $data removed on exit, and helpers over a run's
# output kept in $out.
set -euo pipefail
bin=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
out=""
# Fails the script with the reason and the end of the run's output.
fail() { echo "FAIL: $1"; grep -v "Exists in shooting" <<<"$out" | tail -n 80; exit 1; }
# The scenes the run loaded, in order.
scenes() { grep -o -- '------- OnSceneLoaded [^ ]*' <<<"$out" | awk '{print $3}' | paste -sd' ' -; }
# A stored preference of the data folder.
pref() { "$bin" prefs get "$1" --data-dir "$data"; }
# A value of the run's closing summary line.
stat() { tail -n 1 <<<"$out" | tr ' ' '\n' | sed -n "s/^$1=//p"; }
