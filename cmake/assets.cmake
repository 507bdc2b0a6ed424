# The game's art and sound, built from their sources into ${CMAKE_BINARY_DIR}/assets.
#
# Sources live in folders named art/ and sound/ anywhere in the tree (assets/common/, each
# activity, shell/, ...). A source's group is the name of the folder that holds its art/ or sound/
# folder, so assets/common/art/star.svg becomes the sprite "common/star" and
# activities/toys/drums/sound/boom.fx the clip "drums/boom":
#
#   art/NAME.svg        -> assets/sprites/GROUP/NAME.png   (rsvg-convert, 150 px a world unit)
#   sound/NAME.fx       -> assets/sounds/GROUP/NAME.ogg    (synthesised effect)
#   sound/NAME.notes    -> assets/sounds/GROUP/NAME.ogg    (note list rendered with FluidSynth)
#   sound/NAME.say      -> assets/sounds/GROUP/NAME.ogg    (spoken with espeak-ng)
#   art|sound/NAME.gen.py  a generator that writes several of the sources above
#
# Generated sources are written into ${CMAKE_BINARY_DIR}/asset_sources and never committed: the
# generator is their only source. Generators answer --list and --out DIR and are always run through
# tools/assets/run_generator.py, which puts the shared drawing kit, tools/art/, on their import
# path; tools/art/README.md tells how to write one. A generator reruns when it, or a module it
# imports from tools/art/ or from beside it, changes.
#
# Every sound has its own build rule, and a group's sprites share one that redraws only what
# changed, so a rebuild touches only what changed. The formats and
# tools are described at the top of the scripts in tools/assets/.
#
# TIDEPOOL_SOURCE_DIR is the tree that is searched; it defaults to the project's source folder
# and can point elsewhere, so this file can be tried out from a scratch project. The drawing kit is
# the tools/art/ folder of that tree.

if(NOT DEFINED TIDEPOOL_SOURCE_DIR)
  set(TIDEPOOL_SOURCE_DIR "${CMAKE_SOURCE_DIR}")
endif()
get_filename_component(TIDEPOOL_SOURCE_DIR "${TIDEPOOL_SOURCE_DIR}" ABSOLUTE)
set(TIDEPOOL_ASSET_TOOLS "${CMAKE_CURRENT_LIST_DIR}/../tools/assets")
get_filename_component(TIDEPOOL_ASSET_TOOLS "${TIDEPOOL_ASSET_TOOLS}" ABSOLUTE)
set(TIDEPOOL_ART_KIT "${TIDEPOOL_SOURCE_DIR}/tools/art")
set(TIDEPOOL_ASSET_DIR "${CMAKE_BINARY_DIR}/assets")
if(NOT DEFINED TIDEPOOL_INSTALL_DATADIR)
  set(TIDEPOOL_INSTALL_DATADIR share/tidepool)
endif()

# --- Tools -----------------------------------------------------------------------------------------

find_package(Python3 3.9 REQUIRED COMPONENTS Interpreter)
# The asset rules start Python well over a hundred times. A version manager's shim in front of it
# (pyenv's is a shell script that looks the version up) costs more at each start than the
# interpreter itself, so the rules run the interpreter the shim chooses.
execute_process(COMMAND ${Python3_EXECUTABLE} -c "import sys; print(sys.executable)"
                OUTPUT_VARIABLE TIDEPOOL_ASSET_PYTHON OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0 OR NOT EXISTS "${TIDEPOOL_ASSET_PYTHON}")
  set(TIDEPOOL_ASSET_PYTHON ${Python3_EXECUTABLE})
endif()

set(_tidepool_missing "")
foreach(_tool rsvg-convert:librsvg2-bin sox:sox oggenc:vorbis-tools fluidsynth:fluidsynth
              espeak-ng:espeak-ng)
  string(REPLACE ":" ";" _pair "${_tool}")
  list(GET _pair 0 _program)
  list(GET _pair 1 _package)
  string(TOUPPER "TIDEPOOL_${_program}" _var)
  string(REPLACE "-" "_" _var "${_var}")
  find_program(${_var} ${_program})
  if(NOT ${_var})
    list(APPEND _tidepool_missing ${_package})
  endif()
endforeach()

