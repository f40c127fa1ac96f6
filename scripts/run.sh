#!/usr/bin/env bash
# The run command: setup, build, create the local server root with the embedded default
# databases when none exists, start the estimating program.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
build=${BUILD_DIR:-$here/build}

# The local server root ("(local)"): $VUDADI_SERVER_ROOT, else under the user's data folder.
root=${VUDADI_SERVER_ROOT:-${XDG_DATA_HOME:-$HOME/.local/share}/vudadi/server}
if [ ! -d "$root/DID8SVRC" ] && [ -x "$build/estimator/vudadi-setup" ]; then
  echo "run: creating the local server root in $root"
  "$build/estimator/vudadi-setup" "$root"
fi
export VUDADI_SERVER_ROOT="$root"

# The workstation's settings file naming the server, written once when missing.
ini="${XDG_CONFIG_HOME:-$HOME/.config}/vudadi/vudadi.ini"
if [ ! -f "$ini" ]; then
  mkdir -p "$(dirname "$ini")"
  printf '[Common]\nServerDrive=%s\nServerName=(local)\n' "$root" > "$ini"
  echo "run: wrote $ini"
fi
# The first login on this workstation: propose the local server and the first login's name.
user_settings="$(dirname "$ini")/DID8/VIZ0.ini"
if [ ! -f "$user_settings" ]; then
  mkdir -p "$(dirname "$user_settings")"
  printf '[ServerGroup]\nSelectServer=(local)\n[login]\nuser=admin\n' > "$user_settings"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run: no display is available."
  echo "     Start it under a virtual display:  xvfb-run -a scripts/run.sh"
  echo "     or without any display:             QT_QPA_PLATFORM=offscreen scripts/run.sh"
  exit 1
fi
# The programs run under any UTF-8 locale, C.UTF-8 (all a fresh Debian has) included: their
# texts and text rules do not depend on it. A locale that is named but not generated here would
# leave the C library in plain ASCII: say how to generate it, and run under C.UTF-8 meanwhile.
wanted=${LC_ALL:-${LC_CTYPE:-${LANG:-}}}
if [ -n "$wanted" ] && command -v locale >/dev/null 2>&1; then
  normal=$(printf '%s' "$wanted" | tr '[:upper:]' '[:lower:]' | sed 's/utf-8$/utf8/')
  if ! locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | grep -qxF "$normal"; then
    echo "run: the locale $wanted is not generated on this machine; running under C.UTF-8."
    echo "     To generate it (Debian, package locales):"
    echo "       sudo sed -i '/^# *${wanted} /s/^# *//' /etc/locale.gen && sudo locale-gen"
    export LC_ALL=C.UTF-8
  fi
fi

# The administrator's password is for vudadi-setup alone: the program never gets it.
unset VUDADI_ADMIN_PASSWORD
# One copy runs per user: a second start ends at once, before any window, with status 3.
status=0
"$build/estimator/vudadi" "$@" || status=$?
if [ "$status" -eq 3 ]; then
  echo "run: Vudadi is already running for this user; use its window (one copy runs at a time)."
fi
exit "$status"
