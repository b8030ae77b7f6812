#!/usr/bin/env bash
# The Lindrova challenge in a demo installation under Wine.
#
#   tools/demo.sh          on your X display, if there is one: you play
#   tools/demo.sh --auto   played for you on a virtual display (Xvfb), with a
#                          screenshot of every stage in out/demo/
#
# It installs what it needs, builds the program (64-bit, for wine64), makes a
# scratch Wine prefix with a demo installation of the add-on (registry key,
# the user's fs9.cfg, the program folder, a stand-in simulator, drive D: as
# the add-on CD with a stand-in update installer) and starts Lindrova.
# Without a usable display it plays automatically. Everything it starts is
# stopped at the end, and the scratch prefix is removed.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

auto=0
case "${1:-}" in
  --auto) auto=1 ;;
  "") ;;
  *) echo "usage: tools/demo.sh [--auto]" >&2; exit 2 ;;
esac
# The build folder of the win64 preset, or another one for trying the demo
# beside a build that is in use.
build=${LINDROVA_DEMO_BUILD:-build/win64}
shots="$here/out/demo"

say() { printf '\n== %s\n' "$*"; }
die() { printf 'demo: %s\n' "$*" >&2; exit 1; }

say "Installing what the demo needs"
tools/install-deps.sh || die "could not install the build tools"

say "Building Lindrova and the stand-ins (64-bit, in $build)"
timeout 900 cmake --preset win64 -B "$build" >/dev/null || die "cmake could not configure $build"
timeout 1800 cmake --build "$build" -j "$(nproc)" \
  --target Lindrova fs9 standin_installer lindrova-driver >/dev/null || die "the build failed"
exe_driver="$(cd "$build/tools/driver" && pwd)/lindrova-driver.exe"

if [ "$auto" -eq 0 ] && [ -n "${DISPLAY:-}" ] && timeout 10 xdpyinfo >/dev/null 2>&1; then
  mode=play
else
  mode=auto
fi

. tools/wine-session.sh
. tools/demo-installation.sh
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  wine_session_stop
}
trap cleanup EXIT
trap 'exit 130' INT TERM

say "Starting a scratch Wine prefix ($([ "$mode" = auto ] && echo "virtual display" || echo "display $DISPLAY"))"
if [ "$mode" = auto ]; then wine_session_start --xvfb; else wine_session_start ""; fi ||
  die "could not start the Wine session"
echo "   WINEPREFIX=$WINEPREFIX DISPLAY=$DISPLAY (removed at the end)"

w() { timeout 150 wine "$@" </dev/null 2>/dev/null | tr -d '\r'; return "${PIPESTATUS[0]}"; }

