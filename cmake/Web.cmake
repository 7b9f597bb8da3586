# The web build (Emscripten): the libraries come from the prefix that
# scripts/web builds from Debian's sources, as the same targets the native
# build finds with find_package and pkg-config, so the rest of the build is
# the same for both.
set(QUADRELLE_WEB_PREFIX "" CACHE PATH "Prefix of the web libraries (scripts/web builds it)")
if(NOT IS_DIRECTORY "${QUADRELLE_WEB_PREFIX}/lib")
  message(FATAL_ERROR "QUADRELLE_WEB_PREFIX must name the web libraries' prefix (scripts/web builds it)")
endif()
set(P "${QUADRELLE_WEB_PREFIX}")

# Exceptions are caught in the game: every object is built with them.
add_compile_options(-fexceptions)
# This Emscripten's C++ library keeps the coroutine types in std::experimental.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/engine/backend/web/compat")
add_compile_options(-Wno-deprecated-experimental-coroutine)
# A routine hands control to the next one as a tail call (its await_suspend
# returns a handle): WebAssembly's tail calls, in every current browser.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
add_link_options(-fexceptions)
# Size first: a phone downloads every byte. Link-time optimisation would take
# 0.05 MB more off the gzipped download and a minute more of a 2-core CI.
add_compile_options(-Oz)

function(quadrelle_web_library target kind)
  add_library(${target} ${kind} IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${P}/include")
  if(kind STREQUAL "STATIC")
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${ARGV2}")
  endif()
endfunction()

quadrelle_web_library(SQLite::SQLite3 STATIC "${P}/lib/libsqlite3.a")
quadrelle_web_library(pugixml::pugixml STATIC "${P}/lib/libpugixml.a")
quadrelle_web_library(PkgConfig::SODIUM STATIC "${P}/lib/libsodium.a")
quadrelle_web_library(nlohmann_json::nlohmann_json INTERFACE)
quadrelle_web_library(CLI11::CLI11 INTERFACE)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
if(QUADRELLE_WITH_SDL)
  quadrelle_web_library(PkgConfig::SDL2 INTERFACE)
  set_target_properties(PkgConfig::SDL2 PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${P}/include/SDL2;${P}/include"
    INTERFACE_LINK_LIBRARIES
      "${P}/lib/libSDL2_ttf.a;${P}/lib/libSDL2_mixer.a;${P}/lib/libSDL2_image.a;${P}/lib/libfreetype.a;${P}/lib/libSDL2.a")
endif()

# The game's page loads quadrelle.js, which fetches quadrelle.wasm and the
# packed files (quadrelle.data): the resources and the two fonts the text
# draws with, at the paths the desktop reads them from. The fonts are cut to
# the characters the game's texts use (font_subset.py), made anew when a
# text changes.
set(QUADRELLE_WEB_FONTS
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
# Debian's python3, which has Debian's fontTools (another may be first on PATH).
find_program(QUADRELLE_WEB_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(QUADRELLE_WEB_PYTHON python3)
set(QUADRELLE_WEB_FONT_DIR "${CMAKE_BINARY_DIR}/web-fonts")
set(web_font_outputs "")
foreach(f ${QUADRELLE_WEB_FONTS})
  get_filename_component(n "${f}" NAME)
  list(APPEND web_font_outputs "${QUADRELLE_WEB_FONT_DIR}/${n}")
endforeach()
file(GLOB_RECURSE web_texts CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/resources/*.json ${CMAKE_SOURCE_DIR}/resources/*.xml ${CMAKE_SOURCE_DIR}/resources/*.txt
  ${CMAKE_SOURCE_DIR}/game/*.cpp ${CMAKE_SOURCE_DIR}/game/*.h
  ${CMAKE_SOURCE_DIR}/engine/*.cpp ${CMAKE_SOURCE_DIR}/engine/*.h)
add_custom_command(OUTPUT ${web_font_outputs}
  COMMAND "${QUADRELLE_WEB_PYTHON}" "${CMAKE_SOURCE_DIR}/engine/backend/web/font_subset.py"
    --root "${CMAKE_SOURCE_DIR}" --out "${QUADRELLE_WEB_FONT_DIR}" ${QUADRELLE_WEB_FONTS}
  DEPENDS "${CMAKE_SOURCE_DIR}/engine/backend/web/font_subset.py" ${QUADRELLE_WEB_FONTS} ${web_texts}
  COMMENT "Cutting the web fonts to the game's characters"
  VERBATIM)
add_custom_target(quadrelle_web_fonts DEPENDS ${web_font_outputs})
# The resources go into the package as pack_resources.py copies them: each
# PNG deflated anew at the highest level (the same pixels, far fewer bytes).
set(QUADRELLE_WEB_RESOURCES "${CMAKE_BINARY_DIR}/web-resources")
file(GLOB_RECURSE web_resource_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
add_custom_command(OUTPUT "${QUADRELLE_WEB_RESOURCES}.stamp"
  COMMAND "${QUADRELLE_WEB_PYTHON}" "${CMAKE_SOURCE_DIR}/engine/backend/web/pack_resources.py"
    "${CMAKE_SOURCE_DIR}/resources" "${QUADRELLE_WEB_RESOURCES}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${QUADRELLE_WEB_RESOURCES}.stamp"
  DEPENDS "${CMAKE_SOURCE_DIR}/engine/backend/web/pack_resources.py" ${web_resource_files}
  COMMENT "Packing the web resources"
  VERBATIM)
add_custom_target(quadrelle_web_resources DEPENDS "${QUADRELLE_WEB_RESOURCES}.stamp")
# Resource folders to leave out of the web package (none today: the world
# music is made at run time, not shipped).
set(QUADRELLE_WEB_EXCLUDE "" CACHE STRING "Resource folders left out of the web package")

function(quadrelle_web_executable target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  # SHELL: keeps each option with its value (CMake folds repeated options).
  set(files "SHELL:--preload-file ${QUADRELLE_WEB_RESOURCES}@/resources")
  foreach(f ${QUADRELLE_WEB_FONTS})
    get_filename_component(n "${f}" NAME)
    list(APPEND files "SHELL:--preload-file ${QUADRELLE_WEB_FONT_DIR}/${n}@${f}")
  endforeach()
  add_dependencies(${target} quadrelle_web_fonts quadrelle_web_resources)
  foreach(x ${QUADRELLE_WEB_EXCLUDE})
    if(EXISTS "${x}")
      string(REPLACE "${CMAKE_SOURCE_DIR}/resources" "${QUADRELLE_WEB_RESOURCES}" x "${x}")
      list(APPEND files "SHELL:--exclude-file ${x}")
    endif()
  endforeach()
  target_link_options(${target} PRIVATE
    -Oz
    "SHELL:-s MALLOC=emmalloc"
    "SHELL:-s ALLOW_MEMORY_GROWTH=1"
    "SHELL:-s INITIAL_MEMORY=67108864"
    "SHELL:-s FORCE_FILESYSTEM=1"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency','ccall']"
    "SHELL:-s EXPORTED_FUNCTIONS=['_main','_quadrelle_web_back','_quadrelle_web_level_won']"
    "SHELL:-s EXIT_RUNTIME=0"
    # Called from SDL's own JavaScript, which the linker does not see.
    "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/engine/backend/web/LibraryFuncs.json"
    "SHELL:-s ENVIRONMENT=web"
    -lidbfs.js
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/engine/backend/web/WebPre.js"
    ${files})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    "${CMAKE_SOURCE_DIR}/engine/backend/web/WebPre.js" ${web_font_outputs} "${QUADRELLE_WEB_RESOURCES}.stamp")
endfunction()
