# `cmake --install`: a game that runs from wherever its prefix is moved, since it looks for its data in
# ../share/vantrel beside its own folder.

install(TARGETS vantrel DESTINATION bin)
install(DIRECTORY ${VANTREL_DATA_DIR}/ DESTINATION share/vantrel PATTERN ".*" EXCLUDE)
install(FILES packaging/vantrel.desktop DESTINATION share/applications)
install(FILES ${VANTREL_DATA_DIR}/icon.png DESTINATION share/icons/hicolor/256x256/apps RENAME vantrel.png)

set(notices share/doc/vantrel)
install(FILES packaging/NOTICE /usr/share/common-licenses/Apache-2.0 DESTINATION ${notices})
foreach(package fonts-roboto-slab musescore-general-soundfont-small)
  install(FILES /usr/share/doc/${package}/copyright DESTINATION ${notices} RENAME ${package}.copyright)
endforeach()
