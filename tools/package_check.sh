#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root and plays the installed program;
# checks the menu entry, the AppStream metainfo, the manual page and the icons on the way.
#   tools/package_check.sh [BUILD_DIR]   (default: build, configured and built already)
# Needs cmake (cpack), dpkg-deb, dpkg-shlibdeps (dpkg-dev), appstreamcli (appstream),
# desktop-file-validate (desktop-file-utils), groff and man (groff-base, man-db), convert
# (imagemagick) and file.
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

step "the program, the manual page and the icon tool"
cmake --build "$build" --target karnolith manual_page make_icons >/dev/null

step "the icons are the ones tools/make_icons.sh draws from the artwork"
"$build/make_icons" "$scratch/icons" >/dev/null
for icon in "$scratch"/icons/*/apps/karnolith.png; do
  size_folder=${icon#"$scratch/icons/"}
  # The pixels, not the bytes: another zlib may pack the same picture otherwise.
  cmp -s <(convert "$icon" rgba:-) <(convert "data/icons/hicolor/$size_folder" rgba:-) ||
    fail "data/icons/hicolor/$size_folder is stale: run tools/make_icons.sh"
done

step "the menu entry, the metainfo and the manual page"
desktop-file-validate data/karnolith.desktop || fail "desktop-file-validate refused the entry"
appstreamcli validate --no-net data/org.karnolith.Karnolith.metainfo.xml >"$scratch/appstream" ||
  { cat "$scratch/appstream"; fail "appstreamcli refused the metainfo"; }
grep -q "<release version=\"$version\"" data/org.karnolith.Karnolith.metainfo.xml ||
  fail "the metainfo has no release $version"
grep -q "^\.TH KARNOLITH 6 [0-9-]* \"karnolith $version\"" docs/karnolith.6 ||
  fail "the manual page is not of version $version"
groff -man -Tutf8 -wall docs/karnolith.6 >"$scratch/manual.txt" 2>"$scratch/groff" || true
[[ ! -s $scratch/groff ]] || { cat "$scratch/groff"; fail "groff warns about docs/karnolith.6"; }
if sed 's/.\x08//g' "$scratch/manual.txt" | awk 'length > 80 { found = 1 } END { exit !found }'; then
  fail "the manual page has lines wider than 80 columns"
fi

step "the package"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack" 2>&1 ||
  { cat "$scratch/cpack"; fail "cpack failed"; }
deb=$(ls "$scratch"/package/karnolith_"$version"_*.deb 2>/dev/null | head -1)
[[ -f $deb ]] || fail "cpack made no karnolith_${version}_*.deb"
[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "the package is not in section games"
[[ -n $(dpkg-deb -f "$deb" Maintainer) ]] || fail "the package has no maintainer"
[[ -n $(dpkg-deb -f "$deb" Description) ]] || fail "the package has no description"
depends=$(dpkg-deb -f "$deb" Depends)
depended=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for library in libsdl2-2.0-0 zlib1g libc6 libstdc++6; do
  grep -qxF "$library" <<<"$depended" || fail "Depends lacks $library: $depends"
done

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
for file in usr/games/karnolith usr/share/applications/karnolith.desktop \
  usr/share/metainfo/org.karnolith.Karnolith.metainfo.xml usr/share/man/man6/karnolith.6.gz \
  usr/share/doc/karnolith/README.md; do
  [[ -f $root/$file ]] || fail "the package lacks /$file"
done
for size in 16 22 24 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/karnolith.png"
  [[ -f $icon ]] || fail "the package lacks the ${size}x${size} icon"
  [[ $(file -b "$icon") == "PNG image data, $size x $size, "* ]] || fail "$icon is not $size x $size"
done
desktop-file-validate "$root/usr/share/applications/karnolith.desktop" ||
  fail "the installed menu entry is refused"
MANWIDTH=80 man -l "$root/usr/share/man/man6/karnolith.6.gz" >/dev/null 2>"$scratch/man" &&
  [[ ! -s $scratch/man ]] || { cat "$scratch/man"; fail "the installed manual page does not render"; }

step "the installed program"
program="$root/usr/games/karnolith"
ldd "$program" | grep -q "not found" && fail "the installed program misses a library"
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
