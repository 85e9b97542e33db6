# Run at every build (cmake -P): writes OUT, the version and where this copy was
# built from, and touches it only when that changed, so that nothing is rebuilt for
# nothing. SOURCE_DIR is the checkout; VERSION the project's version; BUILT_FROM,
# when not empty, is used as it is (a build from a source archive says so there).
if(BUILT_FROM STREQUAL "")
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} describe --always --dirty --tags
                    OUTPUT_VARIABLE described RESULT_VARIABLE failed ERROR_QUIET
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT failed AND NOT described STREQUAL "")
      set(BUILT_FROM "git ${described}")
    endif()
  endif()
endif()
if(BUILT_FROM STREQUAL "")
  set(BUILT_FROM "sources without git history")
endif()
string(REPLACE "\\" "\\\\" BUILT_FROM "${BUILT_FROM}")
string(REPLACE "\"" "\\\"" BUILT_FROM "${BUILT_FROM}")
set(text "// Made at build time by tools/version.cmake.
#include \"program/version.h\"

namespace takro {
const char* const TAKRO_VERSION = \"${VERSION}\";
const char* const TAKRO_BUILT_FROM = \"${BUILT_FROM}\";
}  // namespace takro
")
set(old "")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
