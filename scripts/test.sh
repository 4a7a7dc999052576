#!/bin/sh
# Installs what is missing, builds everything and runs every test: the
# normal build (libraries, programs, Qt tests) and a second build of the
# libraries and their tests with AddressSanitizer and UBSan.
set -eu
cd "$(dirname "$0")/.."
sh scripts/setup.sh
jobs=$(nproc)
# The compiler cache keys its entries by paths relative to the checkout, so
# another clone of the same sources builds from what this one compiled.
export CCACHE_BASEDIR="$(pwd)" CCACHE_NOHASHDIR=1
launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $launcher
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The Debian package from that build: installed into a throwaway root,
# checked there as a desktop would use it, and purged again (see
# scripts/package-check.sh for where it installs).
if [ "${LUDRIX_SKIP_PACKAGE:-0}" != 1 ]; then
  sh scripts/package-check.sh build
fi

# Left to the normal build: long runs, the checks of the expression pipeline
# and the equivalence budget that spend minutes under the sanitizers, and the
# generated compilers' runs, which spend their time in the Java, Mono, Free
# Pascal and Chez toolchains rather than in our code (the golden tests
# generate the same sources here).
asan_skip='^(slow_|fuzz_|RegexPipeline\.EveryStageKeepsTheLanguageAndTheLastIsMinimal|RegexPipelineArrangement\.BulkLookUpsGiveThePlainPicture|RegexPipelineTable\.MinimalStageEqualsTheRecordOperations|Limits\.AutomatonEquivalentStopsAtTheStateBudget|SchemeCode\.ChezAcceptsWhatTheSimulationAccepts|.*GeneratedCompilers\.BuildRunAndAgree)'
if [ "${LUDRIX_SKIP_SANITIZERS:-0}" != 1 ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUDRIX_SANITIZE=ON $launcher \
        -DLUDRIX_WITH_QT=OFF -DLUDRIX_BENCH=OFF
  cmake --build build-asan -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS=suppressions="$(pwd)/scripts/lsan.supp" \
    ctest --test-dir build-asan --output-on-failure -j "$jobs" -E "$asan_skip"
fi
