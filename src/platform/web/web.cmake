# The page: the game compiled to WebAssembly with Emscripten, drawn on a canvas
# by our own backend, with its data files packed beside it; and the engine bench
# built the same way, to run under node. No terminal, SDL2 or test framework here.
set(TAKRO_WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)

file(GLOB_RECURSE TAKRO_CORE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(FILTER TAKRO_CORE_SOURCES EXCLUDE REGEX "/src/main(_web)?\\.cpp$")
list(FILTER TAKRO_CORE_SOURCES EXCLUDE REGEX "/src/platform/(term|audio|window|web|desktop)/")
# The screen's font, made at build time as for the other front ends.
set(TAKRO_FONT_BASE /usr/share/consolefonts/cp865-8x8.psf.gz)
set(TAKRO_FONT_FIX /usr/share/consolefonts/Uni2-VGA8.psf.gz)
set(TAKRO_PYTHON python3)
include(${CMAKE_SOURCE_DIR}/tools/generated_sources.cmake)

add_library(takro_core STATIC ${TAKRO_CORE_SOURCES} ${TAKRO_FONT_SOURCE} ${TAKRO_ORDER_SOURCE})
target_include_directories(takro_core PUBLIC ${CMAKE_SOURCE_DIR}/src)

# The program's waits and the search's keyboard polls give the browser its turn
# (Asyncify unwinds and rewinds the stack there); the whole program is built so.
# The engine's price for it lies in its recursive searches and end solvers, which
# take the clock step at their node entries and so are on the stack at every
# yield: they are instrumented whatever list is given (ASYNCIFY_IGNORE_INDIRECT
# with an add-list of the yield path only makes the program smaller), and the
# evaluators and move generators carry no checks either way. The solver's
# routines for the last few empty squares, where a solve spends most of its
# time, only count their nodes and never reach a wait: they are left out. The
# yields themselves (one each 8 ms) cost nothing measurable; nor do -msimd128,
# -mbulk-memory or -fno-rtti help the engine.
set(TAKRO_WEB_COMMON_LINK
  -sASYNCIFY=1
  -sASYNCIFY_REMOVE=['*DUEVUOTE*','*TREVUOTE*','*QUATTROVUOTE*','*POCHEVUOTE*']
  -sASYNCIFY_IMPORTS=['takro_yield','takro_sleep','takro_wait_input','takro_mount_files','takro_sync_files']
  -sASYNCIFY_STACK_SIZE=262144
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sTOTAL_STACK=1048576)
# No exception handling: in a page built with Asyncify it costs the engine dearly,
# and the program's end comes through the runtime's exit instead.

file(GLOB TAKRO_WEB_SOURCES CONFIGURE_DEPENDS ${TAKRO_WEB_DIR}/*.cpp)
add_executable(takro ${CMAKE_SOURCE_DIR}/src/main_web.cpp ${TAKRO_WEB_SOURCES})
# The page's own files in a folder of their own, which any static host serves as it is.
set(TAKRO_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set_target_properties(takro PROPERTIES OUTPUT_NAME "takro" SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${TAKRO_PAGE_DIR})
target_link_libraries(takro PRIVATE takro_core)
target_link_options(takro PRIVATE
  ${TAKRO_WEB_COMMON_LINK}
  -lidbfs.js
  "SHELL:--js-library ${TAKRO_WEB_DIR}/takro_page.js"
  "SHELL:--js-library ${TAKRO_WEB_DIR}/takro_controls.js"
  "SHELL:--js-library ${TAKRO_WEB_DIR}/takro_yield.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data/TAKRO.APE@/page/TAKRO.APE"
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=['FS','ENV','UTF8ToString']
  -sEXIT_RUNTIME=1)
set_property(TARGET takro APPEND PROPERTY LINK_DEPENDS
  ${TAKRO_WEB_DIR}/takro_page.js ${TAKRO_WEB_DIR}/takro_controls.js ${TAKRO_WEB_DIR}/takro_yield.js ${CMAKE_SOURCE_DIR}/data/TAKRO.APE)
# A library comes with the page when the data folder has one; without it the
# game starts with an empty library, as it does on a disk.
if(EXISTS ${CMAKE_SOURCE_DIR}/data/TAKRO.LIB)
  target_link_options(takro PRIVATE "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data/TAKRO.LIB@/page/TAKRO.LIB")
  set_property(TARGET takro APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/data/TAKRO.LIB)
endif()

# The page around the program: the icon at the sizes the page and its manifest
# name, painted by the program's painter (the native takro-icon: the Makefile
# builds it first), the manifest, and the page and its service worker with the
# build's version written in.
if(NOT TAKRO_ICON_TOOL OR NOT EXISTS ${TAKRO_ICON_TOOL})
  message(FATAL_ERROR "TAKRO_ICON_TOOL must name the native takro-icon (make web builds it)")
endif()
set(TAKRO_PAGE_ICON_SIZES 32 96 144 180 192 512)
set(icon_args)
set(icon_files)
set(icon_names)
foreach(size ${TAKRO_PAGE_ICON_SIZES})
  list(APPEND icon_args ${size} ${TAKRO_PAGE_DIR}/icon-${size}.png)
  list(APPEND icon_files ${TAKRO_PAGE_DIR}/icon-${size}.png)
  list(APPEND icon_names icon-${size}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TAKRO_PAGE_DIR}
  COMMAND ${TAKRO_ICON_TOOL} ${icon_args}
  DEPENDS ${TAKRO_ICON_TOOL}
  COMMENT "Painting the page's icons"
  VERBATIM)
add_custom_command(OUTPUT ${TAKRO_PAGE_DIR}/takro.webmanifest
  COMMAND ${CMAKE_COMMAND} -E copy ${TAKRO_WEB_DIR}/takro.webmanifest ${TAKRO_PAGE_DIR}/takro.webmanifest
  DEPENDS ${TAKRO_WEB_DIR}/takro.webmanifest
  VERBATIM)
set(TAKRO_PAGE_PROGRAM takro.js takro.wasm takro.data)
set(TAKRO_PAGE_OTHERS takro.webmanifest ${icon_names})
string(REPLACE ";" "," page_program "${TAKRO_PAGE_PROGRAM}")
string(REPLACE ";" "," page_others "${TAKRO_PAGE_OTHERS}")
add_custom_command(OUTPUT ${TAKRO_PAGE_DIR}/index.html ${TAKRO_PAGE_DIR}/service-worker.js
  COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${TAKRO_PAGE_DIR} -DWEB_DIR=${TAKRO_WEB_DIR}
          -DPROGRAM=${page_program} -DOTHERS=${page_others} -P ${TAKRO_WEB_DIR}/page_version.cmake
  DEPENDS takro ${icon_files} ${TAKRO_PAGE_DIR}/takro.webmanifest ${TAKRO_WEB_DIR}/index.html
          ${TAKRO_WEB_DIR}/service-worker.js ${TAKRO_WEB_DIR}/page_version.cmake
  COMMENT "Writing the page's version into the page and its service worker"
  VERBATIM)
add_custom_target(takro_page ALL DEPENDS ${TAKRO_PAGE_DIR}/index.html ${TAKRO_PAGE_DIR}/service-worker.js)

# The engine bench, under node: the same engine, built the same way as the page.
file(GLOB TAKRO_ORACLE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/oracle/*.cpp)
add_library(takro_oracle STATIC ${TAKRO_ORACLE_SOURCES})
target_include_directories(takro_oracle PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(takro_oracle PUBLIC takro_core)
add_executable(takro_bench ${CMAKE_SOURCE_DIR}/bench/bench.cpp ${TAKRO_WEB_DIR}/yield.cpp)
set_target_properties(takro_bench PROPERTIES SUFFIX ".js")
target_include_directories(takro_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(takro_bench PRIVATE takro_oracle takro_core)
target_link_options(takro_bench PRIVATE ${TAKRO_WEB_COMMON_LINK} -sENVIRONMENT=node -sEXIT_RUNTIME=1
  "SHELL:--js-library ${TAKRO_WEB_DIR}/takro_yield.js")
