#!/usr/bin/env bash
# The stored state under faults: a second run on one folder, damaged or foreign stores
# that `prefs` must only read, a prefs table that cannot hold one row per key, cash
# stored as text, and a folder nothing can be written to.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
command -v sqlite3 >/dev/null || { echo "store faults: no sqlite3 tool, skipped"; exit 0; }
db="$data/prefs.sqlite3"

# A second run on the folder is refused while the first plays; prefs still reads it.
"$bin" demo --seconds 4 --realtime --data-dir "$data" >/dev/null &
first=$!
sleep 1.5
if out=$("$bin" demo --frames 1 --data-dir "$data" 2>&1); then fail "a second run on one folder was let in"; fi
grep -qF "another run is playing on the data folder $data" <<<"$out" || fail "no reason for the refusal"
"$bin" prefs list --data-dir "$data" >/dev/null || fail "prefs list could not read a folder in use"
wait "$first" || fail "the first run failed"

# prefs list|get only read: a damaged or foreign file stays byte for byte.
for kind in garbage foreign; do
  rm -rf "$data"/prefs.sqlite3*
  if [[ $kind == garbage ]]; then head -c 5000 /dev/urandom >"$db"; else sqlite3 "$db" "CREATE TABLE other(a)"; fi
  sum=$(md5sum <"$db")
  if out=$("$bin" prefs list --data-dir "$data" 2>&1); then fail "prefs list read a $kind file"; fi
  grep -qF "cannot read the stored preferences in $db" <<<"$out" || fail "no reason for the $kind file"
  [[ $(md5sum <"$db") == "$sum" && ! -e "$db.corrupt-1" ]] || fail "prefs list changed a $kind file"
  [[ $kind != foreign || $(sqlite3 "$db" "PRAGMA journal_mode") == delete ]] || fail "prefs list changed the journal"
done

# A prefs table without a unique text key is moved aside with the reason; the run saves.
rm -rf "$data"/prefs.sqlite3*
sqlite3 "$db" "CREATE TABLE prefs(key INTEGER PRIMARY KEY, kind TEXT NOT NULL, value)"
out=$("$bin" play --seconds 3 --data-dir "$data")
grep -qF "is unusable (unusable table: prefs needs a unique text key" <<<"$out" || fail "unusable table accepted"
[[ -e "$db.corrupt-1" && $(stat saved) == yes && $(pref TotalcashNewIronquake) == 1000 ]] || fail "fresh store not saved"

# Cash stored as text reads as its number and the next payment adds to it.
sqlite3 "$db" "UPDATE prefs SET kind = 'string', value = '500' WHERE key = 'TotalcashNewIronquake';
               DELETE FROM prefs WHERE key = 'IsGotWelcomeGift'"
out=$("$bin" play --seconds 3 --data-dir "$data")
[[ $(pref TotalcashNewIronquake) == 1500 ]] || fail "cash stored as text was lost: $(pref TotalcashNewIronquake)"

# A folder nothing can be written to: the run reads what it can, says it is not saved,
# and leaves the file as it was.
if chattr +i "$data"/* "$data" 2>/dev/null; then
  sum=$(md5sum <"$db")
  out=$("$bin" play --seconds 3 --data-dir "$data" 2>&1) || { chattr -i "$data"/* "$data"; fail "read-only run failed"; }
  chattr -i "$data"/* "$data"
  grep -qF "this run plays on what it holds and is not saved" <<<"$out" || fail "read-only folder not reported"
  [[ $(stat saved) == no && $(md5sum <"$db") == "$sum" ]] || fail "read-only run claimed to save"
fi
echo "store faults: ok"
