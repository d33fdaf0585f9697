# Copies the shipped data files beside the executable. A file that is already there is left
# alone: it may be a teacher's own timetable, roster or settings.
# Usage: cmake -DSRC=<data folder> -DDST=<executable folder> -P copy_data.cmake
file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*")
foreach(f IN LISTS files)
  if(f MATCHES "README")
    continue()
  endif()
  if(NOT EXISTS "${DST}/${f}")
    get_filename_component(dir "${DST}/${f}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(COPY "${SRC}/${f}" DESTINATION "${dir}")
  endif()
endforeach()
