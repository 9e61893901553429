# The layers of the program, bottom to top, and the check that includes keep to them:
#   cmake -DVT_SOURCE_DIR=<checkout> -P cmake/LayerCheck.cmake
# Every folder under src/ is one library of one layer. The core (no Qt) carries two
# stacks: the command-line tool and the window program. A file may include a folder
# of the core at or below its own layer, or a folder of its own stack at or below it; never a
# layer above it, never the other stack. Every include of the project's own headers names its
# folder: "xml/XmlDocument.h" for the layers, "tests/support/GlyphInk.h" for what lives outside
# src/. tests/<folder> stands at its folder's layer; tests/support, tests/xserver, bench, fuzz and
# resources sit on top of everything.
cmake_minimum_required(VERSION 3.25)

set(VT_CORE_LAYERS encoding xml hidprotocol usbhid device actionlist profile keyrecording profilefile)
set(VT_CLI_LAYERS virtualkeyboard cli)
set(VT_WINDOW_LAYERS windowtables platform scrollbar skin progress keymap backlight firmware mainwindow app)

if(NOT VT_SOURCE_DIR)
  message(FATAL_ERROR "Give the checkout: -DVT_SOURCE_DIR=<folder>")
endif()

# Rank and stack of each folder; a stack's ranks continue from the top of the core.
set(rank 0)
foreach(folder IN LISTS VT_CORE_LAYERS)
  set(rank_${folder} ${rank})
  set(stack_${folder} core)
  math(EXPR rank "${rank} + 1")
endforeach()
set(core_top ${rank})
foreach(stack cli window)
  string(TOUPPER ${stack} upper)
  set(rank ${core_top})
  foreach(folder IN LISTS VT_${upper}_LAYERS)
    set(rank_${folder} ${rank})
    set(stack_${folder} ${stack})
    math(EXPR rank "${rank} + 1")
  endforeach()
endforeach()
set(all_layers ${VT_CORE_LAYERS} ${VT_CLI_LAYERS} ${VT_WINDOW_LAYERS})

set(faults "")

# A folder under src/ that is in no layer is a fault of its own: place it in the order above.
file(GLOB entries LIST_DIRECTORIES true RELATIVE ${VT_SOURCE_DIR}/src ${VT_SOURCE_DIR}/src/*)
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY ${VT_SOURCE_DIR}/src/${entry} AND NOT entry IN_LIST all_layers)
    string(APPEND faults "src/${entry} is in no layer: add it to cmake/LayerCheck.cmake\n")
  endif()
endforeach()

# May a file at (rank, stack) include the folder? An empty rank: the file sits on top.
function(vt_allowed out file_rank file_stack folder)
  set(allowed FALSE)
  if(file_rank STREQUAL "")
    set(allowed TRUE)
  elseif(rank_${folder} LESS_EQUAL file_rank
         AND (stack_${folder} STREQUAL "core" OR stack_${folder} STREQUAL file_stack))
    set(allowed TRUE)
  endif()
  set(${out} ${allowed} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${VT_SOURCE_DIR}
  ${VT_SOURCE_DIR}/src/*.h ${VT_SOURCE_DIR}/src/*.cpp
  ${VT_SOURCE_DIR}/tests/*.h ${VT_SOURCE_DIR}/tests/*.cpp
  ${VT_SOURCE_DIR}/bench/*.h ${VT_SOURCE_DIR}/bench/*.cpp
  ${VT_SOURCE_DIR}/fuzz/*.h ${VT_SOURCE_DIR}/fuzz/*.cpp
  ${VT_SOURCE_DIR}/resources/*.h ${VT_SOURCE_DIR}/resources/*.cpp)
list(FILTER files EXCLUDE REGEX "^tests/data/")

foreach(file IN LISTS files)
  # Where the file stands: its folder's layer, or on top.
  set(file_rank "")
  set(file_stack "")
  set(in_src FALSE)
  if(file MATCHES "^(src|tests)/([^/]+)/")
    set(folder ${CMAKE_MATCH_2})
    if(CMAKE_MATCH_1 STREQUAL "src")
      set(in_src TRUE)
    endif()
    if(DEFINED rank_${folder})
      set(file_rank ${rank_${folder}})
      set(file_stack ${stack_${folder}})
    endif()
  endif()

  file(STRINGS ${VT_SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
    if(NOT header MATCHES "^([^/]+)/")
      string(APPEND faults "${file}: \"${header}\" names no folder\n")
      continue()
    endif()
    set(target ${CMAKE_MATCH_1})
    if(target MATCHES "^(tests|bench|fuzz|resources)$")
      if(in_src)
        string(APPEND faults "${file}: \"${header}\" reaches out of src/\n")
      elseif(header MATCHES "^tests/([^/]+)/")
        # A test helper stands at the layer of the folder it tests.
        set(helper_folder ${CMAKE_MATCH_1})
        if(DEFINED rank_${helper_folder})
          vt_allowed(allowed "${file_rank}" "${file_stack}" ${helper_folder})
          if(NOT allowed)
            string(APPEND faults "${file}: \"${header}\" is above its layer or in the other stack\n")
          endif()
        endif()
      endif()
    elseif(NOT DEFINED rank_${target})
      string(APPEND faults "${file}: \"${header}\" names no layer\n")
    else()
      vt_allowed(allowed "${file_rank}" "${file_stack}" ${target})
      if(NOT allowed)
        string(APPEND faults "${file}: \"${header}\" is above its layer or in the other stack\n")
      endif()
    endif()
  endforeach()
endforeach()

if(faults)
  # One line per fault, unwrapped, so each names its file and include whole.
  message(NOTICE "${faults}")
  message(FATAL_ERROR "Includes against the layers (above); the order is in cmake/LayerCheck.cmake.")
endif()
list(LENGTH files count)
message(STATUS "${count} files keep to the layers")
