#!/usr/bin/env bash
# The feeds end to end. The default run reads both feeds from the embedded loopback
# server: their values are logged as they apply, the menu-ad image arrives and the
# loader scene loads at once rather than after the 8 s wait. An offline run reads no
# feed and loads the loader scene after the 8 s wait with the built-in settings.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash"

# The first run shows the welcome gift; the runs below are later ones.
out=$("$bin" play --until-scene Menu --seconds 60 --data-dir "$data")
[[ $(stat feeds) == applied ]] || fail "first run feeds=$(stat feeds)"

out=$("$bin" play --until-scene Menu --seconds 60 --data-dir "$data")
for line in "------ feed GameData Coins RateCoins=500" "------ feed GameData AdIn pages=1_0_0_4_0_6" \
            "------ feed games ironquake exitLink=https://ironquake.example/exit" \
            "-------- CallToOpenMenuScene IsFromXml=True"; do
  grep -qx -- "$line" <<<"$out" || fail "no line: $line"
done
grep -q -- "^------ menuAd loaded" <<<"$out" || fail "the menu-ad image did not arrive"
[[ $(scenes) == "0_AdManager 1_Loader Login_scene Menu" ]] || fail "scenes: $(scenes)"
[[ $(stat feeds) == applied ]] || fail "feeds=$(stat feeds)"
# The loader scene came with the image, well before the 8 s wait would have ended.
(( $(stat frames) < 8 * 60 )) || fail "the menu took $(stat frames) frames"

out=$("$bin" play --offline --until-scene Menu --seconds 60 --data-dir "$data")
grep -qx -- "No Internet Connection to get XML data" <<<"$out" || fail "offline: no offline line"
grep -q -- "^------ feed " <<<"$out" && fail "offline: a feed applied"
grep -qx -- "-------- CallToOpenMenuScene IsFromXml=False" <<<"$out" || fail "offline: no 8 s wait"
[[ $(scenes) == "0_AdManager 1_Loader Login_scene Menu" ]] || fail "offline scenes: $(scenes)"
(( $(stat frames) > 8 * 60 )) || fail "offline: the menu came before the 8 s wait ($(stat frames) frames)"
[[ $(stat feeds) == offline ]] || fail "offline feeds=$(stat feeds)"
# --feeds points a run at another server: here one on loopback with a feed of its own.
www=$(mktemp -d)
trap 'rm -rf "$data" "$www"; [[ -n ${server:-} ]] && kill "$server"' EXIT
sed 's/RateCoins="500"/RateCoins="777"/' "$(dirname "${BASH_SOURCE[0]}")/../../data/feeds/allcomman.xml" >"$www/allcomman.xml"
python3 -m http.server 0 --bind 127.0.0.1 --directory "$www" >"$www/log" 2>&1 &
server=$!
await "$www/log" 60 "port [0-9]+" "$server" || { out=$(cat "$www/log"); fail "the feed server did not start"; }
port=$(grep -o "port [0-9]*" "$www/log" | awk '{print $2}')
out=$("$bin" play --feeds "http://127.0.0.1:$port/" --until-scene Menu --seconds 60 --data-dir "$data")
grep -qx -- "------ feed GameData Coins RateCoins=777" <<<"$out" || fail "--feeds: the other server's feed was not read"
[[ $(stat feeds) == partial ]] || fail "--feeds feeds=$(stat feeds) (no category file there)"
"$bin" play --feeds "ftp://127.0.0.1/" --frames 1 --data-dir "$data" >/dev/null 2>&1 && fail "--feeds took an ftp address"

# The bot names come from the --feeds server too ("api/?amount=20" under its address):
# no other host is looked up.
mkdir -p "$www/api"
echo '[{"name":"Ada"},{"name":"Bo"},{"name":"Cy"}]' >"$www/api/index.html"
out=$("$bin" play --mode online --world 1 --feeds "http://127.0.0.1:$port/" --seconds 40 --data-dir "$data")
grep -qx -- "bot names from the names service: 3" <<<"$out" || fail "--feeds: the names were not read from its server"
grep -qx -- "Ada. Joined" <<<"$out" || fail "--feeds: no bot of the served names"
grep -q -- "names.ironquake.example" <<<"$out" && fail "--feeds: the built-in names host was asked"
grep -q -- '"GET /api/?amount=20 HTTP/1.1" 200' "$www/log" || fail "--feeds: the server saw no names request"

# A server that drips its headers one byte a second cannot keep a run from ending: each
# feed fails at its deadline, and an exit with a read still stuck does not wait for it.
python3 "$(dirname "${BASH_SOURCE[0]}")/hostilefeeds.py" >"$www/hostile" &
hostile=$!
trap 'rm -rf "$data" "$www"; kill "$server" "$hostile" 2>/dev/null' EXIT
await "$www/hostile" 60 '^[0-9]+$' "$hostile" || { out=$(cat "$www/hostile"); fail "the hostile feed server did not start"; }
hport=$(head -n 1 "$www/hostile")
out=$(timeout 120 "$bin" play --feeds "http://127.0.0.1:$hport/drip-head/" --until-scene Menu --seconds 60 --data-dir "$data") ||
  fail "a dripping server kept the run from ending"
[[ $(stat feeds) == failed ]] || fail "dripping server: feeds=$(stat feeds)"
grep -qx -- "error: ---------- error DoSomething request timed out" <<<"$out" || fail "dripping server: no deadline error"
out=$(timeout 120 "$bin" play --realtime --feeds "http://127.0.0.1:$hport/drip-body/" --until-scene Menu --seconds 60 \
  --data-dir "$data") || fail "a dripping server kept a paced run from exiting"
[[ $(stat stop) == scene ]] || fail "dripping server, paced: stop=$(stat stop)"
echo "feeds: ok"
