# Lets `target`, and whatever links it, include the headers of `folder` by their path from the root.
# The root itself is on no include path, so an include that points upwards does not compile.
function(publish_headers target folder)
  set(view "${CMAKE_BINARY_DIR}/include/${target}")
  cmake_path(GET folder PARENT_PATH parent)
  file(MAKE_DIRECTORY "${view}/${parent}")
  file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${view}/${folder}" SYMBOLIC)
  target_include_directories(${target} PUBLIC "${view}")
endfunction()

# Makes a library of the sources in `folder`, on top of the layer added last.
set(KOB_TOP_LAYER platform)
function(add_layer folder)
  string(REPLACE "/" "_" target ${folder})
  file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${target} STATIC ${sources})
  publish_headers(${target} ${folder})
  target_link_libraries(${target} PUBLIC ${KOB_TOP_LAYER})
  set(KOB_TOP_LAYER ${target} PARENT_SCOPE)
endfunction()

# A program NAME.EXE in `directory` that finds its libraries beside itself.
function(add_program name directory)
  add_executable(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES
    SUFFIX .EXE
    RUNTIME_OUTPUT_DIRECTORY "${directory}"
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "$ORIGIN")
endfunction()