# FluidR3: every instrument has a real sample within a few semitones of each note, in tune to a
# cent or two. The small TimGM6mb stretched one short sample over two octaves and played up to
# ten cents sharp; build trees still set to it move over.
set(_tidepool_soundfont "/usr/share/sounds/sf2/FluidR3_GM.sf2")
set(TIDEPOOL_SOUNDFONT "${_tidepool_soundfont}" CACHE FILEPATH
    "General MIDI sound font the music and instrument notes are rendered with")
if(TIDEPOOL_SOUNDFONT STREQUAL "/usr/share/sounds/sf2/TimGM6mb.sf2")
  set(TIDEPOOL_SOUNDFONT "${_tidepool_soundfont}" CACHE FILEPATH
      "General MIDI sound font the music and instrument notes are rendered with" FORCE)
endif()
if(NOT EXISTS "${TIDEPOOL_SOUNDFONT}")
  list(APPEND _tidepool_missing fluid-soundfont-gm)
endif()

if(_tidepool_missing)
  list(REMOVE_DUPLICATES _tidepool_missing)
  list(JOIN _tidepool_missing " " _tidepool_missing)
  message(FATAL_ERROR "The asset build needs more tools: apt-get install ${_tidepool_missing} "
                      "fonts-comfortaa (or configure with -DTIDEPOOL_ASSETS=OFF)")
endif()

# Text in the art is set in Comfortaa; without it rsvg-convert silently falls back to another face.
find_program(TIDEPOOL_FC_MATCH fc-match)
if(TIDEPOOL_FC_MATCH)
  execute_process(COMMAND ${TIDEPOOL_FC_MATCH} -f "%{family}" Comfortaa
                  OUTPUT_VARIABLE _tidepool_font ERROR_QUIET)
  if(NOT _tidepool_font MATCHES "Comfortaa")
    message(WARNING "The Comfortaa font is missing (apt-get install fonts-comfortaa); "
                    "text in the art will be drawn in '${_tidepool_font}' instead")
  endif()
endif()

# --- Sources ---------------------------------------------------------------------------------------

# Build trees, hidden folders and the binary folder are never searched: a build tree holds
# generated copies of sources that would otherwise be picked up twice. Nor is the drawing kit,
# whose art/ folder holds modules for the generators, not sprites.
file(GLOB _tidepool_top LIST_DIRECTORIES true "${TIDEPOOL_SOURCE_DIR}/*")
set(_tidepool_sources "")
foreach(_dir ${_tidepool_top})
  get_filename_component(_base "${_dir}" NAME)
  if(NOT IS_DIRECTORY "${_dir}" OR _base MATCHES "^(\\.|build|cmake-build|out$)")
    continue()
  endif()
  file(GLOB_RECURSE _found CONFIGURE_DEPENDS
       "${_dir}/*.svg" "${_dir}/*.fx" "${_dir}/*.notes" "${_dir}/*.say" "${_dir}/*.gen.py")
  list(APPEND _tidepool_sources ${_found})
endforeach()
list(FILTER _tidepool_sources INCLUDE REGEX "/(art|sound)/[^/]+$")
set(_kept "")
foreach(_src ${_tidepool_sources})
  string(FIND "${_src}" "${CMAKE_BINARY_DIR}/" _at)
  string(FIND "${_src}" "${TIDEPOOL_ART_KIT}/" _in_kit)
  if(NOT _at EQUAL 0 AND NOT _in_kit EQUAL 0)
    list(APPEND _kept "${_src}")
  endif()
endforeach()
set(_tidepool_sources ${_kept})
list(SORT _tidepool_sources)

set(TIDEPOOL_SPRITES "")
set(TIDEPOOL_CLIPS "")
set(_tidepool_outputs "")

