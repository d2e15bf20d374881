# The two doors: `make play` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build test play bench sanitize web web-test web-play clean

all: build

# What each door needs, each adding to the one before: play, test, bench
# (scripts/install-deps.sh says which packages).
NEED ?= test

deps:
	@bash scripts/install-deps.sh $(NEED)

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) > $(BUILD).configure.log || (cat $(BUILD).configure.log; exit 1)

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

play: NEED = play
play: configure
	@cmake --build $(BUILD) -j$(JOBS) --target tidyrooms
	@$(BUILD)/hosts/desktop/tidyrooms $(PLAY_ARGS)

bench:
	@$(MAKE) --no-print-directory build NEED=bench BUILD=build-bench CMAKE_FLAGS="-DTIDYROOMS_BENCH=ON -DCMAKE_BUILD_TYPE=Release"
	@bash bench/run.sh build-bench

# The game in a web page (WebAssembly, WebGL 1), built into out/web/.
web:
	@bash scripts/install-deps.sh web
	@bash scripts/web-build.sh build-web

web-test: web build
	@bash scripts/web-test.sh build-web $(BUILD)

web-play: web
	@/usr/bin/python3 scripts/web-serve.py

sanitize:
	@$(MAKE) --no-print-directory test BUILD=build-sanitize CMAKE_FLAGS="-DTIDYROOMS_SANITIZE=ON"

clean:
	rm -rf build build-bench build-sanitize build-web out/web *.configure.log
