# tav_engine_library(<name> ENTRIES <file> ENGINE <library>): an engine's shared library, the
# file of C entries over the engine's static library. It exports only what "exports.map" beside
# it lists (every other symbol is hidden) and leaves no symbol undefined.
function(tav_engine_library name)
  cmake_parse_arguments(E "" "ENTRIES;ENGINE" "" ${ARGN})
  set(map ${CMAKE_CURRENT_SOURCE_DIR}/exports.map)
  add_library(${name} SHARED ${E_ENTRIES})
  target_link_libraries(${name} PRIVATE ${E_ENGINE})
  target_link_options(${name} PRIVATE -Wl,--version-script=${map} -Wl,--no-undefined)
  set_target_properties(${name} PROPERTIES LINK_DEPENDS ${map})
endfunction()