# Adds the build rule of one source file. The output name is checked for clashes, so two activity
# folders of the same name, or a star.svg beside a generated star.svg, fail at configure time.
function(_tidepool_asset src group kind)
  get_filename_component(_file "${src}" NAME)
  string(REGEX REPLACE "\\.[^.]+$" "" _name "${_file}")
  string(REGEX MATCH "[^.]+$" _ext "${_file}")
  if(NOT _name MATCHES "^[a-z0-9_]+$" OR NOT group MATCHES "^[a-z0-9_]+$")
    message(FATAL_ERROR "${src}: asset names are lower case letters, digits and '_' "
                        "(this one would be '${group}/${_name}')")
  endif()
  set(_tools "${TIDEPOOL_ASSET_TOOLS}")
  if(kind STREQUAL "art" AND _ext STREQUAL "svg")
    set(_out "${TIDEPOOL_ASSET_DIR}/sprites/${group}/${_name}.png")
    set(_list TIDEPOOL_SPRITES)
    set(_what "Sprite")
  elseif(kind STREQUAL "sound" AND _ext MATCHES "^(fx|notes|say)$")
    set(_out "${TIDEPOOL_ASSET_DIR}/sounds/${group}/${_name}.ogg")
    set(_list TIDEPOOL_CLIPS)
    set(_cmd ${TIDEPOOL_ASSET_PYTHON} ${_tools}/make_sound.py ${src} ${_out}
             --sox ${TIDEPOOL_SOX} --oggenc ${TIDEPOOL_OGGENC})
    set(_deps ${_tools}/make_sound.py ${_tools}/audio.py)
    if(_ext STREQUAL "fx")
      list(APPEND _deps ${_tools}/sfx.py)
    elseif(_ext STREQUAL "notes")
      list(APPEND _cmd --fluidsynth ${TIDEPOOL_FLUIDSYNTH} --soundfont ${TIDEPOOL_SOUNDFONT})
      list(APPEND _deps ${_tools}/notes.py ${TIDEPOOL_SOUNDFONT})
    else()
      list(APPEND _cmd --espeak-ng ${TIDEPOOL_ESPEAK_NG})
    endif()
    set(_what "Sound")
  else()
    message(FATAL_ERROR "${src}: no asset rule for .${_ext} files in a ${kind}/ folder")
  endif()

  get_property(_owner GLOBAL PROPERTY "TIDEPOOL_ASSET_SOURCE:${_out}")
  if(_owner)
    message(FATAL_ERROR "Two sources make the asset ${group}/${_name}:\n  ${_owner}\n  ${src}")
  endif()
  set_property(GLOBAL PROPERTY "TIDEPOOL_ASSET_SOURCE:${_out}" "${src}")

  if(_what STREQUAL "Sprite")
    # Drawn with the rest of its group (below).
    set_property(GLOBAL APPEND PROPERTY TIDEPOOL_SPRITE_GROUPS ${group})
    set_property(GLOBAL APPEND PROPERTY "TIDEPOOL_SPRITE_PAIRS:${group}" ${src} ${_out})
  else()
    add_custom_command(OUTPUT ${_out} COMMAND ${_cmd} DEPENDS ${src} ${_deps}
                       COMMENT "${_what} ${group}/${_name}" VERBATIM)
  endif()
  set(_all ${${_list}})
  list(APPEND _all "${group}/${_name}")
  set(${_list} ${_all} PARENT_SCOPE)
  set(_outputs ${_tidepool_outputs})
  list(APPEND _outputs ${_out})
  set(_tidepool_outputs ${_outputs} PARENT_SCOPE)
endfunction()

foreach(_src ${_tidepool_sources})
  get_filename_component(_kind_dir "${_src}" DIRECTORY)
  get_filename_component(_kind "${_kind_dir}" NAME)
  get_filename_component(_group_dir "${_kind_dir}" DIRECTORY)
  get_filename_component(_group "${_group_dir}" NAME)

  if(_src MATCHES "\\.gen\\.py$")
    # The generator's list decides the build rules, so editing it, or a module it imports,
    # re-runs the configure step; the same modules rerun the generator.
    get_filename_component(_gen_name "${_src}" NAME)
    set(_gen_dir "${CMAKE_BINARY_DIR}/asset_sources/${_group}/${_kind}/${_gen_name}")
    set(_gen_run ${TIDEPOOL_ASSET_PYTHON} ${TIDEPOOL_ASSET_TOOLS}/run_generator.py ${_src}
                 --kit ${TIDEPOOL_ART_KIT})
    execute_process(COMMAND ${_gen_run} --list --deps ${_gen_dir}.deps
                    OUTPUT_VARIABLE _made RESULT_VARIABLE _rc)
    if(NOT _rc EQUAL 0)
      message(FATAL_ERROR "${_src} --list failed")
    endif()
    file(STRINGS "${_gen_dir}.deps" _gen_deps)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${_gen_deps} ${TIDEPOOL_ASSET_TOOLS}/run_generator.py)
    string(REGEX REPLACE "[ \t\r\n]+" ";" _made "${_made}")
    list(FILTER _made EXCLUDE REGEX "^$")
    set(_gen_files "")
    foreach(_f ${_made})
      list(APPEND _gen_files "${_gen_dir}/${_f}")
    endforeach()
    add_custom_command(OUTPUT ${_gen_files}
                       COMMAND ${_gen_run} --out ${_gen_dir} ${_made}
                               --rsvg-convert ${TIDEPOOL_RSVG_CONVERT}
                       DEPENDS ${_gen_deps} ${TIDEPOOL_ASSET_TOOLS}/run_generator.py
                       COMMENT "Generate ${_group}/${_kind}/${_gen_name}" VERBATIM)
    foreach(_f ${_gen_files})
      _tidepool_asset(${_f} ${_group} ${_kind})
    endforeach()
  else()
    _tidepool_asset(${_src} ${_group} ${_kind})
  endif()
