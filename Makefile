# The two doors: `make play` and `make test`. Both install what is missing first.
BUILD ?= build
# TIDYROOMS_JOBS, where it is set, caps the parallel jobs on a shared machine.
JOBS ?= $(or $(TIDYROOMS_JOBS),$(shell nproc))
CMAKE_FLAGS ?=

.PHONY: all deps art-deps configure build test play bench sanitize clean art web web-test web-play

all: build

# What each door needs, each adding to the one before: play, test, bench
# (scripts/install-deps.sh says which packages; scripts/install-art-deps.sh
# those of the art tools, which the tests of the rendered art need too).
NEED ?= test

deps:
	@bash scripts/install-deps.sh $(NEED)

# What `make art` and the tests of the rendered art need; `make play` does not.
art-deps:
	@bash scripts/install-art-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) > $(BUILD).configure.log || (cat $(BUILD).configure.log; exit 1)

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

test: build art-deps
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# The window keeps the game's 4:3 shape (on a full screen of another shape,
# the screen's background around it); PLAY_SHAPE=fill stretches it instead.
PLAY_SHAPE ?= keep

play: NEED = play
play: configure
	@cmake --build $(BUILD) -j$(JOBS) --target tidyrooms
	@$(BUILD)/hosts/desktop/tidyrooms --shape $(PLAY_SHAPE) $(PLAY_ARGS)

# The game's own pictures, sounds and font, made from their sources into assets/.
art: configure art-deps
	@bash art/tools/make_art.sh $(BUILD)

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
	rm -rf build build-bench build-sanitize build-web out/art out/web *.configure.log
