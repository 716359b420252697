# Parlorix: `make run` starts the program, `make test` runs every test. Both install what they
# need first (scripts/install-deps does nothing when everything is present): `make run` only what
# building and running the program needs, `make test` and the other developer targets the test
# tools as well.

JOBS ?= $(shell nproc)
# Most tests spend more of their time waiting (on virtual-time steps' timers, a second process,
# a private X server, the package tools) than computing: twice as many run as there are cores.
CTEST_FLAGS ?= --parallel $(shell expr 2 \* $(JOBS))

.PHONY: all deps deps-test configure-debug configure-release build-debug build-release run test test-slow \
        test-asan bench fuzz fuzz-build format clean install package

all: build-release

deps:
	@scripts/install-deps

# What the tests need includes what the program needs: one run, so that without root the
# lines printed for root name every package at once.
deps-test:
	@scripts/install-deps --test

configure-debug: deps-test
	@cmake --preset debug >/dev/null

configure-release: deps
	@cmake --preset release >/dev/null

build-debug: configure-debug
	@cmake --build --preset debug -j $(JOBS)

build-release: configure-release
	@cmake --build --preset release -j $(JOBS) --target parlorix

run: build-release
	./build/release/src/app/parlorix

# Installs the program with its desktop entry, icons and AppStream data under PREFIX
# (DESTDIR for a staging folder).
PREFIX ?= /usr/local
install: configure-release
	@cmake --build --preset release -j $(JOBS) --target parlorix parlorix_icons parlorix_changelog parlorix_manpage
	@cmake --install build/release --prefix "$(PREFIX)"

# The Debian package build/release/parlorix_<version>_amd64.deb.
package: deps-test configure-release
	@cmake --build --preset release -j $(JOBS) --target parlorix parlorix_icons parlorix_changelog parlorix_manpage
	@cd build/release && cpack -G DEB

# The whole suite runs in the optimized build, the one that ships: it is built once, with the
# program, its package's parts, the tests and the benchmarks, and every test runs against it.
# Then the tests of the code that takes in what peers, servers and files send (label
# hostile-input: every test program linking that code, the fuzz corpus replays) run again under
# AddressSanitizer and UndefinedBehaviorSanitizer, which stop a test at their first report.
# (`make build-debug` and `ctest --preset debug` stay at hand for a debugger; `make test-asan`
# runs the whole suite sanitized.)
test: deps-test configure-release
	@echo "== phase: optimized build (program, tests, benchmarks)"
	@cmake --build --preset release -j $(JOBS)
	@echo "== phase: tests"
	@ctest --preset all $(CTEST_FLAGS)
	@echo "== phase: sanitized build (tests of peer, server and file input)"
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS) --target hostile-input-tests
	@echo "== phase: sanitized tests"
	@ctest --preset hostile-input $(CTEST_FLAGS)

test-slow: deps-test configure-release
	@cmake --build --preset release -j $(JOBS) --target slow-tests
	@ctest --preset slow $(CTEST_FLAGS) --no-tests=ignore

test-asan: deps-test
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan $(CTEST_FLAGS)

bench: deps-test configure-release
	@cmake --build --preset release -j $(JOBS)
	@set -e; for b in build/release/bench/*/bench_*; do \
		[ -x "$$b" ] || continue; echo "== $$b"; "$$b"; done

# libFuzzer targets of the decoders (clang-14): each runs FUZZ_SECONDS, growing its corpus in
# build/fuzz/corpus/<target> from the seeds in fuzz/corpus/<target>.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := net_message table_state saved_poker_game defaults_file nearby_frames xml_stream_guard

fuzz-build: deps-test
	@CXX=clang++-14 cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DPARLORIX_WITH_QT=OFF -DPARLORIX_BUILD_TESTS=OFF -DPARLORIX_BUILD_BENCH=OFF \
		-DPARLORIX_BUILD_FUZZ=ON \
		-DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
		>/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))

fuzz: fuzz-build
	@set -e; for t in $(FUZZ_TARGETS); do \
		mkdir -p build/fuzz/corpus/$$t; echo "== fuzz_$$t"; \
		dict=fuzz/wire.dict; [ -f fuzz/$$t.dict ] && dict=fuzz/$$t.dict; \
		build/fuzz/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -dict=$$dict \
			-print_final_stats=1 build/fuzz/corpus/$$t fuzz/corpus/$$t; done

format:
	@find src tests bench fuzz -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i

clean:
	rm -rf build
