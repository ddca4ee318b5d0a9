#!/bin/sh
# Runs one test inside a private D-Bus session with a fresh, unlocked
# gnome-keyring that offers the Secret Service, so the credential store works
# on a machine without a desktop. The keyring lives in a temporary data
# directory, never the user's own. Without dbus-run-session the test runs as
# it is and skips itself.
if ! command -v dbus-run-session >/dev/null 2>&1; then
  exec "$@"
fi
data=$(mktemp -d) || exit 1
trap 'rm -rf "$data"' EXIT
XDG_DATA_HOME=$data dbus-run-session -- sh -c '
  printf "orvessa-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 1
  exec "$@"
' run_in_keyring "$@"
