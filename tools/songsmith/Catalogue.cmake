# Generates the catalogue's audio at build time from the committed song descriptions: the two
# tracks of every song and the sound manager's clips, into assets/generated/ (not committed).
# Each song is regenerated only when its description or the tool changes.
if(NOT KESTREL_GENERATE_AUDIO)
  return()
endif()

set(kestrel_assets ${PROJECT_SOURCE_DIR}/assets)
set(kestrel_generated ${kestrel_assets}/generated)
file(GLOB kestrel_song_descriptions CONFIGURE_DEPENDS ${kestrel_assets}/songs/*/description.json)
set(kestrel_audio_outputs "")
foreach(description IN LISTS kestrel_song_descriptions)
  get_filename_component(song_dir ${description} DIRECTORY)
  get_filename_component(song_slug ${song_dir} NAME)
  set(out ${kestrel_generated}/songs/${song_slug})
  add_custom_command(
    OUTPUT ${out}/song.ogg ${out}/voice.ogg
    COMMAND songsmith build ${description} ${out} --no-charts
    DEPENDS ${description} songsmith
    COMMENT "songsmith: song ${song_slug}"
    VERBATIM)
  list(APPEND kestrel_audio_outputs ${out}/song.ogg ${out}/voice.ogg)
endforeach()

# The clip files are the ones the sound table names.
set(kestrel_sound_table ${kestrel_assets}/sounds/sounds.json)
if(EXISTS ${kestrel_sound_table})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${kestrel_sound_table})
  file(READ ${kestrel_sound_table} sound_json)
  string(JSON field_count LENGTH "${sound_json}")
  set(sound_outputs "")
  math(EXPR last_field "${field_count} - 1")
  foreach(i RANGE ${last_field})
    string(JSON field MEMBER "${sound_json}" ${i})
    string(JSON kind TYPE "${sound_json}" ${field})
    if(kind STREQUAL "ARRAY")
      string(JSON n LENGTH "${sound_json}" ${field})
      math(EXPR last "${n} - 1")
      foreach(k RANGE ${last})
        string(JSON clip GET "${sound_json}" ${field} ${k})
        list(APPEND sound_outputs ${kestrel_assets}/${clip})
      endforeach()
    else()
      string(JSON clip GET "${sound_json}" ${field})
      list(APPEND sound_outputs ${kestrel_assets}/${clip})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES sound_outputs)
  add_custom_command(
    OUTPUT ${sound_outputs}
    COMMAND songsmith sounds ${kestrel_generated}/sounds
    DEPENDS songsmith
    COMMENT "songsmith: sound clips"
    VERBATIM)
  list(APPEND kestrel_audio_outputs ${sound_outputs})
endif()

add_custom_target(catalogue_audio ALL DEPENDS ${kestrel_audio_outputs})

# The game and the tests read the generated audio, so they wait for it. Deferred to the end of
# the configuration, when those targets exist.
function(kestrel_catalogue_dependencies)
  if(TARGET kestrel)
    add_dependencies(kestrel catalogue_audio)
  endif()
  get_property(test_targets DIRECTORY ${PROJECT_SOURCE_DIR}/tests PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS test_targets)
    if(t MATCHES "^test_")
      add_dependencies(${t} catalogue_audio)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL kestrel_catalogue_dependencies)
