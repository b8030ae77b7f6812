# Sourced by the test, demo and benchmark commands: one scratch Wine prefix
# with one persistent wine server on one X display, and a clean stop of
# exactly what was started.
#   wine_session_start [--xvfb] [--dpi N]
#                                 exports WINEPREFIX, WINEDEBUG, DISPLAY;
#                                 drive D: is a CD-ROM drive on $WINEPREFIX/cdrom;
#                                 --dpi: the prefix's screen runs at N dots per
#                                 inch (96 without it)
#                                 fails with a message, leaving nothing
#                                 running, when it cannot start Xvfb or set
#                                 the dots per inch
#   wine_session_stop
# Every wait is bounded.

WS_XVFB_PID=""
WS_PREFIX=""

ws_log() { printf '%s\n' "$*" >&2; }

wine_session_start() {
  local want_xvfb="" dpi=""
  while [ $# -gt 0 ]; do
    case "$1" in
      --xvfb) want_xvfb=--xvfb ;;
      --dpi)
        dpi="${2:-}"
        [[ $dpi =~ ^[0-9]+$ ]] || { ws_log "wine_session_start: --dpi needs a number"; return 2; }
        shift ;;
      "") ;;
      *) ws_log "wine_session_start: unknown option $1"; return 2 ;;
    esac
    shift
  done
  export WINEDEBUG=-all
  export WINEARCH=win64
  WS_PREFIX=$(mktemp -d "${TMPDIR:-/tmp}/lindrova-wine.XXXXXX")
  export WINEPREFIX="$WS_PREFIX"

  if [ "$want_xvfb" = "--xvfb" ] || [ -z "${DISPLAY:-}" ]; then
    ws_start_xvfb || { wine_session_stop; return 1; }
  fi

  # A fresh prefix, then a virtual desktop so that Wine places, maximizes and
  # minimizes windows itself, as Windows does.
  timeout 120 wine wineboot -i >/dev/null 2>&1 </dev/null || true
  timeout 30 wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default /f >/dev/null 2>&1 </dev/null
  timeout 30 wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d 1280x1024 /f >/dev/null 2>&1 </dev/null
  # The screen's dots per inch: every process started afterwards uses them.
  if [ -n "$dpi" ] &&
     ! timeout 30 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 </dev/null; then
    ws_log "wine_session_start: cannot set $dpi dots per inch"
    wine_session_stop
    return 1
  fi
  # Drive D: is a CD-ROM drive holding the folder $WINEPREFIX/cdrom (the
  # add-on CD); the mount manager reads this when the server starts.
  mkdir -p "$WS_PREFIX/cdrom"
  rm -f "$WS_PREFIX/dosdevices/d:" "$WS_PREFIX/dosdevices/d::"
  ln -s "$WS_PREFIX/cdrom" "$WS_PREFIX/dosdevices/d:"
  timeout 30 wine reg add 'HKLM\Software\Wine\Drives' /v 'd:' /t REG_SZ /d cdrom /f >/dev/null 2>&1 </dev/null
  timeout 30 wineserver -k >/dev/null 2>&1 </dev/null || true
  timeout 30 wineserver -w >/dev/null 2>&1 </dev/null || true

  # One persistent server, detached from our output; the first program after
  # it starts the services, which inherit its output, so it writes nowhere.
  setsid wineserver -p >/dev/null 2>&1 </dev/null &
  timeout 60 wine cmd /c exit >/dev/null 2>&1 </dev/null || true
}

# An Xvfb of our own on a display number that no other X server holds, even
# when several sessions start at once; fails with a message when no number is
# free or the server's socket never appears.
ws_start_xvfb() {
  local n
  for n in $(shuf -i 100-900 -n 50); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 </dev/null &
    WS_XVFB_PID=$!
    for _ in $(seq 1 100); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      kill -0 "$WS_XVFB_PID" 2>/dev/null || break
      sleep 0.05
    done
    if ! kill -0 "$WS_XVFB_PID" 2>/dev/null; then
      wait "$WS_XVFB_PID" 2>/dev/null
      WS_XVFB_PID=""
      # Another session took the number first: try the next one.
      [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
      ws_log "wine_session_start: Xvfb ended at once on display :$n"
      return 1
    fi
    if [ ! -e "/tmp/.X11-unix/X$n" ]; then
      ws_log "wine_session_start: Xvfb on display :$n made no socket /tmp/.X11-unix/X$n within 5 s"
      return 1
    fi
    export DISPLAY=":$n"
    return 0
  done
  ws_log "wine_session_start: no free X display number (50 tried between :100 and :900)"
  return 1
}

wine_session_stop() {
  if [ -n "$WS_PREFIX" ]; then
    WINEPREFIX="$WS_PREFIX" timeout 30 wineserver -k >/dev/null 2>&1 </dev/null || true
  fi
  if [ -n "$WS_XVFB_PID" ]; then
    kill "$WS_XVFB_PID" 2>/dev/null || true
    wait "$WS_XVFB_PID" 2>/dev/null || true
  fi
  if [ -n "$WS_PREFIX" ] && [ -z "${KEEP_WINEPREFIX:-}" ]; then
    rm -rf "$WS_PREFIX"
  fi
  WS_PREFIX=""
  WS_XVFB_PID=""
}
