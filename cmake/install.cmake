# `cmake --install`: a game that runs from wherever its prefix is moved, since it looks for its data in
# ../share/games/vantrel beside its own folder. No file goes to share/vantrel, where the saves are kept when the
# prefix is ~/.local.

include(${CMAKE_CURRENT_LIST_DIR}/notices.cmake)

install(TARGETS vantrel DESTINATION bin)
install(DIRECTORY ${VANTREL_DATA_DIR}/ DESTINATION share/games/vantrel PATTERN ".*" EXCLUDE)
install(FILES packaging/vantrel.desktop DESTINATION share/applications)
install(FILES ${VANTREL_DATA_DIR}/icon.png DESTINATION share/icons/hicolor/256x256/apps RENAME vantrel.png)

write_notices(${PROJECT_SOURCE_DIR} desktop ${PROJECT_BINARY_DIR}/notices)
install(DIRECTORY ${PROJECT_BINARY_DIR}/notices/ DESTINATION share/doc/vantrel)
