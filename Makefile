# MONOPX: `make run` builds and starts the editor, `make test` builds with the sanitizers and
# runs every test, `make package` builds the Debian package. Each first installs the
# Debian/Ubuntu packages that it needs and that are missing (scripts/install-deps.sh names them
# target by target); `make deps` installs those of every target but bench and fuzz.

JOBS        ?= $(shell nproc 2>/dev/null || echo 2)
RELEASE_DIR ?= build/release
TEST_DIR    ?= build/test
BENCH_DIR   ?= build/bench
FUZZ_DIR    ?= build/fuzz
PACKAGE_DIR ?= build/package

.PHONY: all deps release run test bench fuzz install package clean format

all: release

deps:
	@scripts/install-deps.sh test

release:
	@scripts/install-deps.sh run
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DMONOPX_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: release
	$(RELEASE_DIR)/bin/monopx

test:
	@scripts/install-deps.sh test
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DMONOPX_SANITIZE=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  ctest --output-on-failure -j $(JOBS)

bench:
	@scripts/install-deps.sh bench
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DMONOPX_TESTS=OFF -DMONOPX_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	for b in $(BENCH_DIR)/bin/bench_*; do QT_QPA_PLATFORM=offscreen $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true || exit 1; done

fuzz:
	@scripts/install-deps.sh fuzz
	CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMONOPX_TESTS=OFF -DMONOPX_FUZZ=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS)

install: release
	cmake --install $(RELEASE_DIR)

package:
	@scripts/install-deps.sh package
	cmake -D SOURCE_DIR=$(CURDIR) -D BINARY_DIR=$(abspath $(PACKAGE_DIR)) -D JOBS=$(JOBS) \
	  -P cmake/BuildPackage.cmake
	@ls $(PACKAGE_DIR)/*.deb

format:
	find src tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
