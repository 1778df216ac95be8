# Peer libraries of the benchmarks, linked to their benchmark only. A missing
# peer leaves its benchmark running alone.

# giflib (Debian: libgif-dev): the GIF decoder's peer in bench_gif.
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

# QScintilla (Debian: libqscintilla2-qt6-dev) colours the same page with its
# HTML lexer beside bench_editor. Without it the benchmark runs alone.
find_library(TAVRION_QSCINTILLA_LIBRARY NAMES qscintilla2_qt6)
find_path(TAVRION_QSCINTILLA_INCLUDE Qsci/qsciscintilla.h
  PATHS /usr/include/x86_64-linux-gnu/qt6 /usr/include/qt6 /usr/include)
if(TARGET bench_editor AND TAVRION_QSCINTILLA_LIBRARY AND TAVRION_QSCINTILLA_INCLUDE)
  target_link_libraries(bench_editor PRIVATE ${TAVRION_QSCINTILLA_LIBRARY})
  target_include_directories(bench_editor PRIVATE ${TAVRION_QSCINTILLA_INCLUDE})
  target_compile_definitions(bench_editor PRIVATE TAVRION_HAVE_QSCINTILLA=1)
  message(STATUS "bench_editor: QScintilla peer ${TAVRION_QSCINTILLA_LIBRARY}")
else()
  message(STATUS "bench_editor: QScintilla not found, the benchmark runs without its peer")
endif()

# gumbo (Debian: libgumbo-dev): the peer of the page reader in
# bench_htmltokenize, of the table reader in bench_table, and of the link
# dialogs' destination scan in bench_destinations (it parses the same page
# and collects the named anchors).
find_path(GUMBO_INCLUDE_DIR gumbo.h)
find_library(GUMBO_LIBRARY NAMES gumbo)
foreach(target bench_htmltokenize bench_table bench_destinations)
  if(TARGET ${target})
    if(GUMBO_INCLUDE_DIR AND GUMBO_LIBRARY)
      target_include_directories(${target} PRIVATE ${GUMBO_INCLUDE_DIR})
      target_link_libraries(${target} PRIVATE ${GUMBO_LIBRARY})
      target_compile_definitions(${target} PRIVATE TAVRION_HAVE_GUMBO=1)
      message(STATUS "${target} compares with gumbo (${GUMBO_LIBRARY})")
    else()
      message(STATUS "gumbo not found: ${target} runs without its peer")
    endif()
  endif()
endforeach()

# litehtml 0.6 (Debian: liblitehtml-dev): the renderer's peer in
# bench_htmllayout, which reads and lays out the same page.
if(TARGET bench_htmllayout)
  find_path(LITEHTML_INCLUDE_DIR litehtml/litehtml.h)
  find_library(LITEHTML_LIBRARY NAMES litehtml)
  find_library(LITEHTML_GUMBO_LIBRARY NAMES gumbo)
  if(LITEHTML_INCLUDE_DIR AND LITEHTML_LIBRARY AND LITEHTML_GUMBO_LIBRARY)
    target_include_directories(bench_htmllayout PRIVATE ${LITEHTML_INCLUDE_DIR})
    target_link_libraries(bench_htmllayout PRIVATE ${LITEHTML_LIBRARY} ${LITEHTML_GUMBO_LIBRARY})
    target_compile_definitions(bench_htmllayout PRIVATE TAVRION_HAVE_LITEHTML=1)
    message(STATUS "bench_htmllayout compares with litehtml (${LITEHTML_LIBRARY})")
  else()
    message(STATUS "litehtml not found: bench_htmllayout runs without its peer")
  endif()
endif()

# bench/startup.sh: startup_probe times a program from outside on an X display
# (Xlib, XTest; Debian: libx11-dev, libxtst-dev), startup_peer is the plain
# QScintilla editor it times beside the program.
find_library(TAVRION_X11_LIBRARY NAMES X11)
find_library(TAVRION_XEXT_LIBRARY NAMES Xext)
find_library(TAVRION_XTST_LIBRARY NAMES Xtst)
find_path(TAVRION_XTEST_INCLUDE X11/extensions/XTest.h)
if(TAVRION_X11_LIBRARY AND TAVRION_XEXT_LIBRARY AND TAVRION_XTST_LIBRARY AND TAVRION_XTEST_INCLUDE)
  add_executable(startup_probe ${CMAKE_CURRENT_SOURCE_DIR}/startup_probe.cpp)
  target_include_directories(startup_probe PRIVATE ${TAVRION_XTEST_INCLUDE})
  target_link_libraries(startup_probe PRIVATE tavrion_benchsupport ${TAVRION_XTST_LIBRARY} ${TAVRION_XEXT_LIBRARY}
    ${TAVRION_X11_LIBRARY})
  set_target_properties(startup_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench/bin)
  message(STATUS "startup_probe: built (Xlib, XTest)")
else()
  message(STATUS "startup_probe: Xlib or XTest not found (libx11-dev, libxtst-dev), bench/startup.sh cannot run")
endif()
if(TAVRION_QSCINTILLA_LIBRARY AND TAVRION_QSCINTILLA_INCLUDE)
  add_executable(startup_peer ${CMAKE_CURRENT_SOURCE_DIR}/startup_peer.cpp)
  target_include_directories(startup_peer PRIVATE ${TAVRION_QSCINTILLA_INCLUDE})
  target_link_libraries(startup_peer PRIVATE Qt6::Widgets ${TAVRION_QSCINTILLA_LIBRARY})
  set_target_properties(startup_peer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench/bin)
endif()
