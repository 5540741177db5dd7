#!/usr/bin/env bash
# Links, FIFOs and devices where the data folder's files should be: nothing is followed
# or waited on, nothing outside the folder is created or changed, each such file is left
# as it is and named as not saved, and the run ends on time with saved=no.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
outside="$data/outside"
mkdir -p "$outside"
printf 'outside\n' >"$outside/target"
outside_sum() { find "$outside" -printf '%P %s\n' | sort; find "$outside" -type f -exec md5sum {} + | sort; }
# A run that does not end within its time has hung on one of them.
run() { out=$(timeout 300 "$@" 2>&1) || fail "the run did not end well ($?)"; }
unsaved() { grep -qF "not saved in this run: $1" <<<"$out" || fail "$1 is not named as not saved"; }

# The kit's save game a FIFO, its mission file a link to a file outside, its config a
# link to a device.
dir="$data/kit"
cfg="$dir/QVX/[SYSTEMS] Armory/Config/Armory_Config_0009.txt"
mkdir -p "$(dirname "$cfg")"
mkfifo "$dir/____SaveGames.dat"
ln -s "$outside/target" "$dir/_Missions.dat"
ln -s /dev/zero "$cfg"
before=$(outside_sum)
run "$bin" kit --seconds 3 --data-dir "$dir"
[[ $(stat saved) == no ]] || fail "kit: saved=$(stat saved)"
for f in "$dir/____SaveGames.dat" "$dir/_Missions.dat" "$cfg"; do unsaved "$f"; done
[[ -p "$dir/____SaveGames.dat" && $(readlink "$dir/_Missions.dat") == "$outside/target" &&
   $(readlink "$cfg") == /dev/zero ]] || fail "kit: an entry was replaced"
[[ ! -e "$dir/_Missions.dat.corrupt-1" ]] || fail "kit: a file outside was copied into the folder"
[[ $(outside_sum) == "$before" ]] || fail "kit: the outside folder changed"

# A folder inside the data folder that is a link (the kit config's folder, to a folder
# outside holding a config of its own) is not followed: the config is left as it is and
# named as not saved, and nothing outside is read or written.
dir="$data/kitlinked"
mkdir -p "$dir" "$outside/QVX/[SYSTEMS] Armory/Config"
printf '777\n' >"$outside/QVX/[SYSTEMS] Armory/Config/Armory_Config_0009.txt"
ln -s "$outside/QVX" "$dir/QVX"
before=$(outside_sum)
run "$bin" kit --seconds 3 --data-dir "$dir"
[[ $(stat saved) == no ]] || fail "kit, a linked folder: saved=$(stat saved)"
unsaved "$dir/QVX/[SYSTEMS] Armory/Config/Armory_Config_0009.txt"
grep -qF "$dir/QVX is a link inside the data folder, which is not followed" <<<"$out" || fail "kit, a linked folder: no reason given"
[[ -L "$dir/QVX" && $(outside_sum) == "$before" ]] || fail "kit, a linked folder: the folder outside changed"

# The preference store a link to a store outside; then a dangling link; then its log a FIFO.
command -v sqlite3 >/dev/null || { echo "data folder entries: no sqlite3 tool, the rest skipped"; exit 0; }
sqlite3 "$outside/elsewhere.sqlite3" "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)"
dir="$data/prefs"
mkdir -p "$dir"
ln -s "$outside/elsewhere.sqlite3" "$dir/prefs.sqlite3"
before=$(outside_sum)
run "$bin" play --seconds 3 --data-dir "$dir"
[[ $(stat saved) == no ]] || fail "linked store: saved=$(stat saved)"
unsaved "$dir/prefs.sqlite3"
grep -qF "prefs.sqlite3 is a link, not a regular file" <<<"$out" || fail "linked store: no reason given"
[[ $(outside_sum) == "$before" && -L "$dir/prefs.sqlite3" ]] || fail "linked store: the store outside changed"
rm "$dir/prefs.sqlite3"
ln -s "$outside/missing.sqlite3" "$dir/prefs.sqlite3"
run "$bin" demo --seconds 1 --data-dir "$dir"
[[ $(stat saved) == no && ! -e "$outside/missing.sqlite3" ]] || fail "dangling store link: followed"
rm "$dir/prefs.sqlite3"
run "$bin" demo --seconds 1 --data-dir "$dir"
[[ $(stat saved) == yes ]] || fail "a plain store: saved=$(stat saved)"
mkfifo "$dir/prefs.sqlite3-wal"
run "$bin" demo --seconds 1 --data-dir "$dir"
[[ $(stat saved) == no && -p "$dir/prefs.sqlite3-wal" ]] || fail "store log a FIFO: saved=$(stat saved)"
unsaved "$dir/prefs.sqlite3"
rm "$dir/prefs.sqlite3-wal"

# A lock file that cannot be opened refuses the run with the reason.
rm -f "$dir/ironquake.lock"
ln -s "$outside/lock" "$dir/ironquake.lock"
if out=$(timeout 300 "$bin" demo --frames 1 --data-dir "$dir" 2>&1); then fail "a run without its lock was let in"; fi
grep -qF "could not lock the data folder $dir: $dir/ironquake.lock is a link, not a regular file" <<<"$out" ||
  fail "no reason for the refused lock"
[[ ! -e "$outside/lock" ]] || fail "the lock link was followed"
rm "$dir/ironquake.lock"

# A data folder that is itself a link plays and saves as any other.
ln -s "$dir" "$data/linked"
run "$bin" demo --seconds 1 --data-dir "$data/linked"
[[ $(stat saved) == yes ]] || fail "a linked data folder: saved=$(stat saved)"

# A file of input named on the command line may be a FIFO, yet no read is without end.
run "$bin" demo --seconds 1 --data-dir "$dir" --input <(echo "0.5 key-down Space")
if out=$(timeout 300 "$bin" demo --seconds 1 --data-dir "$dir" --input /dev/zero 2>&1); then fail "an endless input was read"; fi
grep -qF "cannot read input script /dev/zero (more than" <<<"$out" || fail "an endless input: no reason"
echo "data folder entries: ok"
