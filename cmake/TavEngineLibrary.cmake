# tav_engine_library(<name> ENTRIES <file> ENGINE <library> [CLASSES <static library>...]): an
# engine's shared library, the file of C entries over the engine's static library. It exports
# only what "exports.map" beside it lists (every other symbol is hidden) and leaves no symbol
# undefined. The static libraries named under CLASSES hold exported classes: they go in whole,
# and every inline member of those classes is emitted and exported too (the engines' folders
# keep inline members at their class's visibility), so that every member of those classes is
# in the library whether the engine calls it or not.
# References inside the library bind to its own definitions.
function(tav_engine_library name)
  cmake_parse_arguments(E "" "ENTRIES;ENGINE" "CLASSES" ${ARGN})
  set(map ${CMAKE_CURRENT_SOURCE_DIR}/exports.map)
  add_library(${name} SHARED ${E_ENTRIES})
  target_link_libraries(${name} PRIVATE ${E_ENGINE})
  foreach(lib ${E_CLASSES})
    target_link_options(${name} PRIVATE
      "SHELL:-Wl,--whole-archive $<TARGET_FILE:${lib}> -Wl,--no-whole-archive")
    add_dependencies(${name} ${lib})
    target_compile_options(${lib} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fkeep-inline-functions>)
  endforeach()
  target_link_options(${name} PRIVATE -Wl,--version-script=${map} -Wl,--no-undefined
    -Wl,-Bsymbolic-functions)
  set_target_properties(${name} PROPERTIES LINK_DEPENDS ${map})
endfunction()
