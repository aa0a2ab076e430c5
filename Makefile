# Entry points for a fresh Debian machine. `make run` checks the example
# declaration with mirthost; `make test` builds with the sanitizers and runs
# every test.
JOBS ?= $(shell nproc)
EXAMPLE ?= examples/ubar_2022_weingut.xml

FUZZ_SECONDS ?= 30

.PHONY: deps build run build-test test tsan bench fuzz clean

deps:
	bash scripts/install-deps

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRT_BUILD_TESTS=OFF
	cmake --build build -j $(JOBS)

# Exit status 1 is an answer too: the declaration has errors.
run: build
	./build/bin/mirthost check $(EXAMPLE) --hints || [ $$? -eq 1 ]

build-test: deps
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DMIRT_SANITIZE=ON -DMIRT_BUILD_TESTS=ON
	cmake --build build-test -j $(JOBS)

test: build-test
	cd build-test && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# The plug-in checking from several threads at once, under ThreadSanitizer
# (build-tsan/); any report fails it.
tsan: deps
	cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRT_TSAN=ON -DMIRT_BUILD_TESTS=ON
	cmake --build build-tsan -j $(JOBS) --target test_host_threads
	TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ./build-tsan/tests/host_threads/test_host_threads

# Builds every benchmark and prints the figures of a whole check
# (bench/check_figures); the Google Benchmark programs run by hand.
bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DMIRT_BUILD_TESTS=OFF -DMIRT_BUILD_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	./build-bench/bench/check_figures/bench_check_figures

# The fuzz targets of fuzz/, each for FUZZ_SECONDS, all at once.
fuzz: deps
	bash scripts/fuzz $(FUZZ_SECONDS) $(JOBS)

clean:
	rm -rf build build-test build-bench build-fuzz build-tsan
