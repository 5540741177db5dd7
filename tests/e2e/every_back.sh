#!/usr/bin/env bash
# Every Back of the menu, tapped by a poor player with the autopilot off, in the booted
# game (the hub's follow button over every page): each tap lands, the worlds refuse the
# empty purse and the world page's Back leads out.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"
cat >"$data/backs.txt" <<'SCRIPT'
3 click GiftCloseBtn
13 click MenuAdCloseBtn
15 click SoloBtn
17.5 click CharBackBtn
20 click SoloBtn
22.5 click CharGunsBtn
25 click GunBackBtn
27.5 click CharBackBtn
30 click ModeBtn
32.5 click ModeBackBtn
35 click MissionsBtn
37.5 click GridHomeBtn
40 click SettingsBtn
42.5 click SettingsCloseBtn
45 click OnlineBtn
47.5 click CharGunsBtn
50 click GunPlayBtn
52 type NameInput Ranger
53 click ConectButton
57 click World_1
59 click WorldBackBtn
62 click GunBackBtn
64.5 click CharBackBtn
67 click MissionsBtn
69.5 click GridGunsBtn
72 click GunBackBtn
SCRIPT
out=$("$bin" play --autopilot off --input "$data/backs.txt" --seconds 76 --data-dir "$data/run")
grep -q "could not press\|could not type\|is covered by" <<<"$out" && fail "a tap did not land"
grep -q "cash 0 fee 500" <<<"$out" || fail "the world did not refuse a poor player"
grep -q "world page: back" <<<"$out" || fail "the world page's Back did not lead out"
[[ $(stat scene) == Menu ]] || fail "the run left the menu"
echo "every back: ok"
