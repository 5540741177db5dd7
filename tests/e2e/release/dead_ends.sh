#!/usr/bin/env bash
# Roads the autopilot cannot go on with end on a menu, with the reason in the log, as a
# player would leave them, and never by the run's limit: world 3 on a first visit (its
# fee of 2,000 above the gift's 1,000), a script that quits its level to the menu by the
# pause page's home button, and a kit city whose mission file cannot be read (no
# mission is offered). Each row: name, setup (run with the row's fresh data folder as
# $1), the run's arguments, the scene it ends on, and the reason's line (a regex).
source "$(dirname "${BASH_SOURCE[0]}")/../harness.bash"
release_runner
cat >"$data/quit.txt" <<'SCRIPT'
# out of the helicopter, the shooting hints closed once landed, then pause
18 click Chopperjumpbutton
33 click Tutorialclose
35 click Pausebutton
# game time stands still on the pause page: home by frame
@3600 click Pausehomebutton
SCRIPT
rows=(
  "world fee|:|play --mode online --world 3|Menu|^autopilot: world 3's fee is 2000 and the cash 1000 \(\"NO Coins,Play Singlemode levels to earn coins\"\): back to the menu, where the run ends$"
  "script quits|:|play --input $data/quit.txt --seconds 300|Menu|^autopilot: the level was left for the menu before its result; the run ends there$"
  "no missions|mkdir \"\$1/_Missions.dat\"|kit --scene KitCity --seconds 300|KitMenu|^City missions: 0 of 4 done and none offered on the minimap; back to the menu$"
)
# Each row in a subshell, so one failing row does not hide the others.
failed=0
for row in "${rows[@]}"; do
  (
    IFS='|' read -r name setup args scene reason <<<"$row"
    dir="$data/${name// /_}"
    mkdir -p "$dir"
    bash -c "$setup" _ "$dir"
    # shellcheck disable=SC2086
    out=$("$bin" $args --data-dir "$dir") || fail "$name: the run did not end well"
    case $name in
      "script quits") [[ $(grep -c -- '------- OnSceneLoaded 2-GamePlay' <<<"$out") == 1 ]] ||
        fail "$name: a second level after the script's quit" ;;
      "no missions") [[ -d $dir/_Missions.dat ]] || fail "$name: the mission file that could not be read was changed" ;;
    esac
    [[ $(stat stop) == quit ]] || fail "$name: stop=$(stat stop), not quit"
    [[ $(stat scene) == "$scene" ]] || fail "$name: ended in $(stat scene), not $scene"
    grep -qE -- "$reason" <<<"$out" || fail "$name: no line that says why"
    echo "$name: ok"
  ) || failed=1
done
((failed == 0)) || exit 1
echo "dead ends: ok"
