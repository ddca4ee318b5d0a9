#!/bin/sh
# Runs one test inside a private D-Bus session with a fresh, unlocked
# gnome-keyring that offers the Secret Service, so the credential store works
# on a machine without a desktop. The keyring lives in a temporary data
# directory, never the user's own. Without dbus-run-session the test runs as
# it is and skips itself. On a heavily loaded machine the keyring daemon
# sometimes fails to start its prompter; a failed run is therefore tried once
# more in a fresh session, and the run fails only when both do.
if ! command -v dbus-run-session >/dev/null 2>&1; then
  exec "$@"
fi
attempt() {
  data=$(mktemp -d) || return 1
  XDG_DATA_HOME=$data dbus-run-session -- sh -c '
    printf "orvessa-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 1
    exec "$@"
  ' run_in_keyring "$@"
  status=$?
  rm -rf "$data"
  return $status
}
attempt "$@" && exit 0
echo "run_in_keyring: first run failed; trying once more in a fresh keyring session" >&2
attempt "$@"
