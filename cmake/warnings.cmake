# Warnings for our own code; third-party headers come in as system includes.
# JT_WARNINGS_AS_ERRORS makes every warning stop the build. It is off by default, so that a
# newer compiler on a teacher's machine, which may warn where ours does not, still builds the
# program; the test command turns it on.
function(jt_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /utf-8)
    if(JT_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE /WX)
    endif()
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(JT_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # GCC 12 reports false -Wrestrict overlaps inside std::string concatenation at -O2/-O3
      # (GCC bug 105329); the code it points at is the standard library's.
      target_compile_options(${target} PRIVATE -Wno-restrict)
      if(CMAKE_UNITY_BUILD)
        # In a batch every source but the batch file itself counts as a header, so a test
        # fixture in a file's anonymous namespace would be reported as if a header held it.
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
      endif()
    endif()
  endif()
endfunction()
