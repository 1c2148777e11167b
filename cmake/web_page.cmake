# The browser build's page: gridfleet.html with gridfleet.js, gridfleet.wasm and
# gridfleet.data (assets/ and the font, unpacked into the browser's memory before main()).
set(GRIDFLEET_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    CACHE FILEPATH "The font packed with the assets (Debian's fonts-dejavu-core)")
if(NOT EXISTS "${GRIDFLEET_WEB_FONT}")
  message(FATAL_ERROR "No font file ${GRIDFLEET_WEB_FONT} to pack (apt-get install fonts-dejavu-core)")
endif()

set(web_dir "${CMAKE_CURRENT_SOURCE_DIR}/web")
set_target_properties(gridfleet PROPERTIES SUFFIX ".html")
target_link_options(gridfleet PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,ccall
  -sEXPORTED_FUNCTIONS=_main,_gridfleet_scene_name,_gridfleet_screen_point_of
  # Debian's emscripten fails in the HTML minifier above -O0.
  -sMINIFY_HTML=0
  # SDL's audio resumes the sound on the first touch or key through these; without them
  # opening the audio throws and the page hangs.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/library_functions.txt"
  -lidbfs.js
  "--shell-file=${web_dir}/shell.html"
  "--pre-js=${web_dir}/pre.js"
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${GRIDFLEET_WEB_FONT}@/fonts/DejaVuSans.ttf"
  "SHELL:--exclude-file *README*")

# Relink when the page or a packed file changes.
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/*)
set_property(TARGET gridfleet APPEND PROPERTY LINK_DEPENDS
  ${web_dir}/shell.html ${web_dir}/pre.js ${web_dir}/library_functions.txt ${web_assets})

# The desktop build is the one that holds warnings to errors; the web build's clang has its
# own set of warnings (and no -Wshadow=local), so here they are only reported.
if(TARGET gridfleet_warnings)
  get_target_property(web_warnings gridfleet_warnings INTERFACE_COMPILE_OPTIONS)
  list(REMOVE_ITEM web_warnings -Werror -Wshadow=local)
  set_property(TARGET gridfleet_warnings PROPERTY INTERFACE_COMPILE_OPTIONS ${web_warnings})
endif()
