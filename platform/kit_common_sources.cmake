# What the window's kit, the headless kit and the web page's kit share: the
# kit's tables, the file, picture, sound and font checks, the rasteriser, the
# painter, the texts' outline, the mixer, the two ways of showing the picture
# (and whether a frame repeats the last one's), the frames' pace on the
# display and the whole-file writes of the best score and the settings.
set(KIT_COMMON_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/kit_tables.cpp ${CMAKE_CURRENT_LIST_DIR}/file_headers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_check.cpp ${CMAKE_CURRENT_LIST_DIR}/raster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paint.cpp ${CMAKE_CURRENT_LIST_DIR}/outlined_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_mix.cpp ${CMAKE_CURRENT_LIST_DIR}/mix_limiter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_pace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_area.cpp ${CMAKE_CURRENT_LIST_DIR}/render_picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/repeated_picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/replace_file.cpp ${CMAKE_CURRENT_LIST_DIR}/whole_file_check.cpp)
