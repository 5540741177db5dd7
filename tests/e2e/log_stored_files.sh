#!/usr/bin/env bash
# A --log never costs a stored file. One that names a file of the data folder (the store,
# its journal, the lock, the kit's files), by a path inside it, through a link or under
# another name, is refused before anything opens, however the run would have gone: refused
# for its scene, refused by the lock of a run playing on the folder, or played. A log file
# elsewhere is left as it was by a refused run, and replaced by one that plays, with every
# line it said.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
play="$data/play" kit="$data/kit"
mkdir "$play" "$kit"
out=$("$bin" play --offline --frames 120 --data-dir "$play")
printf '2100\n' >"$kit/____SaveGames.dat"
out=$("$bin" kit --seconds 3 --data-dir "$kit")
[[ -s $play/prefs.sqlite3 && $(head -n 1 "$kit/____SaveGames.dat") == 2100 && -s $kit/_Missions.dat ]] ||
  fail "the folders hold nothing to lose"
ln -s "$play/prefs.sqlite3" "$data/store-link"
ln -s "$play/prefs.sqlite3-journal" "$data/journal-link"  # to a file not there yet
ln "$kit/____SaveGames.dat" "$data/save-hard-link"
# Every file of both folders with what it holds.
held() { (cd "$data" && find play kit -type f -print0 | sort -z | xargs -0 sha256sum); }
before=$(held)

lock_reason="another run is playing on the data folder"
in_folder="leads into the data folder"
# --log | the command with its folder | a part of the reason
targets=(
  "$play/prefs.sqlite3|play $play|$in_folder"
  "$play/prefs.sqlite3-journal|play $play|$in_folder"
  "$play/ironquake.lock|play $play|$in_folder"
  "$kit/../play/prefs.sqlite3|play $play|$in_folder"
  "$data/store-link|play $play|$in_folder"
  "$data/journal-link|play $play|$in_folder"
  "$kit/____SaveGames.dat|kit $kit|$in_folder"
  "$kit/_Missions.dat|kit $kit|$in_folder"
  "$data/save-hard-link|kit $kit|is the data folder's \"$kit/____SaveGames.dat\" under another name"
)
# How the run would go: refused for its scene, refused by the lock, or played.
ways=(scene lock plays)
# Runs command $2 on folder $3 with the options after them, as way $1 would have it (the
# lock held by another process for `lock`); its exit code in $rc, all it said in $out.
run_as() {
  local way=$1 sub=$2 dir=$3
  shift 3
  local -a cmd=("$bin" "$sub" "$@" --frames 30 --data-dir "$dir")
  [[ $sub == play ]] && cmd+=(--offline)
  [[ $way == scene ]] && cmd+=(--until-scene nosuch)
  [[ $way == lock ]] && cmd=(flock -n "$dir/ironquake.lock" "${cmd[@]}")
  rc=0
  out=$("${cmd[@]}" 2>&1) || rc=$?
}
for t in "${targets[@]}"; do
  IFS='|' read -r log command reason <<<"$t"
  for way in "${ways[@]}"; do
    # shellcheck disable=SC2086
    run_as "$way" $command --log "$log"
    [[ $rc == 1 ]] || fail "$way, --log $log: exit code $rc"
    grep -qF -- "--log: \"$log\" $reason" <<<"$out" || fail "$way, --log $log: no reason \"$reason\""
    [[ $(held) == "$before" ]] || fail "$way, --log $log: a stored file changed"
    [[ ! -e $play/prefs.sqlite3-journal ]] || fail "$way, --log $log: a journal appeared"
  done
done
# The user's own data folder, while the run plays on another.
mkdir -p "$data/home/ironquake"
cp "$play/prefs.sqlite3" "$data/home/ironquake/prefs.sqlite3"
own=$(sha256sum <"$data/home/ironquake/prefs.sqlite3")
for way in "${ways[@]}"; do
  XDG_DATA_HOME="$data/home" run_as "$way" play "$play" --log "$data/home/ironquake/prefs.sqlite3"
  [[ $rc == 1 ]] || fail "$way, --log into the user's own data folder: exit code $rc"
  grep -qF -- "leads into the data folder \"$data/home/ironquake\"" <<<"$out" || fail "$way, the user's own folder: no reason"
  [[ $(sha256sum <"$data/home/ironquake/prefs.sqlite3") == "$own" ]] || fail "$way, the user's own store changed"
done
[[ $(held) == "$before" ]] || fail "a log into the user's own folder changed a stored file"
[[ $(sqlite3 "$play/prefs.sqlite3" "PRAGMA integrity_check") == ok ]] || fail "the store fails its integrity check"
[[ $("$bin" prefs get SessionCount --data-dir "$play") == 1 ]] || fail "the store lost its session count"

# A log outside the folder: a refused run leaves it as it was and makes none; one that
# plays replaces it, and the line said before the log was emptied comes first.
for way in scene lock; do
  echo "an older run's log" >"$data/run.log"
  run_as "$way" play "$play" --log "$data/run.log"
  [[ $rc == 1 && $(cat "$data/run.log") == "an older run's log" ]] || fail "$way, a log outside: exit code $rc, $(head -c 200 "$data/run.log")"
  run_as "$way" play "$play" --log "$data/new.log"
  [[ $rc == 1 && ! -e $data/new.log ]] || fail "$way, a new log outside: exit code $rc, made: $([[ -e $data/new.log ]] && echo yes)"
done
[[ $(held) == "$before" ]] || fail "a refused run with its log outside changed a stored file"
run_as plays play "$play" --log "$data/run.log" --rooms 127.0.0.1:1
[[ $rc == 0 && $(stat saved) == yes ]] || fail "a run with its log outside: exit code $rc"
[[ $(head -n 1 "$data/run.log") == "rooms: a rooms server keeps wall time, so this run is paced in real time" ]] ||
  fail "the log lost the lines said before it was emptied: $(head -n 2 "$data/run.log")"
grep -qF "an older run's log" "$data/run.log" && fail "the older log was not replaced"
grep -qF -- '------- OnSceneLoaded 0_AdManager' "$data/run.log" || fail "the log lost the run's lines"
echo "log stored files: ok"
