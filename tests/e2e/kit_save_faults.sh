#!/usr/bin/env bash
# The kit's save files under faults: a byte-order mark, a file far too large to be a
# save game, a garbled one, and files where older builds kept them. Each run lasts long
# enough for the kit's menu to open its level, which reads the files.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
save="$data/____SaveGames.dat"

# A byte-order mark before the money line keeps the money.
printf '\xEF\xBB\xBF1234\n' >"$save"
printf '\xEF\xBB\xBFMission_1 = 0\n' >"$data/_Missions.dat"
out=$("$bin" kit --seconds 3 --data-dir "$data")
[[ $(head -n 1 "$save") == 1234 ]] || fail "money after a byte-order mark: $(head -n 1 "$save")"
[[ $(head -n 1 "$data/_Missions.dat") == "Mission_1 = 0" ]] || fail "mission 1 lost after a byte-order mark"

# A 2 GB file is refused at once and kept as it is.
truncate -s 2G "$save"
out=$("$bin" kit --seconds 3 --data-dir "$data") || fail "the kit did not start beside a huge save game"
grep -qF "far more than a save file holds; it is left as it is" <<<"$out" || fail "huge save game not reported"
[[ $(wc -c <"$save") == 2147483648 ]] || fail "huge save game was changed"

# A garbled file is copied aside before the rewrite.
printf 'rubbish\n' >"$save"
out=$("$bin" kit --seconds 3 --data-dir "$data")
[[ $(cat "$save.corrupt-1") == rubbish && $(wc -l <"$save") == 53 ]] || fail "garbled save game not kept aside"

# Files where older builds kept them (the folder's path followed by the name) are read
# when the folder holds none.
rm -rf "$data/kit" "$data/kit____SaveGames.dat"
mkdir -p "$data/kit"
printf '777\n' >"$data/kit____SaveGames.dat"
out=$("$bin" kit --seconds 3 --data-dir "$data/kit")
[[ $(head -n 1 "$data/kit/____SaveGames.dat") == 777 ]] || fail "save game at the old place not read"
[[ $(cat "$data/kit____SaveGames.dat") == 777 ]] || fail "save game at the old place was changed"
# Only the user's own regular file is taken from there: another user's file, or a link
# to one's own, is passed over, said so, and left as it is.
printf '555\n' >"$data/own"
for row in link owner; do
  rm -rf "$data/kit" "$data/kit____SaveGames.dat"
  mkdir -p "$data/kit"
  if [[ $row == link ]]; then
    ln -s "$data/own" "$data/kit____SaveGames.dat"
  elif [[ $(id -u) == 0 ]]; then
    printf '555\n' >"$data/kit____SaveGames.dat"
    chown 4242:4242 "$data/kit____SaveGames.dat"
  else
    echo "another user's file at the old place: skipped, only root can give a file away"
    continue
  fi
  out=$("$bin" kit --seconds 3 --data-dir "$data/kit")
  grep -qF "passing over $data/kit____SaveGames.dat" <<<"$out" || fail "$row at the old place not reported"
  [[ $(head -n 1 "$data/kit/____SaveGames.dat") == 0 ]] || fail "$row at the old place was adopted"
  [[ $(cat "$data/kit____SaveGames.dat") == 555 ]] || fail "$row at the old place was changed"
done
# The summary's saved= tells whether every file the run stores reached the disk. Each
# row damages a fresh folder in one way; the run must still end with its summary.
config_of() { echo "$1/QVX/[SYSTEMS] Armory/Config/Armory_Config_0009.txt"; }
# The setups run with the fresh folder as $1.
cfg='$1/QVX/[SYSTEMS] Armory/Config/Armory_Config_0009.txt'
saved_case() {  # name, expected saved=, setup
  local name=$1 want=$2 setup=$3 dir
  dir=$(mktemp -d -p "$data")
  bash -c "$setup" _ "$dir"
  out=$(bash -c 'ulimit -f "${LIMIT:-unlimited}"; exec "$@"' _ "$bin" kit --seconds 3 --data-dir "$dir") ||
    fail "$name: the run did not end well"
  [[ $(stat saved) == "$want" ]] || fail "$name: saved=$(stat saved), expected $want"
}
saved_case "healthy folder" yes ':'
saved_case "save game far too large" no 'truncate -s 1100K "$1/____SaveGames.dat"'
saved_case "a folder for the save game" no 'mkdir "$1/____SaveGames.dat"'
saved_case "a folder for the mission file" no 'mkdir "$1/_Missions.dat"'
saved_case "a folder for the config file" no "mkdir -p \"$cfg\""
saved_case "config file far too large" no "mkdir -p \"\$(dirname \"$cfg\")\"; truncate -s 100M \"$cfg\""
LIMIT=2 saved_case "a file-size limit below the mission file" no ':'
grep -qF "not saved in this run: " <<<"$out" || fail "the unsaved files are not named"

# The config file: a byte-order mark before the cash keeps the cash, and a file far too
# large is left as it is.
config=$(config_of "$data/bom")
mkdir -p "$(dirname "$config")"
printf '\xEF\xBB\xBF4321\n1.5\n' >"$config"
out=$("$bin" kit --seconds 3 --data-dir "$data/bom")
[[ $(head -n 1 "$config") == 4321 && $(sed -n 2p "$config") == 1.5 ]] || fail "config after a byte-order mark: $(head -n 2 "$config")"
config=$(config_of "$data/huge")
mkdir -p "$(dirname "$config")"
truncate -s 100M "$config"
out=$("$bin" kit --seconds 3 --data-dir "$data/huge")
[[ $(wc -c <"$config") == 104857600 ]] || fail "a huge config file was changed"
grep -qF "far more than a config file holds" <<<"$out" || fail "a huge config file was not reported"
# A data folder whose name holds a line break and a terminal's escape: the kit's lines
# spell them out, as the store's do, so no line is forged and the screen is not cleared.
dir="$data/"$'kit\nerror: forged\x1b[2J'
mkdir -p "$dir/_Missions.dat"
out=$("$bin" kit --seconds 3 --data-dir "$dir" 2>&1) || fail "the run in an oddly named folder did not end well"
shown="$data/kit\\nerror: forged\\x1b[2J"
grep -qxF "Create file in $shown/____SaveGames.dat" <<<"$out" || fail "the save game's path is not spelled out"
grep -qF "WARNING: could not read $shown/_Missions.dat (" <<<"$out" || fail "the mission file's path is not spelled out"
grep -qxF "Create file in $shown/QVX/[SYSTEMS] Armory/Config/Armory_Config_0009.txt" <<<"$out" ||
  fail "the config file's path is not spelled out"
grep -q "^error: forged" <<<"$out" && fail "a path forged a log line"
[[ $out != *$'\x1b'* ]] || fail "a terminal's escape reached the output"
echo "kit save faults: ok"
