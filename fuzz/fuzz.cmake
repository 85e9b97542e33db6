# The fuzz targets, fuzz/fuzz_<input>.cpp. In the ordinary builds each is linked with
# a plain driver and run as a test over its seeds (fuzz/corpus/<input>) and the
# inputs that once broke something (fuzz/regressions/<input>): a target that no
# longer builds, or a kept input that fails again, fails the suite. With TAKRO_FUZZ
# (clang) they are linked with libFuzzer instead; `fuzz_targets` builds them all.
file(GLOB TAKRO_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/fuzz_*.cpp)
add_custom_target(fuzz_targets)
if(NOT TAKRO_FUZZ)
  # The plain driver, compiled once for every target.
  add_library(takro_fuzz_driver OBJECT ${CMAKE_SOURCE_DIR}/fuzz/driver.cpp)
endif()
foreach(src ${TAKRO_FUZZ_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  string(REGEX REPLACE "^fuzz_" "" input ${name})
  if(TAKRO_FUZZ)
    add_executable(${name} ${src})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${src} $<TARGET_OBJECTS:takro_fuzz_driver>)
    set(inputs ${CMAKE_SOURCE_DIR}/fuzz/corpus/${input})
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/fuzz/regressions/${input})
      list(APPEND inputs ${CMAKE_SOURCE_DIR}/fuzz/regressions/${input})
    endif()
    add_test(NAME FuzzInputs.${input} COMMAND ${name} ${inputs})
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/fuzz)
  target_link_libraries(${name} PRIVATE takro_core)
  add_dependencies(fuzz_targets ${name})
endforeach()
