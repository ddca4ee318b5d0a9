#!/bin/sh
# Runs one test inside a private D-Bus session with a fresh, unlocked
# gnome-keyring that offers the Secret Service, so the credential store works
# on a machine without a desktop. The keyring lives in a temporary data
# directory, never the user's own. Without dbus-run-session the test runs as
# it is and skips itself. The unlocking daemon claims the Secret Service's bus
# name a moment after it returns; a client asking earlier would make D-Bus
# start a second daemon, which finds the keyring locked and fails for want of
# a prompter. The test therefore starts only once the name has its owner.
# Should a run still fail, it is tried once more in a fresh session, and the
# run fails only when both do.
if ! command -v dbus-run-session >/dev/null 2>&1; then
  exec "$@"
fi
attempt() {
  data=$(mktemp -d) || return 1
  XDG_DATA_HOME=$data dbus-run-session -- sh -c '
    printf "orvessa-test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 1
    tries=0
    until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
          org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true"; do
      tries=$((tries + 1))
      [ "$tries" -ge 100 ] && exit 1
      sleep 0.1
    done
    exec "$@"
  ' run_in_keyring "$@"
  status=$?
  rm -rf "$data"
  return $status
}
attempt "$@" && exit 0
echo "run_in_keyring: first run failed; trying once more in a fresh keyring session" >&2
attempt "$@"
