#!/usr/bin/env bash
# Builds the Debian source and binary packages from the checkout's last commit, as a
# distribution would from a clean tree, and leaves them (.deb, .dsc, .tar.xz, .buildinfo,
# .changes) and the build's log in OUT_DIR.
#   tools/make_package.sh [OUT_DIR]   (default: build/package)
# DEB_BUILD_OPTIONS is passed on (nocheck leaves the tests out). Needs the packages of
# debian/control's Build-Depends, build-essential and debhelper; no root.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/package}"
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

version=$(dpkg-parsechangelog -S Version)
tree="$work/karnolith-$version"
if git rev-parse --verify --quiet HEAD >/dev/null 2>&1; then
  commit=$(git rev-parse --short HEAD)
  echo "Building karnolith $version from commit $commit"
  [[ -z $(git status --porcelain --untracked-files=no) ]] ||
    echo "note: the changes not yet committed are not in the package"
  git archive --format=tar --prefix="karnolith-$version/" HEAD | tar -x -C "$work"
else
  # An unpacked source tarball: the tree as it is, without what builds and plays leave.
  echo "Building karnolith $version from the files in $PWD (not a git checkout)"
  mkdir "$tree"
  tar -c --exclude='./build*' --exclude='./obj-*' --exclude=./tests/web/node_modules . |
    tar -x -C "$tree"
fi

rm -f "$out"/karnolith*_"$version"*
log="$out/karnolith_$version.build.log"
if ! (cd "$tree" && dpkg-buildpackage -us -uc -Jauto) >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "dpkg-buildpackage failed: the whole log is $log" >&2
  exit 1
fi
find "$work" -maxdepth 1 -type f -name "karnolith*_$version*" -exec mv -t "$out" {} +
echo "The packages are in $out:"
(cd "$out" && ls karnolith*_"$version"*)
