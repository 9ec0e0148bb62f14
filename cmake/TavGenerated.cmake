# tav_generated_code(<target>): a library of generated tables (thousands of small rule functions).
# The sanitizer builds check the code around these tables, not the tables themselves as hard as
# the rest: the undefined-behaviour checks, which cost the most compile time on such files, are
# left out under AddressSanitizer, and ThreadSanitizer builds them unoptimised. The address and
# race checks of everything they call stay. The fuzz build does not check them at all.
function(tav_generated_code target)
  if(TAV_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
  endif()
  if(TAV_TSAN)
    target_compile_options(${target} PRIVATE -O0)
  endif()
  if(TAV_FUZZ)
    # The fuzz targets read dictionaries and never run a rule: the tables are only linked.
    target_compile_options(${target} PRIVATE -O0 -fno-sanitize=all)
  endif()
endfunction()

# tav_rule_tables(<target> DIALECT <sense|selection> SHARDS <n> [PREFIX <name>] SOURCES <files...>)
# A static library of the rule tables that tools/rulegen generates at build time from rule
# sources: "<prefix><dialect>_rule_table.cpp" and the rule functions spread over <n> files
# "<prefix><dialect>_rules_<i>.cpp", so that two cores compile them side by side.
function(tav_rule_tables target)
  cmake_parse_arguments(R "" "DIALECT;SHARDS;PREFIX" "SOURCES" ${ARGN})
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(outputs ${out_dir}/${R_PREFIX}${R_DIALECT}_rule_table.cpp)
  math(EXPR last "${R_SHARDS} - 1")
  foreach(i RANGE ${last})
    list(APPEND outputs ${out_dir}/${R_PREFIX}${R_DIALECT}_rules_${i}.cpp)
  endforeach()
  set(prefix_args)
  if(R_PREFIX)
    set(prefix_args --prefix ${R_PREFIX})
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND rulegen --dialect ${R_DIALECT} --out ${out_dir} --shards ${R_SHARDS} ${prefix_args}
      ${R_SOURCES}
    DEPENDS rulegen ${R_SOURCES}
    COMMENT "Generating the ${R_DIALECT}-rule tables of ${target}"
    VERBATIM)
  add_library(${target} STATIC ${outputs})
  # Each file is already a large compile of its own: batching them would leave a core idle.
  set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
  tav_generated_code(${target})
endfunction()
