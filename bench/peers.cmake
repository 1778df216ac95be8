# Peer libraries of the benchmarks, linked to their benchmark only. A missing
# peer leaves its benchmark running alone.

# giflib: the GIF decoder's peer in bench_gif.
if(TARGET bench_gif)
  target_include_directories(bench_gif PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
  find_path(GIFLIB_INCLUDE_DIR gif_lib.h)
  find_library(GIFLIB_LIBRARY NAMES gif)
  if(GIFLIB_INCLUDE_DIR AND GIFLIB_LIBRARY)
    target_include_directories(bench_gif PRIVATE ${GIFLIB_INCLUDE_DIR})
    target_link_libraries(bench_gif PRIVATE ${GIFLIB_LIBRARY})
    target_compile_definitions(bench_gif PRIVATE TAVRION_HAVE_GIFLIB=1)
    message(STATUS "bench_gif compares with giflib (${GIFLIB_LIBRARY})")
  else()
    message(STATUS "giflib not found: bench_gif runs without its peer")
  endif()
endif()
