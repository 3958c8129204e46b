# Commands for people: `make run`, `make test` and `make bench`. Each installs
# the dependencies and configures first.
BUILD ?= build
JOBS ?= $(shell nproc)
# Window tests spend much of their time waiting for the view's processes, so
# the tests run two to a core.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) * 2 )))

.PHONY: all deps configure build test run-tests run-fuzz bench clean run format check-format sanitize

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD) -G Ninja

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The tree must be formatted with .clang-format before anything else is run.
check-format: deps
	@scripts/check-format

format:
	@scripts/check-format --fix

# The tests run under a virtual display for the few unit tests that ask for
# one; every suite of window tests (label "gui") starts a display of its own
# (scripts/with-own-display), so window tests run side by side. No test is
# run a second time: a test that fails once shows a fault. The smoke run of
# the fuzz targets (label "fuzz") comes last, alone: it builds its own clang
# build folder with the given number of jobs.
test: check-format build
	@$(MAKE) --no-print-directory run-tests
	@$(MAKE) --no-print-directory run-fuzz

# The two test phases alone, on a tree already built (.ci/run times them).
# Each fails when it left anything new at the file-system root or in the home
# folder (scripts/check-no-stray-files). The tests meet the home as on a new
# user's machine, its caches absent (--caches-absent); the fuzz smoke run
# builds, and keeps the compiler's cache.
run-tests:
	cd $(BUILD) && $(CURDIR)/scripts/check-no-stray-files --caches-absent xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j $(TEST_JOBS) --timeout 300 -LE fuzz

run-fuzz:
	cd $(BUILD) && JOBS=$(JOBS) $(CURDIR)/scripts/check-no-stray-files ctest --output-on-failure -L fuzz

# The unit tests once under AddressSanitizer and UndefinedBehaviorSanitizer,
# in a build of their own (not part of `make test`: the build and the run take
# several times as long). Leaks of the system's libraries are left out
# (scripts/lsan.supp).
SANITIZE_BUILD ?= build-sanitize
sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DFC_SANITIZE=ON -DFC_DEBUG_INFO=OFF
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && \
	  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1:strict_string_checks=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j $(JOBS) --timeout 900 -L unit

# Each benchmark case runs in a fresh process, cold and warm reported apart,
# with the growth of every benchmark from its smallest to its largest book.
bench: build
	@scripts/bench-run $(BUILD)

# Builds the program folder build/Foliocrafter/ (every executable and the
# resources) and starts Foliocrafter on the sample book.
SAMPLE_BOOK = $(BUILD)/Foliocrafter/help/Self Teaching/FirstEbookEng.html0
run: build
	"$(BUILD)/Foliocrafter/Foliocrafter" "$(SAMPLE_BOOK)"

clean:
	rm -rf $(BUILD)
