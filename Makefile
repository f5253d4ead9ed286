# The two commands every new user needs: `make play` and `make test`. Each does its own set-up.
JOBS ?= $(shell nproc)
CMAKE_QUIET := -DCMAKE_RULE_MESSAGES=OFF --log-level=WARNING
# The build's own progress lines are enough; make's directory changes are noise to a player.
MAKEFLAGS += --no-print-directory

.PHONY: play test test-tsan bench fuzz deps format clean

deps:
	@scripts/install-deps

play: deps
	@cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSKYBRAWL_TESTS=OFF $(CMAKE_QUIET) >/dev/null
	@cmake --build build/release --target skybrawl -j$(JOBS)
	@scripts/play build/release/apps/skybrawl/skybrawl

test: deps
	@scripts/format --check
	@cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DSKYBRAWL_SANITIZE=ON $(CMAKE_QUIET) >/dev/null
	@cmake --build build/test -j$(JOBS)
	@cd build/test && ctest --output-on-failure -j$(JOBS) -LE scenario
	@scripts/run-shuffled build/test/tests
	@cd build/test && ctest --output-on-failure -j$(JOBS) -L scenario

# What the ad SDKs' own threads touch (the rewarded availability texts, the completion event),
# under ThreadSanitizer; every test of those programs runs there.
test-tsan: deps
	@cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=Debug -DSKYBRAWL_TESTS=ON -DSKYBRAWL_TSAN=ON $(CMAKE_QUIET) >/dev/null
	@cmake --build build/tsan --target ads_tests core_tests -j$(JOBS)
	@for t in ads_tests core_tests; do \
		SDL_AUDIODRIVER=dummy TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
			build/tsan/tests/$$t --gtest_brief=1 || exit 1; \
	done

format: deps
	@scripts/format

bench: deps
	@cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DSKYBRAWL_TESTS=OFF -DSKYBRAWL_BENCH=ON $(CMAKE_QUIET) >/dev/null
	@cmake --build build/bench -j$(JOBS)
	@for b in build/bench/bench/*_bench; do $$b; done

fuzz: deps
	@cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DSKYBRAWL_TESTS=OFF -DSKYBRAWL_FUZZ=ON $(CMAKE_QUIET)
	@cmake --build build/fuzz --target nrbf_reader_fuzz nrbf_layout_fuzz -j$(JOBS)
	@echo "run: build/fuzz/fuzz/nrbf_reader_fuzz build/fuzz/fuzz/nrbf_reader_seeds -max_total_time=180"
	@echo "and: build/fuzz/fuzz/nrbf_layout_fuzz build/fuzz/fuzz/nrbf_reader_seeds -max_total_time=180"

clean:
	rm -rf build
