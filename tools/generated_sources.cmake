# The sources made from data files at build time, for every build of the program:
# the screen's font from the console fonts TAKRO_FONT_BASE and TAKRO_FONT_FIX, and
# the exact solver's ordering weights from data/order-weights.txt (remade by
# `make order-weights`). TAKRO_PYTHON names the Python interpreter to run.
set(TAKRO_FONT_SOURCE ${CMAKE_BINARY_DIR}/generated/font8x8.cpp)
add_custom_command(
  OUTPUT ${TAKRO_FONT_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${TAKRO_PYTHON} ${CMAKE_SOURCE_DIR}/tools/gen_font8x8.py ${TAKRO_FONT_BASE} ${TAKRO_FONT_FIX} ${TAKRO_FONT_SOURCE}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/gen_font8x8.py ${TAKRO_FONT_BASE} ${TAKRO_FONT_FIX}
  COMMENT "Making the screen font from the console fonts"
  VERBATIM)

set(TAKRO_ORDER_WEIGHTS ${CMAKE_SOURCE_DIR}/data/order-weights.txt)
set(TAKRO_ORDER_SOURCE ${CMAKE_BINARY_DIR}/generated/order_weights.cpp)
add_custom_command(
  OUTPUT ${TAKRO_ORDER_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${TAKRO_PYTHON} ${CMAKE_SOURCE_DIR}/tools/gen_order_weights.py ${TAKRO_ORDER_WEIGHTS} ${TAKRO_ORDER_SOURCE}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/gen_order_weights.py ${TAKRO_ORDER_WEIGHTS}
  COMMENT "Making the solver's ordering weights from data/order-weights.txt"
  VERBATIM)
