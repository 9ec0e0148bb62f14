# tav_generated_code(<target>): a library of generated tables (thousands of small rule functions).
# The sanitizer builds check the code around these tables, not the tables themselves as hard as
# the rest: the undefined-behaviour checks, which cost the most compile time on such files, are
# left out under AddressSanitizer, and ThreadSanitizer builds them unoptimised. The address and
# race checks of everything they call stay.
function(tav_generated_code target)
  if(TAV_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
  endif()
  if(TAV_TSAN)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()
