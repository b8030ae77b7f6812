#!/usr/bin/env bash
# Benchmark of the start program under Wine: times and reports, passes or
# fails nothing. Builds the 64-bit and 32-bit programs in build/h-bench and
# build/h-bench-32, installs the 64-bit one in a scratch Wine prefix (virtual
# desktop on Xvfb) and prints one markdown table of medians, also written to
# out/bench/results.md.
#   usage: tools/bench.sh            (RUNS=5 LONG_RUNS=3 to change the run counts)
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

RUNS=${RUNS:-5}             # short measurements
LONG_RUNS=${LONG_RUNS:-3}   # the ~40 s program runs
B64=build/h-bench
B32=build/h-bench-32
BENCH=$B64/tools/bench
OUT=out/bench
CLK_TCK=$(getconf CLK_TCK)

log() { printf 'bench: %s\n' "$*" >&2; }
die() { log "$*"; exit 1; }

# ------------------------------------------------------------------ build

log "building"
timeout 600 cmake --preset win64 -B "$B64" -DLINDROVA_TESTS=OFF >/dev/null || die "configure 64-bit failed"
timeout 600 cmake --preset win32 -B "$B32" -DLINDROVA_TESTS=OFF >/dev/null || die "configure 32-bit failed"
timeout 1800 cmake --build "$B64" -j "$(nproc)" --target Lindrova fs9 standin_installer lindrova-bench \
  lindrova-spin lindrova-bench-writes >/dev/null || die "64-bit build failed"
timeout 1800 cmake --build "$B32" -j "$(nproc)" --target Lindrova >/dev/null || die "32-bit build failed"

# ------------------------------------------------------------------ helpers

