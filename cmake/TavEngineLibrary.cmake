# tav_engine_library(<name> ENTRIES <file> ENGINE <library> [CLASSES <static library>...]
#                    [INLINES <file>]): an engine's shared library, the file of C entries over the
# engine's static library. It exports only what "exports.map" beside it lists (every other symbol
# is hidden) and leaves no symbol undefined. The static libraries named under CLASSES hold
# exported classes: they go in whole. The file under INLINES includes the headers of the exported
# classes and is compiled with -fkeep-inline-functions, so that every inline member of those
# classes is emitted there once and exported (the engines' folders keep inline members at their
# class's visibility): every member of those classes is in the library whether the engine calls
# it or not. Only that one file pays for emitting them; the engine's own files emit the inline
# functions they call, as usual.
# References inside the library bind to its own definitions.
function(tav_engine_library name)
  cmake_parse_arguments(E "" "ENTRIES;ENGINE;INLINES" "CLASSES" ${ARGN})
  set(map ${CMAKE_CURRENT_SOURCE_DIR}/exports.map)
  add_library(${name} SHARED ${E_ENTRIES} ${E_INLINES})
  target_link_libraries(${name} PRIVATE ${E_ENGINE})
  foreach(lib ${E_CLASSES})
    target_link_options(${name} PRIVATE
      "SHELL:-Wl,--whole-archive $<TARGET_FILE:${lib}> -Wl,--no-whole-archive")
    add_dependencies(${name} ${lib})
  endforeach()
  if(E_INLINES)
    set_source_files_properties(${E_INLINES} TARGET_DIRECTORY ${name} PROPERTIES
      COMPILE_OPTIONS "$<$<CXX_COMPILER_ID:GNU>:-fkeep-inline-functions>"
      SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  target_link_options(${name} PRIVATE -Wl,--version-script=${map} -Wl,--no-undefined
    -Wl,-Bsymbolic-functions)
  set_target_properties(${name} PROPERTIES LINK_DEPENDS ${map})
endfunction()
