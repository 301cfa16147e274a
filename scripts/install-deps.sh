#!/usr/bin/env bash
# Installs the Debian packages that VORN needs, and only those that are missing.
# Uses apt-get as root, sudo otherwise.
#   scripts/install-deps.sh run    what building and running the program needs (`make run`)
#   scripts/install-deps.sh test   that and what the tests, benchmarks, fuzzing and the package need
#                                  (`make test`); also the default
set -euo pipefail

run_packages=(
  g++ cmake ninja-build make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-qpa-plugins qt6-translations-l10n
  libgl-dev fonts-dejavu-core
  nlohmann-json3-dev libxlsxwriter-dev libcsv-dev libzip-dev libxml2-dev
  # the history: Qt SQL with its SQLite and PostgreSQL drivers
  libqt6sql6 libqt6sql6-sqlite libqt6sql6-psql libsqlite3-dev
  # the shared history's password in the desktop's keyring
  qtkeychain-qt6-dev
  # the live sources: MQTT and Modbus TCP (their passwords in the keyring too)
  libmosquitto-dev qt6-serialbus-dev
)
test_packages=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-dev
  desktop-file-utils appstream dpkg-dev file lintian
  poppler-utils shared-mime-info python3-openpyxl
  # saves keep extended attributes and access lists, set and read by the users' own tools
  attr acl
  # the history's tests start a PostgreSQL server of their own
  postgresql
  # the window tests switch Qt's accessibility on, as a screen reader's bridge does
  qt6-base-private-dev
  # the live sources' tests start a broker of their own, with TLS
  mosquitto mosquitto-clients openssl
)

case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: scripts/install-deps.sh run|test" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
