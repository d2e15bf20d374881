#!/usr/bin/env bash
# Builds the web page with emscripten into BUILD (default build-web) and
# copies the page's four files and its helpers into out/web/:
# index.html, storage.js, host.js, audio.js, tidyrooms.js, tidyrooms.wasm and
# tidyrooms.data (the preloaded assets but the pictures), and the two sets of
# pictures, pictures-1x.js/.data and pictures-2x.js/.data, of which the page
# fetches one. Release flags, no threads.
# Also builds the engine and game suites for WebAssembly, which
# scripts/web-test.sh runs.
#   scripts/web-build.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-web}"
jobs="${JOBS:-${TIDYROOMS_JOBS:-$(nproc)}}"
# Debian's emscripten runs its optimiser on node with Debian's node modules.
export NODE_PATH=/usr/share/nodejs
build="$(realpath -m "$build")"
bash scripts/fill-third-party.sh "$build/third-party" >/dev/null
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTIDYROOMS_WEB=ON \
  -DTIDYROOMS_WERROR="${TIDYROOMS_WERROR:-OFF}" -DTIDYROOMS_THIRD_PARTY_DIR="$build/third-party" \
  >"$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j"$jobs"
rm -rf out/web
mkdir -p out/web
cp "$build"/web/index.html "$build"/web/storage.js "$build"/web/host.js "$build"/web/audio.js \
   "$build"/web/tidyrooms.js "$build"/web/tidyrooms.wasm "$build"/web/tidyrooms.data \
   "$build"/web/pictures-1x.js "$build"/web/pictures-1x.data "$build"/web/pictures-2x.js "$build"/web/pictures-2x.data \
   out/web/
gzipped() { (cd out/web && for f in "$@"; do gzip -9 < "$f" | wc -c; done | awk '{s += $1} END {printf "%.1f MiB", s / 1048576}'); }
page="tidyrooms.js tidyrooms.wasm tidyrooms.data index.html storage.js host.js audio.js"
# shellcheck disable=SC2086
echo "the page is in out/web/ (gzipped: $(gzipped $page pictures-1x.js pictures-1x.data) with the 1x pictures, $(gzipped $page pictures-2x.js pictures-2x.data) with the 2x)"
