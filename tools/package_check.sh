#!/usr/bin/env bash
# Builds the Debian package from the last commit (tools/make_package.sh, without its tests:
# the test command has just run them), checks it with lintian, unpacks it into a scratch root
# and plays the installed program; checks the menu entry, the AppStream metainfo, the manual
# page and the icons on the way.
#   tools/package_check.sh [BUILD_DIR]   (default: build, configured already; for the icons)
# Needs dpkg-buildpackage and the Build-Depends of debian/control, lintian, appstreamcli
# (appstream), desktop-file-validate (desktop-file-utils), groff and man (groff-base, man-db),
# convert (imagemagick) and file.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
step() { echo "== $*"; }

version=$(sed -n 's/^project(karnolith VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[[ -n $version ]] || fail "no version in CMakeLists.txt"

step "the icons are the ones tools/make_icons.sh draws from the artwork"
cmake --build "$build" --target make_icons >/dev/null
"$build/make_icons" "$scratch/icons" >/dev/null
for icon in "$scratch"/icons/*/apps/karnolith.png; do
  size_folder=${icon#"$scratch/icons/"}
  # The pixels, not the bytes: another zlib may pack the same picture otherwise.
  cmp -s <(convert "$icon" rgba:-) <(convert "data/icons/hicolor/$size_folder" rgba:-) ||
    fail "data/icons/hicolor/$size_folder is stale: run tools/make_icons.sh"
done

step "one version and release date in CMakeLists.txt, debian/changelog, metainfo and manual"
[[ $(dpkg-parsechangelog -S Version) == "$version" ]] ||
  fail "debian/changelog is not of version $version"
date=$(date -u -d "$(dpkg-parsechangelog -S Date)" +%F)
grep -q "<release version=\"$version\" date=\"$date\"/>" data/org.karnolith.Karnolith.metainfo.xml ||
  fail "the metainfo has no release $version of $date"
grep -q "^\.TH KARNOLITH 6 $date \"karnolith $version\"" docs/karnolith.6 ||
  fail "the manual page is not of version $version and $date"

step "the manual page"
groff -man -Tutf8 -wall docs/karnolith.6 >"$scratch/manual.txt" 2>"$scratch/groff" || true
[[ ! -s $scratch/groff ]] || { cat "$scratch/groff"; fail "groff warns about docs/karnolith.6"; }
# In characters, whatever the caller's locale: in the C locale sed would take the overstruck
# bold of a character such as × apart byte by byte, and awk counts bytes.
if LC_ALL=C.UTF-8 sed 's/.\x08//g' "$scratch/manual.txt" | LC_ALL=C.UTF-8 grep -q '^.\{81,\}'; then
  fail "the manual page has lines wider than 80 columns"
fi

step "the package, built from the last commit"
DEB_BUILD_OPTIONS="nocheck${DEB_BUILD_OPTIONS:+ $DEB_BUILD_OPTIONS}" \
  bash tools/make_package.sh "$scratch/package" >"$scratch/make_package" 2>&1 ||
  { cat "$scratch/make_package"; fail "the package was not built"; }
grep '^note:' "$scratch/make_package" || true
changes=$(ls "$scratch"/package/karnolith_"$version"_*.changes 2>/dev/null | head -1)
deb=${changes%.changes}.deb
[[ -f $changes && -f $deb && -f $scratch/package/karnolith_$version.dsc ]] ||
  fail "no karnolith_${version}_*.changes, .deb and .dsc: $(ls "$scratch/package")"

step "lintian on the .dsc, the .deb and the .changes"
# --info shows the notes too; errors and warnings fail.
lintian_status=0
lintian --info --fail-on error,warning "$changes" >"$scratch/lintian" 2>&1 || lintian_status=$?
grep -v 'root privileges is not recommended' "$scratch/lintian" || true
[[ $lintian_status -eq 0 ]] || fail "lintian reports errors or warnings"

[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "the package is not in section games"
depends=$(dpkg-deb -f "$deb" Depends)
depended=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | sort)
for library in libsdl2-2.0-0 zlib1g libgif7 libc6 libstdc++6; do
  grep -qxF "$library" <<<"$depended" || fail "Depends lacks $library: $depends"
done
[[ -z $(uniq -d <<<"$depended") ]] || fail "Depends names a package twice: $depends"
! grep -q '^libpng' <<<"$depended" || fail "Depends names libpng, which the program does not link"

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
for file in usr/games/karnolith usr/share/applications/org.karnolith.Karnolith.desktop \
  usr/share/metainfo/org.karnolith.Karnolith.metainfo.xml usr/share/man/man6/karnolith.6.gz \
  usr/share/doc/karnolith/copyright usr/share/doc/karnolith/changelog.gz; do
  [[ -f $root/$file ]] || fail "the package lacks /$file"
done
for size in 16 22 24 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/karnolith.png"
  [[ -f $icon ]] || fail "the package lacks the ${size}x${size} icon"
  [[ $(file -b "$icon") == "PNG image data, $size x $size, "* ]] || fail "$icon is not $size x $size"
done

step "the installed menu entry and metainfo"
desktop-file-validate "$root/usr/share/applications/org.karnolith.Karnolith.desktop" \
  >"$scratch/desktop" 2>&1 || true
[[ ! -s $scratch/desktop ]] || { cat "$scratch/desktop"; fail "desktop-file-validate warns"; }
# The metainfo, and the menu entry its launchable names, as installed. Errors and warnings
# fail; the notes of --pedantic are shown.
appstreamcli validate-tree --pedantic --no-net "$root" || fail "appstreamcli refused the metainfo"

step "the installed manual page"
MANWIDTH=80 man -l "$root/usr/share/man/man6/karnolith.6.gz" >/dev/null 2>"$scratch/man" &&
  [[ ! -s $scratch/man ]] || { cat "$scratch/man"; fail "the installed manual page does not render"; }

step "the installed program"
program="$root/usr/games/karnolith"
ldd "$program" >"$scratch/ldd"
! grep -q "not found" "$scratch/ldd" || fail "the installed program misses a library"
! grep -q "libpng" "$scratch/ldd" || fail "the installed program links libpng"
[[ $("$program" --version) == "karnolith $version" ]] || fail "--version printed: $("$program" --version)"
"$program" --help | grep -q -- "--xdg-data-dir" || fail "--help does not name --xdg-data-dir"
# A short game in the menu's data folder: play, let Help uncover a safe square, save, F12.
cat >"$scratch/game.txt" <<'EOF'
wait 0.5
key p
wait 0.5
key h
wait 0.5
key s
wait 0.5
key F12
EOF
status=0
HOME="$scratch/home" XDG_DATA_HOME='' "$program" --headless --script "$scratch/game.txt" \
  --seed 1 --xdg-data-dir --trace "$scratch/trace" >"$scratch/out" 2>&1 || status=$?
[[ $status -eq 0 ]] || { cat "$scratch/out"; fail "the headless game ended with status $status"; }
saved="$scratch/home/.local/share/karnolith/zr.tmp"
[[ -s $saved ]] || fail "the game saved nothing in ~/.local/share/karnolith"
[[ $(head -c 2 "$scratch/trace") == "mo" && $(tail -n 1 "$scratch/trace") == end ]] ||
  fail "the trace is not a whole run: $(cat "$scratch/trace")"

echo "PASS: karnolith_${version} package: $(basename "$deb"), Depends: $depends"
