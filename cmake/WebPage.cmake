# The browser build's page: kestrel.html with its script, program and packed content. The content
# (the assets as scripts/web/pack-assets.py mirrors them, with the generated audio, the two faces
# the game draws with and their CJK fallback) is packed into kestrel.data, which the page
# downloads once and the browser caches. The mirror's manifest changes exactly when its content does: then the page is
# packed again.
set(KESTREL_WEB_ASSETS "" CACHE PATH "The assets folder as packed for the page (pack-assets.py makes it)")
if(NOT EXISTS "${KESTREL_WEB_ASSETS}/manifest.txt")
  message(FATAL_ERROR "KESTREL_WEB_ASSETS must name the packed assets (scripts/web/build-game.sh makes them)")
endif()
set(KESTREL_WEB_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Folder of the fonts packed into the page")
set(KESTREL_WEB_CJK_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH "The CJK face packed into the page")
set_target_properties(kestrel PROPERTIES SUFFIX ".html")
target_link_options(kestrel PRIVATE
  "SHELL:-s USE_PTHREADS=1"
  # Workers are made before main runs: a page cannot make one while the main thread waits.
  "SHELL:-s PTHREAD_POOL_SIZE=8"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s INITIAL_MEMORY=268435456"
  "SHELL:-s MAXIMUM_MEMORY=2147483648"
  "SHELL:-s TOTAL_STACK=1048576"
  "SHELL:-s FETCH=1"
  "SHELL:-s MAX_WEBGL_VERSION=2"
  "SHELL:-s EXIT_RUNTIME=0"
  "SHELL:-s MINIFY_HTML=0"
  # Runtime helpers SDL's browser audio calls, which the compiler keeps only for its own SDL.
  # (named in a file: their names start with '$', which a shell would expand)
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/runtime-functions.json"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['ccall','cwrap','UTF8ToString','FS','IDBFS','addRunDependency','removeRunDependency']"
  # htons and ntohs: the runtime's socket layer asks for them and this emscripten does not keep them.
  "SHELL:-s EXPORTED_FUNCTIONS=['_main','_kestrel_locate','_kestrel_battle','_kestrel_in_battle','_htons','_ntohs']"
  "-lidbfs.js"
  "SHELL:--shell-file ${PROJECT_SOURCE_DIR}/web/shell.html"
  "SHELL:--preload-file ${KESTREL_WEB_ASSETS}@/assets"
  "SHELL:--preload-file ${KESTREL_WEB_FONT_DIR}/DejaVuSans.ttf@${KESTREL_WEB_FONT_DIR}/DejaVuSans.ttf"
  "SHELL:--preload-file ${KESTREL_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@${KESTREL_WEB_FONT_DIR}/DejaVuSans-Bold.ttf"
  # The CJK fallback face (5 MB, opened only when a text needs it), where the game looks for it.
  "SHELL:--preload-file ${KESTREL_WEB_CJK_FONT}@${KESTREL_WEB_CJK_FONT}"
  "SHELL:--exclude-file manifest.txt")
set_property(TARGET kestrel APPEND PROPERTY LINK_DEPENDS
             ${PROJECT_SOURCE_DIR}/web/shell.html ${KESTREL_WEB_ASSETS}/manifest.txt)