# ---------------------------------------------------------------- installation
say "Installing the demo add-on"
demo_install "$build" || die "could not lay out the installation (tools/demo/installation.ini)"
win_program=$(demo_path '{program}')
win_sim=$(demo_path '{simulator}\fs9.exe')
win_update=$(demo_path '{update}')
win_user_cfg=$(demo_path '{settings}\fs9.cfg')
program=$(unix_path "$win_program")
sim=$(unix_path "$win_sim")
update=$(unix_path "$win_update")
decoy=$(unix_path "$(demo_path '{decoy}')")
user_cfg=$(unix_path "$win_user_cfg")
sample_cfg=$(demo_value files '{settings}\fs9.cfg')
sample_cfg=${sample_cfg//\\//}
key="HKLM\\$(demo_value registry key)"

cat <<EOF
   program folder   $win_program (Lindrova.exe, data\\, Flights\\)
   simulator        $win_sim (a stand-in)
   user's fs9.cfg   $win_user_cfg
   add-on CD        $win_update (a stand-in)
   registry         $key: FSPath, SCDir = $(demo_path '{cd}')
EOF

start_program() {
  (cd "$program" && exec wine Lindrova.exe) >/dev/null 2>&1 </dev/null &
  program_pid=$!
}

last_start() { grep -a '^cmdline=' "$1" 2>/dev/null | tail -1 | tr -d '\r' | sed 's/^cmdline=//'; }

report() {
  say "What happened"
  local sim_cmd update_cmd bonus
  sim_cmd=$(last_start "$sim.log")
  update_cmd=$(last_start "$update.log")
  bonus=$(w reg query "$key" /v Bonus | sed -n 's/^    Bonus    REG_SZ    //p')
  echo "   simulator started as:    ${sim_cmd:-(not started)}"
  echo "   update installer:        ${update_cmd:-(not started)}"
  if [ -e "$decoy.log" ]; then
    echo "   C:\\Program.exe:          RAN (it must not)"
  else
    echo "   C:\\Program.exe:          did not run"
  fi
  echo "   bonus marker (Bonus):    ${bonus:-(not written)}"
  if cmp -s "$sample_cfg" "$user_cfg"; then
    echo "   user's fs9.cfg:          unchanged"
  else
    echo "   user's fs9.cfg:          CHANGED"
  fi
}

# ---------------------------------------------------------------- play it yourself
if [ "$mode" = play ]; then
  # The stand-ins stay open until you close them, as the real programs would.
  touch "$sim.stay" "$update.stay"
  say "Lindrova is starting on your display"
  cat <<'EOF'
   1. The splash prepares the challenge (about 7 seconds).
   2. Click "Weiter", then "Go": the stand-in simulator opens and shows the
      configuration it was given. Close it with "Flug beenden".
   3. Type the solution word  Dornfeldhof  and click the check button.
      (Try a wrong word first: a banner says so.)
   4. Click "Install": the stand-in update installer runs from drive D:.
      Close it with "Fertig".
   5. "Schliessen" ends the program.
EOF
  start_program
  waited=0
  while kill -0 "$program_pid" 2>/dev/null && [ "$waited" -lt 3600 ]; do sleep 1; waited=$((waited + 1)); done
  report
  exit 0
fi

# ---------------------------------------------------------------- played by the driver
rm -rf "$shots"
mkdir -p "$shots"
drive() {
  w "$exe_driver" "$@" && return 0
  w "$exe_driver" state >&2
  die "driver: $* failed"
}
park() { drive cursor 5 5 >/dev/null; sleep 0.5; }
n=0
shot() {
  n=$((n + 1))
  local file
  file=$(printf '%s/%02d-%s.png' "$shots" "$n" "$1")
  timeout 30 import -display "$DISPLAY" -window root "$file" || die "could not take a screenshot"
  echo "   $(basename "$file"): $2"
}

say "Playing the challenge (screenshots in out/demo/)"
start_program
drive wait-splash 60
sleep 1.5
shot splash "the splash window runs the set-up"
drive wait-menu 60
park
shot menu-pic1 "the menu, first picture"

drive click-step
sleep 1
drive wait-menu 20
park
shot menu-pic2 "step 1: the second picture"

touch "$sim.stay"
drive click-step
drive wait-window "Flight Simulator 9 (stand-in)" 30
drive wait-minimized 10
sleep 0.5
shot simulator "step 2: the stand-in simulator with the challenge configuration"
rm -f "$sim.stay"
drive close-window "Flight Simulator 9 (stand-in)"
drive wait-gone "Flight Simulator 9 (stand-in)" 20

drive wait-answer 30
drive type Dornfeld
park
shot menu-pic3-answer "back from the flight: the answer box, a wrong word typed"
drive click-step
drive wait-banner 10
park
shot wrong-answer "a wrong answer: the banner, for three seconds"
drive wait-no-banner 15

drive type Dornfeldhof
drive click-step
drive wait-answer-hidden 15
park
shot menu-pic4 "the right answer: the bonus is written, the CD drive shown"

drive click-step
drive wait-step-hidden 30
park
shot menu-pic5 "step 4: the update installer ran from the CD"

drive click-close
drive wait-exit 20
program_pid=""
report
say "Screenshots: $shots"
