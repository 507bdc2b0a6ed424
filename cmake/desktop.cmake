# What a distribution installs besides the game and its data: the desktop entry, the AppStream
# metadata, the manual page, the icon (SVG, and PNG in the standard sizes, rendered from it at
# build) and the licences. All of it lives in desktop/ and LICENSES/.

set(TIDEPOOL_APP_ID org.tidepool.Tidepool)
set(_tidepool_desktop ${CMAKE_SOURCE_DIR}/desktop)

install(FILES ${_tidepool_desktop}/${TIDEPOOL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_tidepool_desktop}/${TIDEPOOL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_tidepool_desktop}/tidepool.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${_tidepool_desktop}/${TIDEPOOL_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/LICENSES/CC-BY-SA-4.0.txt
              ${CMAKE_SOURCE_DIR}/LICENSES/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

find_program(TIDEPOOL_RSVG_CONVERT rsvg-convert)
if(TIDEPOOL_RSVG_CONVERT)
  set(_tidepool_icons "")
  foreach(_size 16 22 24 32 48 64 128 256 512)
    set(_png ${CMAKE_BINARY_DIR}/icons/${_size}x${_size}/${TIDEPOOL_APP_ID}.png)
    add_custom_command(OUTPUT ${_png}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${_size}x${_size}
                       COMMAND ${TIDEPOOL_RSVG_CONVERT} -w ${_size} -h ${_size}
                               ${_tidepool_desktop}/${TIDEPOOL_APP_ID}.svg -o ${_png}
                       DEPENDS ${_tidepool_desktop}/${TIDEPOOL_APP_ID}.svg
                       COMMENT "Icon ${_size}x${_size}" VERBATIM)
    list(APPEND _tidepool_icons ${_png})
    install(FILES ${_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps)
  endforeach()
  # Part of what ./play builds, so an install after it finds them.
  add_custom_target(icons ALL DEPENDS ${_tidepool_icons})
endif()
