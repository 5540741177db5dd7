#!/usr/bin/env bash
# A store whose damage SQLite describes by quoting the file: its schema names an index
# with bytes that would set the terminal's title, clear the screen, forge a log line or
# break UTF-8. `prefs list` and `prefs get` say why they cannot read it, and a run logs
# why it moved the store aside, on standard output and with --log, each with those bytes
# spelled out.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
# The data folder is one of its own: the log and the outputs lie beside it, as no log
# may lie in a data folder.
store="$data/store"
mkdir "$store"
db="$store/prefs.sqlite3"
shown='malformed database schema (\x1b]0;owned\x07\x1b[2J\r\nerror: forged\u202e\u009b\xff)'

craft() {
  rm -rf "$store"/prefs.sqlite3*
  python3 - "$db" <<'EOF'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.executescript("""
CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);
INSERT INTO prefs VALUES('Count', 'int', 3);
CREATE INDEX byvalue ON prefs(value);
PRAGMA writable_schema=ON;
UPDATE sqlite_master SET name = CAST(x'1b5d303b6f776e6564071b5b324a0d0a6572726f723a20666f72676564e280aec29bff' AS TEXT),
  sql = 'CREATE INDEX broken ON' WHERE type = 'index';
""")
db.commit()
EOF
}
# Fails unless every file named is UTF-8 with no control or format character but its line ends.
printable() {
  python3 - "$@" <<'EOF' || fail "a control byte reached the output"
import sys, unicodedata
for path in sys.argv[1:]:
    text = open(path, "rb").read().decode("utf-8")
    bad = [c for c in text if c != "\n" and unicodedata.category(c) in ("Cc", "Cf")]
    if bad:
        sys.exit(f"{path}: {bad[:4]!r}")
EOF
}

craft
for args in "list" "get Count"; do
  rc=0
  "$bin" prefs $args --data-dir "$store" >"$data/out" 2>"$data/err" || rc=$?
  out=$(cat "$data/err")
  [[ $rc == 1 && ! -s $data/out ]] || fail "prefs $args read the damaged store (exit code $rc)"
  grep -qF "cannot read the stored preferences in $db: $shown" "$data/err" || fail "prefs $args: no spelled-out reason"
  printable "$data/err"
done

# A run moves the store aside (it keeps every byte) and says why, wherever its log goes.
for sink in stdout file; do
  craft
  sum=$(md5sum <"$db")
  log=()
  [[ $sink == file ]] && log=(--log "$data/run.log")
  rm -f "$data/run.log"
  "$bin" demo --frames 3 --data-dir "$store" "${log[@]}" >"$data/out" 2>"$data/err" || fail "the $sink run failed"
  [[ $sink == stdout ]] && cp "$data/out" "$data/run.log"
  out=$(cat "$data/run.log")
  grep -qF "is unusable ($shown" "$data/run.log" || fail "$sink: no spelled-out reason in the log"
  printable "$data/run.log" "$data/out" "$data/err"
  [[ $(md5sum <"$db.corrupt-1") == "$sum" ]] || fail "$sink: the damaged store was not kept as it was"
done
# A store that cannot be written, in a folder whose name holds such bytes: each line
# that names the store spells them out.
folder="$data/dir"$'\e]0;owned\a'
mkdir "$folder"
mkfifo "$folder/prefs.sqlite3-wal"
rc=0
"$bin" demo --frames 3 --data-dir "$folder" >"$data/out" 2>"$data/err" || rc=$?
out=$(cat "$data/out")
[[ $rc == 0 ]] || fail "the run on an unwritable store failed: exit code $rc"
for line in "the preference store $data/dir\x1b]0;owned\x07/prefs.sqlite3 cannot be written now" \
  "not saved in this run: $data/dir\x1b]0;owned\x07/prefs.sqlite3"; do
  grep -qF "$line" "$data/out" || fail "no line: $line"
done
printable "$data/out" "$data/err"
echo "store error text: ok"
