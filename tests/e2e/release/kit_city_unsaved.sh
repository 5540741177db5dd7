#!/usr/bin/env bash
# The city on a folder whose save game cannot be saved (a folder, a link, a FIFO, far
# too large, no read permission) offers none of its missions: a payment would go into
# money that is never saved. Nothing is marked done, the run is not saved, and once the
# save game is mended the same folder plays and pays all four missions.
source "$(dirname "${BASH_SOURCE[0]}")/../harness.bash"
release_runner
outside=$(mktemp -d -p "$data")
printf '900\n' >"$outside/save"
rows=(folder link fifo garbage unreadable)
if [[ $(id -u) == 0 ]]; then
  echo "no read permission: skipped, root reads the file all the same"
  rows=(folder link fifo garbage)
fi
for row in "${rows[@]}"; do
  dir="$data/$row"
  save="$dir/____SaveGames.dat"
  mkdir -p "$dir"
  case $row in
    folder) mkdir "$save" ;;
    link) ln -s "$outside/save" "$save" ;;
    fifo) mkfifo "$save" ;;
    garbage) head -c 4096 /dev/urandom >"$save" && truncate -s 200M "$save" ;;
    unreadable) printf '900\n' >"$save" && chmod 000 "$save" ;;
  esac
  out=$(timeout 600 "$bin" kit --scene KitCity --seconds 400 --data-dir "$dir" 2>&1) || fail "$row: the run did not end well"
  grep -qF "no mission is offered in this run: the save game ____SaveGames.dat could not be read" <<<"$out" ||
    fail "$row: no reason given for offering no mission"
  grep -qF "done and none offered on the minimap; back to the menu" <<<"$out" || fail "$row: a mission was offered"
  grep -qE "^City missions: Mission_[0-9]+ (started|paid)" <<<"$out" && fail "$row: a mission was played"
  grep -q " = 0$" "$dir/_Missions.dat" && fail "$row: the mission file marks a mission done"
  [[ $(stat missions_done) == 0 && $(stat saved) == no ]] || fail "$row: missions_done=$(stat missions_done) saved=$(stat saved)"
  case $row in
    folder) [[ -d $save ]] ;;
    link) [[ -L $save && $(cat "$outside/save") == 900 ]] ;;
    fifo) [[ -p $save ]] ;;
    garbage) [[ $(wc -c <"$save") == 209715200 ]] ;;
    unreadable) [[ $(command stat -c %a "$save") == 0 ]] ;;
  esac || fail "$row: the save game was not left as it was"
done

# Mended, the last folder still has every mission to play, and each pays.
rm -rf "$save"
out=$("$bin" kit --scene KitCity --seconds 400 --data-dir "$dir")
[[ $(stat missions_done) == 4 && $(stat saved) == yes ]] || fail "mended: missions_done=$(stat missions_done) saved=$(stat saved)"
[[ $(head -n 1 "$save") == "$(stat kit_money)" ]] || fail "mended: the save game's money is not $(stat kit_money)"
(( $(stat kit_money) >= 1500 )) || fail "mended: the four payments are not all in the purse: $(stat kit_money)"
echo "kit city unsaved: ok"