# Microseconds of the wall clock.
now_us() { local t=${EPOCHREALTIME/./}; echo $((10#$t)); }

sleep_until() {   # $1: wall clock in microseconds
  local left=$(( $1 - $(now_us) ))
  (( left > 0 )) && sleep "$(printf '%d.%06d' $((left / 1000000)) $((left % 1000000)))"
  return 0
}

# utime+stime of a Unix process in clock ticks (nothing when it is gone).
ticks() {
  local s
  s=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  s=${s##*) }
  # shellcheck disable=SC2086
  set -- $s
  echo $(( ${12} + ${13} ))
}

# The wine server of our prefix.
server_pid() {
  local p
  for p in /proc/[0-9]*; do
    case "$(cat "$p/comm" 2>/dev/null)" in wineserver*) ;; *) continue ;; esac
    tr '\0' '\n' 2>/dev/null < "$p/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" && { echo "${p#/proc/}"; return; }
  done
}

# CPU of the processes $3.. between the wall clock $1 and $2 (microseconds),
# each as % of one core, space-separated; n/a for a process that was not
# there from start to end.
cpu_between() {
  local from=$1 to=$2 pid; shift 2
  local -a a=() b=()
  sleep_until "$from"
  local w0; w0=$(now_us)
  for pid in "$@"; do a+=("$(ticks "$pid")"); done
  sleep_until "$to"
  local w1; w1=$(now_us)
  for pid in "$@"; do b+=("$(ticks "$pid")"); done
  local i out=()
  for i in "${!a[@]}"; do
    if [ -z "${a[i]}" ] || [ -z "${b[i]}" ]; then out+=(n/a); continue; fi
    out+=("$(awk -v d=$(( b[i] - a[i] )) -v us=$(( w1 - w0 )) -v hz="$CLK_TCK" \
      'BEGIN { printf "%.2f", d / hz / (us / 1e6) * 100 }')")
  done
  echo "${out[*]}"
}

# What a process holds now: anonymous memory, mapped files (the Wine DLLs
# and libraries) and shared memory (Wine's window surfaces in X shared memory).
rss_parts() {
  awk '/^(RssAnon|RssFile|RssShmem):/ { v[$1] = $2 / 1024 }
    END { printf "anon %.1f + files %.1f + window surfaces %.1f MB", v["RssAnon:"], v["RssFile:"], v["RssShmem:"] }' \
    "/proc/$1/status" 2>/dev/null
}

median() {
  printf '%s\n' "$@" | grep -E '^[0-9.]+$' | sort -g | awk '{ v[NR] = $1 }
    END { if (NR == 0) print "n/a"; else if (NR % 2) print v[(NR + 1) / 2];
          else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# `key=value` lines of a bench program; $1 = key, rest = the text.
value_of() { printf '%s\n' "$2" | tr -d '\r' | sed -n "s/^$1=//p" | head -1; }

fmt() { awk -v v="$1" -v f="$2" 'BEGIN { if (v == "n/a" || v == "") print "n/a"; else printf f, v }'; }
met() { awk -v v="$1" -v t="$2" 'BEGIN { if (v == "n/a" || v == "") print "not measured"; else print (v < t ? "met" : "**missed**") }'; }

run_wine() {   # bounded run of a Windows program, its stdout on stdout
  local secs=$1; shift
  timeout "$secs" wine "$@" 2>/dev/null </dev/null | tr -d '\r'
}

# ------------------------------------------------------------------ session

. tools/wine-session.sh
. tools/demo-installation.sh
PROGRAM_JOB=""
SPIN_JOB=""
cleanup() {
  if [ -n "$PROGRAM_JOB" ] && kill -0 "$PROGRAM_JOB" 2>/dev/null; then
    kill "$PROGRAM_JOB" 2>/dev/null; wait "$PROGRAM_JOB" 2>/dev/null
  fi
  if [ -n "$SPIN_JOB" ] && kill -0 "$SPIN_JOB" 2>/dev/null; then
    kill "$SPIN_JOB" 2>/dev/null; wait "$SPIN_JOB" 2>/dev/null
  fi
  wine_session_stop
}
trap cleanup EXIT
trap 'exit 130' INT TERM
log "starting a Wine session"
wine_session_start --xvfb || die "could not start the Wine session"
SERVER=$(server_pid)
[ -n "$SERVER" ] || die "no wine server found for $WINEPREFIX"

# The demo installation of tools/demo/installation.ini, as the demo has it.
demo_install "$B64" || die "could not lay out the demo installation"
APP_WIN=$(demo_path '{program}')
APP=$(unix_path "$APP_WIN")
mkdir -p "$WINEPREFIX/drive_c/bench"
SPIN_WIN=$(winepath -w "$BENCH/lindrova-spin.exe" 2>/dev/null)

# A first start of each, not counted: the first program after the server's
# start pays for loading the system libraries.
run_wine 60 "$BENCH/lindrova-bench.exe" start-window "$APP_WIN\\Lindrova.exe" 30 >/dev/null
run_wine 60 "$BENCH/lindrova-bench.exe" start-window "$SPIN_WIN" 30 >/dev/null

# ------------------------------------------------------------------ start to splash

log "start to splash ($RUNS runs)"
splash=(); splash_size=""; trivial=()
for i in $(seq "$RUNS"); do
  r=$(run_wine 60 "$BENCH/lindrova-bench.exe" start-window "$APP_WIN\\Lindrova.exe" 30)
  splash+=("$(value_of ms "$r")"); splash_size=$(value_of size "$r")
  r=$(run_wine 60 "$BENCH/lindrova-bench.exe" start-window "$SPIN_WIN" 30)
  trivial+=("$(value_of ms "$r")")
done

# ------------------------------------------------------------------ program runs

# Set-up pauses from 0.5 s to 6.5 s after the start, then the menu at rest
# for 10 s with the cursor away from the buttons and 10 s over the step
# button; the spinning window over the same seconds after its own start.
log "program runs ($LONG_RUNS runs of about 40 s)"
setup_p=(); setup_s=(); setup_x=(); spin_p=(); spin_s=(); spin_x=()
away_p=(); away_s=(); away_x=(); step_p=(); step_s=(); step_x=()
prog_rss=""; spin_rss=""
peak=(); hwm=(); spin_peak=(); spin_hwm=(); timer_p=(); timer_s=()
for i in $(seq "$LONG_RUNS"); do
  t0=$(now_us)
  (cd "$APP" && exec wine Lindrova.exe >/dev/null 2>&1 </dev/null) &
  PROGRAM_JOB=$!
  read -r p s x <<< "$(cpu_between $((t0 + 500000)) $((t0 + 6500000)) "$PROGRAM_JOB" "$SERVER" "$WS_XVFB_PID")"
  setup_p+=("$p"); setup_s+=("$s"); setup_x+=("$x")
  [ "$p" = n/a ] && log "run $i: the program ended during the set-up"
  if run_wine 60 "$BENCH/lindrova-bench.exe" wait-menu 40 >/dev/null; then
    run_wine 30 "$BENCH/lindrova-bench.exe" cursor away >/dev/null || log "cursor move failed"
    t1=$(( $(now_us) + 1000000 ))
    read -r p s x <<< "$(cpu_between "$t1" $((t1 + 10000000)) "$PROGRAM_JOB" "$SERVER" "$WS_XVFB_PID")"
    away_p+=("$p"); away_s+=("$s"); away_x+=("$x")
    run_wine 30 "$BENCH/lindrova-bench.exe" cursor step >/dev/null || log "cursor move failed"
    t1=$(( $(now_us) + 1000000 ))
    read -r p s x <<< "$(cpu_between "$t1" $((t1 + 10000000)) "$PROGRAM_JOB" "$SERVER" "$WS_XVFB_PID")"
    step_p+=("$p"); step_s+=("$s"); step_x+=("$x")
  else
    log "run $i: the menu did not open"
  fi
  r=$(run_wine 30 "$BENCH/lindrova-bench.exe" memory)
  peak+=("$(value_of peak_working_set "$r")")
  hwm+=("$(awk '/^VmHWM:/ { print $2 * 1024 }' "/proc/$PROGRAM_JOB/status" 2>/dev/null)")
  prog_rss=$(rss_parts "$PROGRAM_JOB")
  run_wine 30 "$BENCH/lindrova-bench.exe" stop >/dev/null
  for _ in $(seq 100); do kill -0 "$PROGRAM_JOB" 2>/dev/null || break; sleep 0.1; done
  kill "$PROGRAM_JOB" 2>/dev/null; wait "$PROGRAM_JOB" 2>/dev/null; PROGRAM_JOB=""

  t0=$(now_us)
  wine "$BENCH/lindrova-spin.exe" 9 >/dev/null 2>&1 </dev/null &
  SPIN_JOB=$!
  read -r p s x <<< "$(cpu_between $((t0 + 500000)) $((t0 + 6500000)) "$SPIN_JOB" "$SERVER" "$WS_XVFB_PID")"
  spin_p+=("$p"); spin_s+=("$s"); spin_x+=("$x")
  r=$(run_wine 30 "$BENCH/lindrova-bench.exe" memory lindrova-spin.exe)
  spin_peak+=("$(value_of peak_working_set "$r")")
  spin_hwm+=("$(awk '/^VmHWM:/ { print $2 * 1024 }' "/proc/$SPIN_JOB/status" 2>/dev/null)")
  spin_rss=$(rss_parts "$SPIN_JOB")
  for _ in $(seq 150); do kill -0 "$SPIN_JOB" 2>/dev/null || break; sleep 0.1; done
  kill "$SPIN_JOB" 2>/dev/null; wait "$SPIN_JOB" 2>/dev/null; SPIN_JOB=""

  # The least a window can cost that polls on a 1 ms timer: an empty tick.
  t0=$(now_us)
  wine "$BENCH/lindrova-spin.exe" 13 timer >/dev/null 2>&1 </dev/null &
  SPIN_JOB=$!
  read -r p s x <<< "$(cpu_between $((t0 + 2000000)) $((t0 + 12000000)) "$SPIN_JOB" "$SERVER" "$WS_XVFB_PID")"
  timer_p+=("$p"); timer_s+=("$s")
  for _ in $(seq 150); do kill -0 "$SPIN_JOB" 2>/dev/null || break; sleep 0.1; done
  kill "$SPIN_JOB" 2>/dev/null; wait "$SPIN_JOB" 2>/dev/null; SPIN_JOB=""
done

# ------------------------------------------------------------------ profile writes

log "31 profile writes on a 2 MB fs9.cfg ($RUNS runs)"
r=$(run_wine 300 "$BENCH/lindrova-bench-writes.exe" 'C:\bench' "$RUNS" 2)
writes_ms=$(value_of median_ms "$r")
writes_bytes=$(value_of cfg_bytes "$r")

# ------------------------------------------------------------------ report

sum() { awk -v a="$1" -v b="$2" 'BEGIN { if (a !~ /^[0-9.]+$/ || b !~ /^[0-9.]+$/) print "n/a"; else printf "%.2f", a + b }'; }
per_run_sum() {   # medians of program+server per run: $1 = program array name, $2 = server array name
  local -n P=$1 S=$2; local k out=()
  for k in "${!P[@]}"; do out+=("$(sum "${P[k]}" "${S[k]}")"); done
  median "${out[@]}"
}
mb() { awk -v b="$1" 'BEGIN { if (b == "" || b == "n/a") print "n/a"; else printf "%.2f", b / 1048576 }'; }

splash_ms=$(median "${splash[@]}")
trivial_ms=$(median "${trivial[@]}")
setup_cpu=$(per_run_sum setup_p setup_s)
spin_cpu=$(per_run_sum spin_p spin_s)
ratio=$(awk -v a="$setup_cpu" -v b="$spin_cpu" 'BEGIN { if (a == "n/a" || b == "n/a" || b == 0) print "n/a"; else printf "%.3f", a / b }')
away_cpu=$(per_run_sum away_p away_s)
step_cpu=$(per_run_sum step_p step_s)
timer_cpu=$(per_run_sum timer_p timer_s)
peak_b=$(median "${peak[@]}"); hwm_b=$(median "${hwm[@]}")
spin_peak_b=$(median "${spin_peak[@]}"); spin_hwm_b=$(median "${spin_hwm[@]}")
if [ "$peak_b" = "n/a" ] || [ "$peak_b" = "0" ]; then
  peak_mb=$(mb "$hwm_b"); peak_src="VmHWM of /proc/<pid>/status (Wine gave no figure)"
else
  peak_mb=$(mb "$peak_b"); peak_src="GetProcessMemoryInfo PeakWorkingSetSize"
  [ "$peak_b" = "$hwm_b" ] && peak_src="$peak_src (Wine reports VmHWM of /proc/<pid>/status)"
fi
size32=$(stat -c %s "$B32/Lindrova.exe"); size64=$(stat -c %s "$B64/Lindrova.exe")
per_write=$(awk -v m="$writes_ms" 'BEGIN { if (m == "") print "n/a"; else printf "%.1f", m / 31 }')

cpu_model=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)
busy=$(awk '{ print $1 }' /proc/loadavg)

mkdir -p "$OUT"
{
  echo "## Lindrova benchmark"
  echo
  echo "Machine: ${cpu_model:-unknown CPU}, $(nproc) cores, $(wine --version 2>/dev/null), $(uname -sr);" \
       "load average $busy at the end; $(date -u '+%Y-%m-%d %H:%M UTC')."
  echo "64-bit program under wine64 in a virtual desktop (1280x1024) on Xvfb. CPU is % of one core from" \
       "/proc/<pid>/stat (utime+stime), program + wineserver; medians of $LONG_RUNS runs (times: $RUNS runs)."
  echo
  echo "| Measure | Median | Target | Status | Details |"
  echo "|---|---|---|---|---|"
  echo "| Start to splash window visible | $(fmt "$splash_ms" '%.0f ms') | < 200 ms | $(met "$splash_ms" 200) |" \
       "window ${splash_size:-?}; a trivial window program: $(fmt "$trivial_ms" '%.0f ms') |"
  echo "| CPU during the set-up pauses (0.5-6.5 s) | $(fmt "$setup_cpu" '%.1f %%') | < 5 % | $(met "$setup_cpu" 5) |" \
       "program $(fmt "$(median "${setup_p[@]}")" '%.1f') + server $(fmt "$(median "${setup_s[@]}")" '%.1f');" \
       "spinning PeekMessage wait: $(fmt "$spin_cpu" '%.1f %%') (program $(fmt "$(median "${spin_p[@]}")" '%.1f')" \
       "+ server $(fmt "$(median "${spin_s[@]}")" '%.1f')); **ratio $ratio**; Xvfb $(fmt "$(median "${setup_x[@]}")" '%.1f') % |"
  echo "| CPU, menu at rest 10 s, cursor away | $(fmt "$away_cpu" '%.1f %%') | < 3 % | $(met "$away_cpu" 3) |" \
       "program $(fmt "$(median "${away_p[@]}")" '%.1f') + server $(fmt "$(median "${away_s[@]}")" '%.1f'); Xvfb $(fmt "$(median "${away_x[@]}")" '%.1f') %;" \
       "an empty window with a 1 ms timer: $(fmt "$timer_cpu" '%.1f %%') |"
  echo "| CPU, menu at rest 10 s, cursor on the step button | $(fmt "$step_cpu" '%.1f %%') | < 3 % | $(met "$step_cpu" 3) |" \
       "program $(fmt "$(median "${step_p[@]}")" '%.1f') + server $(fmt "$(median "${step_s[@]}")" '%.1f'); Xvfb $(fmt "$(median "${step_x[@]}")" '%.1f') % |"
  echo "| Peak working set of the program | $(fmt "$peak_mb" '%.1f MB') | < 15 MB | $(met "$peak_mb" 15) |" \
       "$peak_src; VmHWM $(mb "$hwm_b") MB; at rest (last run): $prog_rss;" \
       "a trivial window program: $(mb "$spin_peak_b") MB (VmHWM $(mb "$spin_hwm_b") MB; $spin_rss) |"
  echo "| Size of the 32-bit Lindrova.exe | $(mb "$size32") MB | < 1.5 MB | $(met "$(mb "$size32")" 1.5) | $size32 bytes |"
  echo "| Size of the 64-bit Lindrova.exe | $(mb "$size64") MB | - | - | $size64 bytes |"
  echo "| Set-up's 31 profile writes, 2 MB fs9.cfg | $(fmt "$writes_ms" '%.0f ms') | - | - |" \
       "$(mb "$writes_bytes") MB file; $per_write ms per write; median of $RUNS |"
} > "$OUT/results.md"
cat "$OUT/results.md"
