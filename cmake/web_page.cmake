# The browser build's page: gridfleet.html with gridfleet.js, gridfleet.wasm and
# gridfleet.data (assets/ and the font, unpacked into the browser's memory before main()),
# then the web app made of them in site/ (target gridfleet_site, web/make_site.mjs): files
# named by their content, the manifest, the icons and the service worker that keeps them.
set(GRIDFLEET_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    CACHE FILEPATH "The font packed with the assets (Debian's fonts-dejavu-core)")
if(NOT EXISTS "${GRIDFLEET_WEB_FONT}")
  message(FATAL_ERROR "No font file ${GRIDFLEET_WEB_FONT} to pack (apt-get install fonts-dejavu-core)")
endif()
# scripts/web installs these from Debian: fonttools, vorbis-tools, nodejs.
find_program(GRIDFLEET_PYFTSUBSET pyftsubset REQUIRED)
find_program(GRIDFLEET_OGGENC oggenc REQUIRED)
find_program(GRIDFLEET_NODE node REQUIRED)

set(web_dir "${CMAKE_CURRENT_SOURCE_DIR}/web")
set(web_files "${CMAKE_CURRENT_BINARY_DIR}/web-files")

# The font cut down to the characters the game can show: its texts are ASCII; Latin-1, the
# common dashes, quotes and the ellipsis stay for what a save path or a later text may hold.
# No hinting (the auto-hinter does it) and no layout tables (text is laid out without them).
set(GRIDFLEET_WEB_GLYPHS "U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201D,U+2022,U+2026,U+2212,U+FFFD")
set(web_font "${web_files}/fonts/DejaVuSans.ttf")
add_custom_command(OUTPUT "${web_font}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${web_files}/fonts"
  COMMAND "${GRIDFLEET_PYFTSUBSET}" "${GRIDFLEET_WEB_FONT}" "--unicodes=${GRIDFLEET_WEB_GLYPHS}"
          --no-hinting --drop-tables+=GSUB,GPOS,GDEF,FFTM "--output-file=${web_font}"
  DEPENDS "${GRIDFLEET_WEB_FONT}"
  COMMENT "The web build's font: the characters the game shows")

# The sounds as Ogg Vorbis (a quarter of the WAV files' size, gzipped); the game takes a
# sound's .ogg where there is no .wav.
file(GLOB web_sounds CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/assets/sounds/*.wav")
set(web_oggs)
foreach(wav ${web_sounds})
  get_filename_component(name "${wav}" NAME_WE)
  set(ogg "${web_files}/sounds/${name}.ogg")
  add_custom_command(OUTPUT "${ogg}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${web_files}/sounds"
    COMMAND "${GRIDFLEET_OGGENC}" -Q -q 2 -o "${ogg}" "${wav}"
    DEPENDS "${wav}")
  list(APPEND web_oggs "${ogg}")
endforeach()
# The music (Ogg Vorbis already, gridfleet-soundgen) is not packed: the page fetches it once
# the first screen is up (web/shell.html), so that it costs the first visit nothing. It is
# copied beside the page for web/make_site.mjs.
file(GLOB web_music CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/assets/sounds/*.ogg")
set(web_music_copies)
foreach(piece ${web_music})
  get_filename_component(name "${piece}" NAME)
  set(copy "${CMAKE_CURRENT_BINARY_DIR}/music/${name}")
  add_custom_command(OUTPUT "${copy}"
    COMMAND ${CMAKE_COMMAND} -E copy "${piece}" "${copy}"
    DEPENDS "${piece}")
  list(APPEND web_music_copies "${copy}")
endforeach()
add_custom_target(gridfleet_web_files DEPENDS "${web_font}" ${web_oggs} ${web_music_copies})
add_dependencies(gridfleet gridfleet_web_files)

# Every folder of assets/ is packed as it is, but the sounds and the picture atlas (made for
# the desktop window's sizes: a phone draws at its own, so the page rasterises instead).
file(GLOB asset_dirs LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/assets/*")
set(packed_assets)
foreach(dir ${asset_dirs})
  get_filename_component(name "${dir}" NAME)
  if(IS_DIRECTORY "${dir}" AND NOT name STREQUAL "sounds" AND NOT name STREQUAL "atlas")
    list(APPEND packed_assets "SHELL:--preload-file ${dir}@/assets/${name}")
  endif()
endforeach()

set_target_properties(gridfleet PROPERTIES SUFFIX ".html")
target_link_options(gridfleet PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,ccall
  -sEXPORTED_FUNCTIONS=_main,_gridfleet_scene_name,_gridfleet_screen_point_of,_gridfleet_music_arrived
  # Debian's emscripten fails in the HTML minifier above -O0.
  -sMINIFY_HTML=0
  # SDL's audio resumes the sound on the first touch or key through these; without them
  # opening the audio throws and the page hangs.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/library_functions.txt"
  -lidbfs.js
  "--shell-file=${web_dir}/shell.html"
  "--pre-js=${web_dir}/pre.js"
  ${packed_assets}
  "SHELL:--preload-file ${web_files}/sounds@/assets/sounds"
  "SHELL:--preload-file ${web_font}@/fonts/DejaVuSans.ttf"
  "SHELL:--exclude-file *README*")

# Relink when the page or a packed file changes.
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/*)
set_property(TARGET gridfleet APPEND PROPERTY LINK_DEPENDS
  ${web_dir}/shell.html ${web_dir}/pre.js ${web_dir}/library_functions.txt ${web_assets}
  "${web_font}" ${web_oggs})

# The web app in site/: what a browser keeps and a server serves.
set(site "${CMAKE_CURRENT_BINARY_DIR}/site")
file(GLOB web_icons CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/packaging/icons/*/gridfleet.png")
add_custom_command(OUTPUT "${site}/.built"
  COMMAND "${GRIDFLEET_NODE}" "${web_dir}/make_site.mjs" "${CMAKE_CURRENT_BINARY_DIR}" "${site}"
          "${CMAKE_CURRENT_SOURCE_DIR}"
  DEPENDS gridfleet "${web_dir}/make_site.mjs" "${web_dir}/service_worker.js" ${web_icons}
          ${web_music_copies}
          "${CMAKE_CURRENT_SOURCE_DIR}/assets/images/Starfield.svg"
  COMMENT "The web app: content-named files, manifest, icons, service worker")
add_custom_target(gridfleet_site ALL DEPENDS "${site}/.built")

# The desktop build is the one that holds warnings to errors; the web build's clang has its
# own set of warnings (and no -Wshadow=local), so here they are only reported.
if(TARGET gridfleet_warnings)
  get_target_property(web_warnings gridfleet_warnings INTERFACE_COMPILE_OPTIONS)
  list(REMOVE_ITEM web_warnings -Werror -Wshadow=local)
  set_property(TARGET gridfleet_warnings PROPERTY INTERFACE_COMPILE_OPTIONS ${web_warnings})
endif()
