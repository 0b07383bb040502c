#!/usr/bin/env bash
# deps.sh [package...]: installs what the build and the tests need, and the
# packages named (what only one script needs), only when something is missing.
set -euo pipefail
# postgresql: the tests start a throw-away server cluster of their own;
# libqt6sql6-psql: Qt's driver for server databases on PostgreSQL;
# libpq-dev: the library under that driver, whose connection's socket the
# database layer watches.
server_pkgs=(postgresql libqt6sql6-psql libpq-dev)
pkgs=(g++ cmake ninja-build ccache qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite
      libsqlite3-dev sqlite3 dbus dbus-bin libglib2.0-bin locales
      libqt6svg6 xvfb xdotool x11-utils qtkeychain-qt6-dev poppler-utils fonts-dejavu-core
      qt6-webengine-dev qt6-webchannel-dev qt6-translations-l10n openbox)
# libqt6svg6: the icons are SVG drawings; xvfb: the docking test runs a real
# X server of its own; xdotool and x11-utils (xprop): tests under it click
# through the X server and read what a window manager reads, as a person would;
# openbox: a window manager some of them start, where it decides the order of
# the windows.
# qtkeychain-qt6-dev: the system keyring keeps the passwords of outside
# databases.
# poppler-utils: tests read printed PDF files back with pdftotext;
# fonts-dejavu-core: the fonts prints are measured and drawn in.
# qt6-webengine-dev, qt6-webchannel-dev: the help pane, the HTML dialogs and
# the HTML wizards show their pages in Qt WebEngine and talk to them through
# Qt WebChannel.
# qt6-translations-l10n: Qt's own texts in our windows (file dialogs,
# standard buttons) in Italian.
missing=()
for p in "${pkgs[@]}" "${server_pkgs[@]}" "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0
install_line="apt-get install --no-install-recommends ${missing[*]}"
# Installing needs root. Without it, sudo is used only when it works without
# asking (no terminal here to type a password into); otherwise the script
# says what is missing and the line to run as root.
cannot_install() {
  echo "Missing packages: ${missing[*]}" >&2
  echo "Installing them needs root or sudo ($1). As root, run:" >&2
  echo "  apt-get update && $install_line" >&2
  exit 1
}
SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || cannot_install "sudo is not installed"
  sudo -n true </dev/null >/dev/null 2>&1 || cannot_install "sudo asks for a password or refuses this user"
  SUDO=(sudo -n)
fi
echo "Installing: ${missing[*]}"
"${SUDO[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
