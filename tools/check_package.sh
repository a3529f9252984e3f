#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
# Builds the Debian package, checks it with lintian (an error or a warning fails), installs
# it with apt-get (as root), checks the installed game (its version, its files, a save
# through the desktop entry's --user-data), then removes it.
set -euo pipefail
cd "$(dirname "$0")/.."

deb=$(tools/package.sh | tail -n 1)
echo "== package: $(basename "$deb") =="
dpkg-deb -f "$deb" Package Version Architecture Section Maintainer Depends Recommends

# --pedantic shows the finer points too; only errors and warnings fail. (CI runs as root,
# which lintian remarks on.)
echo "== lintian =="
status=0
lintian --pedantic --fail-on error,warning "$deb" >"$deb.lintian" 2>&1 || status=$?
grep -v '^running with root privileges' "$deb.lintian" || true
[ "$status" -eq 0 ] || { echo "lintian: errors or warnings in $(basename "$deb")" >&2; exit 1; }

# An installed tarnivo is someone's game: only CI, whose machine it is, replaces it (a run
# stopped before its clean-up leaves one behind).
if dpkg-query -W -f='${Status}' tarnivo 2>/dev/null | grep -q "install ok installed" && [ "${CI:-}" != true ]; then
  echo "tarnivo is installed already; remove it first (apt-get remove tarnivo)" >&2
  exit 1
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
trap '$SUDO apt-get purge -y -qq tarnivo >/dev/null' EXIT
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --reinstall "$deb" >/dev/null

version=$(/usr/games/tarnivo --version)
want="tarnivo $(dpkg-deb -f "$deb" Version | sed 's/-[^-]*$//')"
[ "$version" = "$want" ] || { echo "installed --version says '$version', expected '$want'" >&2; exit 1; }
echo "$version"
file -b /usr/games/tarnivo | grep -q ", stripped" || { echo "/usr/games/tarnivo is not stripped" >&2; exit 1; }
for f in /usr/share/doc/tarnivo/changelog.Debian.gz /usr/share/applications/io.github.tarnivo.Tarnivo.desktop \
         /usr/share/icons/hicolor/scalable/apps/io.github.tarnivo.Tarnivo.svg \
         /usr/share/metainfo/io.github.tarnivo.Tarnivo.metainfo.xml \
         /usr/share/doc/tarnivo/copyright /usr/share/doc/tarnivo/help.ja.txt.gz /usr/share/doc/tarnivo/help.en.txt.gz \
         /usr/share/locale/en/LC_MESSAGES/tarnivo.mo /usr/share/tarnivo/screenshots/Form1.png; do
  [ -f "$f" ] || { echo "missing after install: $f" >&2; exit 1; }
done
[ "$(man -w 6 tarnivo)" = /usr/share/man/man6/tarnivo.6.gz ] || { echo "man 6 tarnivo finds no page" >&2; exit 1; }
[ "$(man -L ja -w 6 tarnivo)" = /usr/share/man/ja/man6/tarnivo.6.gz ] \
  || { echo "man -L ja 6 tarnivo finds no Japanese page" >&2; exit 1; }
desktop-file-validate /usr/share/applications/io.github.tarnivo.Tarnivo.desktop
appstreamcli validate --no-net /usr/share/metainfo/io.github.tarnivo.Tarnivo.metainfo.xml >/dev/null

python3 tests/e2e/run_e2e.py /usr/games/tarnivo user_data_save english
# The end of a session and a save that cannot be written, on the installed game.
python3 tests/e2e/run_e2e.py /usr/games/tarnivo session_signals_save_the_game_of_the_moment \
  sigterm_while_a_box_is_open_saves_and_exits lost_display_saves_and_exits \
  file_size_limit_fails_the_save_and_the_game_goes_on save_on_a_full_disk_fails_and_keeps_the_old_save \
  a_data_folder_that_is_a_file_fails_the_save_with_a_box session_end_leaves_a_save_this_run_did_not_load \
  session_end_saves_a_game_loaded_or_saved_in_this_run signals_in_teardown_and_nohup \
  a_file_size_limit_never_ends_the_game
# Wayland: maximise on the fixed windows and a box, and the compositor killed under a game.
python3 tests/e2e/wayland_smoke.py /usr/games/tarnivo
