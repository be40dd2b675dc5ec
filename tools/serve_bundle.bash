# Serves a page bundle on loopback for a tool of the project's (sourced, not run):
#   serve_bundle DIST PORT   starts tools/web_server.mjs on DIST, waits until it answers, and
#                            stops it when the calling script ends; the npm packages of
#                            tests/web are installed first when missing.
serve_bundle() {
  local dist=$1 port=$2
  [[ -d tests/web/node_modules ]] ||
    (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  node tools/web_server.mjs "$dist" "$port" >/dev/null &
  bundle_server=$!
  trap 'kill "$bundle_server" 2>/dev/null || true' EXIT
  for _ in $(seq 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && return 0
    sleep 0.05
  done
}
