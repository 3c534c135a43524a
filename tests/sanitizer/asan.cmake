# Included by the asan preset at the end of project() (CMAKE_PROJECT_INCLUDE).
# Once every target is defined, each test program that links flipora_ui, and
# so SDL, gets slow_unwind.cpp: full allocation stacks through SDL's frames,
# so that the leak suppressions can name our function that made a surface.
# The game itself keeps the fast unwinder: under the slow one, the many
# allocations of the graphics libraries make its start-up take minutes.
function(flipora_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    flipora_collect_targets(${sub} sub_targets)
    list(APPEND targets ${sub_targets})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(flipora_unwind_sdl_programs_slowly)
  flipora_collect_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(libraries ${target} LINK_LIBRARIES)
    get_target_property(dir ${target} SOURCE_DIR)
    string(FIND "${dir}/" "${CMAKE_SOURCE_DIR}/tests/" in_tests)
    if(type STREQUAL "EXECUTABLE" AND "flipora_ui" IN_LIST libraries AND in_tests EQUAL 0)
      target_sources(${target} PRIVATE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/slow_unwind.cpp)
    endif()
  endforeach()
endfunction()

cmake_language(DEFER CALL flipora_unwind_sdl_programs_slowly)
