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
echo "kit save faults: ok"
