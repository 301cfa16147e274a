#!/usr/bin/env bash
# packaging/check-package.sh BUILD: builds the Debian package from the build folder BUILD into a
# scratch folder and checks it as a maintainer would: lintian finds no error and no warning
# (overrides, each with its reason, ship in the package), the installed AppStream file
# validates, and the changelog's latest entry is the package's version.
# Exit status 77 (a skipped test) when the tools are not installed.
set -euo pipefail
build=$(cd "$1" && pwd)

for tool in cpack dpkg-deb dpkg-shlibdeps lintian appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/install-deps.sh test installs it)"
    exit 77
  fi
done

scratch="$build/package-check"
rm -rf "$scratch"
mkdir -p "$scratch"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1 || {
  cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/*.deb)
echo "package: $(basename "$deb")"

# Root is warned against for lintian itself; that line is no finding about the package.
status=0
lintian --fail-on error,warning --display-info "$deb" >"$scratch/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges' "$scratch/lintian.log" || true
if [ "$status" -ne 0 ]; then
  echo "lintian found errors or warnings (exit status $status)" >&2
  exit 1
fi

dpkg-deb -x "$deb" "$scratch/root"
appstreamcli validate --no-net "$scratch"/root/usr/share/metainfo/*.metainfo.xml

version=$(dpkg-deb -f "$deb" Version)
latest=$(zcat "$scratch/root/usr/share/doc/vorn/changelog.gz" | sed -n '1s/^vorn (\([^)]*\)).*/\1/p')
if [ "$latest" != "$version" ]; then
  echo "the changelog's latest entry is $latest, the package's version $version: add an entry to packaging/changelog" >&2
  exit 1
fi
echo "lintian clean, AppStream file valid, changelog at $version"
