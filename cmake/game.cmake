# The game's libraries. Dependencies point downward:
# scenes_game -> menus -> {combat, ads} -> the engine layer.
include_guard(GLOBAL)
foreach(_dir combat combat/authoring combat/rig ads menus multiplayer)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${_dir}/CMakeLists.txt AND NOT TARGET ${_dir})
    add_subdirectory(${PROJECT_SOURCE_DIR}/${_dir} ${PROJECT_BINARY_DIR}/${_dir})
  endif()
endforeach()
