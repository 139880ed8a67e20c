# The boundaries test: each room compiles one small file per forbidden include with the room's own
# include paths and flags, and each of those must fail for that include. One control file per room,
# holding every runtime header the room may use, must compile, so a probe cannot fail for another
# reason and no public runtime header can pull a library header in behind the room's back.
set(MONTARO_FORBIDDEN_INCLUDES
    "<SDL.h>" "<SDL2/SDL.h>" "<GL/gl.h>" "<GL/glew.h>" "<btBulletDynamicsCommon.h>"
    "<bullet/btBulletDynamicsCommon.h>" "<LinearMath/btVector3.h>" "<curl/curl.h>" "<stb_image.h>"
    "<stb/stb_image.h>" "\"runtime/render/detail/GL.h\"" "\"runtime/physics/detail/BulletWorld.h\"")

file(GLOB_RECURSE MONTARO_RUNTIME_HEADERS RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/runtime/*.h)
list(FILTER MONTARO_RUNTIME_HEADERS EXCLUDE REGEX "/detail/")
set(MONTARO_BASE_HEADERS ${MONTARO_RUNTIME_HEADERS})
list(FILTER MONTARO_BASE_HEADERS INCLUDE REGEX "^runtime/(math|platform)/|^runtime/core/Log")

set(MONTARO_PROBE_DIR ${CMAKE_BINARY_DIR}/probes)
set(MONTARO_PROBES "")

# Compiles like a file of the room: same include directories, definitions and options.
function(montaro_probe_target name room source)
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${source})
    target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${room},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${name} PRIVATE $<TARGET_PROPERTY:${room},COMPILE_DEFINITIONS>)
    target_compile_options(${name} PRIVATE $<TARGET_PROPERTY:${room},COMPILE_OPTIONS>)
endfunction()

function(montaro_probe_room label room)
    cmake_parse_arguments(ARG "" "" "ALLOWED" ${ARGN})
    set(control ${MONTARO_PROBE_DIR}/${label}/Allowed.cpp)
    set(text "")
    foreach(h ${ARG_ALLOWED})
        string(APPEND text "#include \"${h}\"\n")
    endforeach()
    file(CONFIGURE OUTPUT ${control} CONTENT "${text}int MontaroProbe();\n" @ONLY)
    montaro_probe_target(probe_${label}_allowed ${room} ${control})
    set(probes "probe_${label}_allowed=ok")
    set(i 0)
    foreach(include ${MONTARO_FORBIDDEN_INCLUDES})
        math(EXPR i "${i} + 1")
        set(file ${MONTARO_PROBE_DIR}/${label}/Forbidden${i}.cpp)
        file(CONFIGURE OUTPUT ${file} CONTENT "#include ${include}\nint MontaroProbe();\n" @ONLY)
        montaro_probe_target(probe_${label}_${i} ${room} ${file})
        list(APPEND probes "probe_${label}_${i}=${include}")
    endforeach()
    set(MONTARO_PROBES ${MONTARO_PROBES} ${probes} PARENT_SCOPE)
endfunction()

montaro_probe_room(game montaro_game ALLOWED ${MONTARO_RUNTIME_HEADERS})
montaro_probe_room(game_shared montaro_shared ALLOWED ${MONTARO_BASE_HEADERS})
montaro_probe_room(content montaro_content ALLOWED ${MONTARO_RUNTIME_HEADERS})
montaro_probe_room(server montaro_server_lib ALLOWED ${MONTARO_BASE_HEADERS})
montaro_probe_room(tools montaro_tools_lib ALLOWED ${MONTARO_RUNTIME_HEADERS})
if(TARGET montaro)
    montaro_probe_room(app montaro ALLOWED ${MONTARO_RUNTIME_HEADERS})
endif()

string(REPLACE ";" "|" probe_list "${MONTARO_PROBES}")
add_test(NAME boundaries.ForbiddenIncludes
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} "-DPROBES=${probe_list}"
                 -P ${CMAKE_SOURCE_DIR}/cmake/RunProbes.cmake)
