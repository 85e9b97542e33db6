# The two set-up commands: `make run` and `make test`.
BUILD      := build/release
TESTBUILD  := build/asan
JOBS       ?= $(shell nproc)

.PHONY: all deps build run test bench book fuzz soak clean

all: build

deps:
	@tools/ensure-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	cd data && ../$(BUILD)/takro $(ARGS)

# Every test, in the optimised build and under AddressSanitizer + UBSan.
test: build
	@cmake -S . -B $(TESTBUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAKRO_SANITIZE=ON >/dev/null
	@cmake --build $(TESTBUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(TESTBUILD) --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/takro_bench $(ARGS)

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

clean:
	rm -rf build