endforeach()

# A group's sprites are drawn by one run of make_sprite.py: starting Python costs more than drawing
# most sprites. The run redraws only the sprites older than their source and names each one, so an
# edit still redraws just its own sprite (and the rule's other outputs keep their times, which
# restat sees).
get_property(_groups GLOBAL PROPERTY TIDEPOOL_SPRITE_GROUPS)
if(_groups)
  list(REMOVE_DUPLICATES _groups)
endif()
foreach(_group ${_groups})
  get_property(_pairs GLOBAL PROPERTY "TIDEPOOL_SPRITE_PAIRS:${_group}")
  set(_srcs "")
  set(_outs "")
  set(_at 0)
  foreach(_path ${_pairs})
    math(EXPR _odd "${_at} % 2")
    if(_odd)
      list(APPEND _outs ${_path})
    else()
      list(APPEND _srcs ${_path})
    endif()
    math(EXPR _at "${_at} + 1")
  endforeach()
  add_custom_command(OUTPUT ${_outs}
                     COMMAND ${TIDEPOOL_ASSET_PYTHON} ${TIDEPOOL_ASSET_TOOLS}/make_sprite.py
                             ${_pairs} --rsvg-convert ${TIDEPOOL_RSVG_CONVERT}
                     DEPENDS ${_srcs} ${TIDEPOOL_ASSET_TOOLS}/make_sprite.py
                     COMMENT "Art ${_group}" VERBATIM)
endforeach()

add_custom_target(assets ALL DEPENDS ${_tidepool_outputs})

# A renamed or deleted source changes the globbed list and so re-runs the configure step; that is
# the moment to drop its old output, so the game never finds art that no longer has a source.
file(GLOB_RECURSE _tidepool_existing "${TIDEPOOL_ASSET_DIR}/sprites/*.png"
     "${TIDEPOOL_ASSET_DIR}/sounds/*.ogg")
foreach(_old ${_tidepool_existing})
  if(NOT _old IN_LIST _tidepool_outputs)
    file(REMOVE "${_old}")
  endif()
endforeach()

# The game's font goes with its assets, so every platform draws text in it (Debian's
# fonts-comfortaa; its licence, the SIL Open Font License, goes with it).
set(_tidepool_font_dir /usr/share/fonts/truetype/comfortaa)
if(EXISTS ${_tidepool_font_dir}/Comfortaa-Bold.ttf)
  set(_tidepool_fonts ${TIDEPOOL_ASSET_DIR}/fonts/Comfortaa-Bold.ttf)
  add_custom_command(OUTPUT ${_tidepool_fonts}
                     COMMAND ${CMAKE_COMMAND} -E copy ${_tidepool_font_dir}/Comfortaa-Bold.ttf
                             ${TIDEPOOL_ASSET_DIR}/fonts/Comfortaa-Bold.ttf
                     DEPENDS ${_tidepool_font_dir}/Comfortaa-Bold.ttf
                     COMMENT "Font Comfortaa-Bold" VERBATIM)
  set(_tidepool_font_licence ${TIDEPOOL_ASSET_DIR}/fonts/COPYRIGHT.Comfortaa)
  add_custom_command(OUTPUT ${_tidepool_font_licence}
                     COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/fonts-comfortaa/copyright
                             ${_tidepool_font_licence}
                     DEPENDS /usr/share/doc/fonts-comfortaa/copyright VERBATIM)
  add_custom_target(asset_fonts ALL DEPENDS ${_tidepool_fonts} ${_tidepool_font_licence})
  add_dependencies(assets asset_fonts)
endif()

install(DIRECTORY ${TIDEPOOL_ASSET_DIR} DESTINATION ${TIDEPOOL_INSTALL_DATADIR})
