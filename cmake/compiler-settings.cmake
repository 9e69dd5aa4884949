# One place for the compiler settings of our own code: every target of ours
# links lumashow_settings. Third-party headers come in as system includes and
# are not held to these warnings.
add_library(lumashow_settings INTERFACE)
target_compile_options(lumashow_settings INTERFACE -Wall -Wextra)
if(LUMASHOW_WERROR)
  target_compile_options(lumashow_settings INTERFACE -Werror)
endif()
target_compile_definitions(lumashow_settings INTERFACE QT_NO_FOREACH)
if(LUMASHOW_SANITIZE)
  target_compile_options(lumashow_settings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                     -fno-sanitize-recover=undefined)
  target_link_options(lumashow_settings INTERFACE -fsanitize=address,undefined)
endif()

# Adds every sub-folder of the current folder that has a CMakeLists.txt, so
# that tests/, tools/ and bench/ grow one folder per subsystem without a
# central list to edit.
function(lumashow_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# lumashow_add_test(NAME SOURCES... LIBS ...): a GoogleTest program run by ctest
# headless (offscreen Qt platform, no sound, no printer), with a private cache
# folder in the build tree instead of the user's own.
function(lumashow_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main lumashow_settings)
  target_include_directories(${name} PRIVATE ${PROJECT_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CACHE_HOME=${PROJECT_BINARY_DIR}/test-cache"
    DISCOVERY_TIMEOUT 60)
endfunction()
