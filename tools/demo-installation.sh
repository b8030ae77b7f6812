# Sourced by the demo and benchmark commands: the demo installation of the
# add-on as tools/demo/installation.ini lays it out, in the prefix of a
# running Wine session (tools/wine-session.sh).
#   demo_install BUILD_DIR    lays it out from the program and the stand-ins
#                             built in BUILD_DIR; fails with a message
#   demo_path PATH            a path of the table with its places filled in:
#                             demo_path '{program}' is the program folder
#   unix_path WINDOWS_PATH    where the prefix keeps that path
#   demo_value SECTION NAME   one value of the table, as it stands
#   demo_entries SECTION      the table's "name=value" lines of a section

DEMO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
DEMO_TABLE="$DEMO_ROOT/tools/demo/installation.ini"
DEMO_APPDATA=""

demo_entries() {
  tr -d '\r' < "$DEMO_TABLE" |
    awk -v want="[$1]" '/^\[/ { inside = ($0 == want); next } inside && /=/ && !/^;/'
}

demo_value() {
  local line
  while IFS= read -r line; do
    [ "${line%%=*}" = "$2" ] && { printf '%s\n' "${line#*=}"; return 0; }
  done < <(demo_entries "$1")
  return 1
}

demo_path() {
  local path=$1 name value
  while [[ $path =~ \{([A-Za-z]+)\} ]]; do
    name=${BASH_REMATCH[1]}
    if [ "$name" = appdata ]; then
      value=$DEMO_APPDATA
    else
      value=$(demo_value places "$name")
      [ -n "$value" ] || { printf 'demo_path: no place {%s}\n' "$name" >&2; return 1; }
      value=$(demo_path "$value") || return 1
    fi
    path=${path//"{$name}"/"$value"}
  done
  # A drive root takes no second backslash.
  [ "${path:1:3}" = ':\\' ] && path="${path:0:2}${path:3}"
  printf '%s\n' "$path"
}

unix_path() {
  local drive=${1:0:1} rest=${1:2}
  printf '%s/dosdevices/%s:%s\n' "$WINEPREFIX" "${drive,,}" "${rest//\\//}"
}

demo_install() {
  local build line to from key value
  build=$(cd "$1" && pwd) || return 1
  DEMO_APPDATA=$(timeout 30 wine cmd /c 'echo %APPDATA%' </dev/null 2>/dev/null | tr -d '\r')
  [ -n "$DEMO_APPDATA" ] || { echo "demo_install: no application-data folder" >&2; return 1; }
  while IFS= read -r line; do
    to=$(demo_path "${line%%=*}") || return 1
    to=$(unix_path "$to")
    from=${line#*=}
    case "$from" in
      Lindrova) from=$build/Lindrova.exe ;;
      fs9) from=$build/tools/standins/fs9.exe ;;
      installer) from=$build/tools/standins/standin_installer.exe ;;
      *) from=$DEMO_ROOT/${from//\\//} ;;
    esac
    if [[ $from == *'*'* ]]; then
      # shellcheck disable=SC2086 # the file name is a pattern
      mkdir -p "$to" && cp "${from%/*}"/${from##*/} "$to/"
    else
      mkdir -p "$(dirname "$to")" && cp "$from" "$to"
    fi || { echo "demo_install: cannot put ${line%%=*}" >&2; return 1; }
  done < <(demo_entries files)

  key=$(demo_value registry key) && [ -n "$key" ] \
    || { echo "demo_install: no registry key in the installation table" >&2; return 1; }
  while IFS= read -r line; do
    [ "${line%%=*}" = key ] && continue
    value=$(demo_path "${line#*=}") || { echo "demo_install: cannot place ${line%%=*}" >&2; return 1; }
    timeout 30 wine reg add "HKLM\\$key" /v "${line%%=*}" /t REG_SZ /d "$value" /f \
      >/dev/null 2>&1 </dev/null || { echo "demo_install: cannot write HKLM\\$key" >&2; return 1; }
  done < <(demo_entries registry)
}
