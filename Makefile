# The two set-up commands: `make run` and `make test`.
BUILD      := build/release
TESTBUILD  := build/asan
JOBS       ?= $(shell nproc)

WEBBUILD   := build/web
# The page's own files, apart from the build tree: what a static host serves.
WEBPAGE    := $(WEBBUILD)/page
PORT       ?= 8000
# Debian's Emscripten runs its JavaScript tools with node and needs Debian's node
# modules, which a node installed from elsewhere does not look for by itself.
EMENV      := NODE_PATH=/usr/share/nodejs
# Node's own fetch cannot load a local .wasm for this Emscripten's output.
NODE       := node --no-experimental-fetch

.PHONY: all deps configure build run test install uninstall deb bench book order-weights fuzz soak clean web serve web-test

all: build

deps:
	@tools/ensure-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

# Everything: the programs, the tools, the bench and the tests.
build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the game itself: the tests are built by make test.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target takro
	cd data && ../$(BUILD)/takro $(ARGS)

# Every test, in the optimised build and under AddressSanitizer + UBSan.
test: build web deb
	@tools/ensure-deps.sh --test
	@cmake -S . -B $(TESTBUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAKRO_SANITIZE=ON >/dev/null
	@cmake --build $(TESTBUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(TESTBUILD) --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory web-test

# The page in headless Chromium and the wasm bench under node (needs `make web` and `make build`).
web-test:
	@[ -d tests/web/node_modules ] || npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
	$(NODE) --test tests/web/page.test.mjs tests/web/phone.test.mjs tests/web/bench.test.mjs

# The page, in build/web/page: WebAssembly built with Emscripten.
# Its icons are painted by the native takro-icon, built first.
web: configure
	@tools/ensure-deps.sh --web
	@cmake --build $(BUILD) -j $(JOBS) --target takro-icon
	@mkdir -p $(WEBBUILD) && $(EMENV) emcmake cmake -S . -B $(WEBBUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DTAKRO_ICON_TOOL=$(CURDIR)/$(BUILD)/takro-icon \
	  >$(WEBBUILD)/configure.log 2>&1 || { cat $(WEBBUILD)/configure.log; exit 1; }
	@$(EMENV) cmake --build $(WEBBUILD) -j $(JOBS)

# Serves the page on this machine only; any static file host serves it as well.
serve: web
	@echo "TAKRO: open http://127.0.0.1:$(PORT)/ in a browser (Ctrl+C stops the server)"
	@python3 -m http.server $(PORT) --bind 127.0.0.1 --directory $(WEBPAGE)

bench: build web
	$(BUILD)/takro_bench $(ARGS)
	$(BUILD)/takro-engine-bench
	@tools/web-bench.sh $(BUILD)/takro_bench "$(NODE) $(WEBBUILD)/takro_bench.js"

# Fuzzes every loader and decoder for FUZZ_SECONDS each (default 60); never part of make test.
FUZZ_SECONDS ?= 60
fuzz:
	@tools/ensure-deps.sh --fuzz
	fuzz/run.sh $(FUZZ_SECONDS)

# 255 computer-against-computer matches through the real game loop.
soak: deps
	@cmake -S . -B $(TESTBUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAKRO_SANITIZE=ON >/dev/null
	@cmake --build $(TESTBUILD) -j $(JOBS) --target takro-soak
	$(TESTBUILD)/takro-soak 255 1 data

# Regenerates the opening book from the list of named openings.
book: build
	$(BUILD)/takro-mkbook data/openings.txt data/TAKRO.APE

# Remakes the exact solver's ordering weights: ORDER_GAMES games for each of eight seeds,
# every position with 10 to 20 empty squares solved (about 20 minutes, one core a seed),
# then the fit. The same seeds and games always give the same file.
ORDER_GAMES ?= 2300
ORDER_SEEDS := 101 102 103 104 105 106 107 108
order-weights: build
	@mkdir -p $(BUILD)/order
	@pids=; for s in $(ORDER_SEEDS); do \
	  $(BUILD)/takro-fit label $$s $(ORDER_GAMES) > $(BUILD)/order/solved-$$s.txt & pids="$$pids $$!"; \
	done; for p in $$pids; do wait $$p || exit 1; done
	$(BUILD)/takro-fit fit data/order-weights.txt --threads 8 $(foreach s,$(ORDER_SEEDS),$(BUILD)/order/solved-$(s).txt)

# Installs the programs, the book, the manual pages, the menu entry, the icon and the
# AppStream file under PREFIX (DESTDIR: a staging root); make uninstall removes them.
PREFIX     ?= /usr/local
install: configure
	@cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target takro takro-solve takro-engine takro_icons
	cmake --install $(BUILD)

uninstall:
	cmake -DMANIFEST=$(BUILD)/install_manifest.txt -P packaging/uninstall.cmake

# The Debian package build/takro_VERSION_ARCH.deb, checked by lintian.
DEBBUILD   := build/deb
deb:
	@tools/ensure-deps.sh --deb
	@JOBS=$(JOBS) packaging/make-deb.sh $(DEBBUILD) build
	lintian --fail-on error,warning,info --info build/takro_*.deb

clean:
	rm -rf build
