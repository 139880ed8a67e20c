# Rooms above the runtime never see the libraries the runtime is built on. Their include paths do
# not hold them, and for headers that sit in the compiler's own search path (SDL2/, GL/, curl/,
# bullet/, stb/) montaro_bounds puts a header of the same name first that stops the build.
set(MONTARO_FORBIDDEN_INCLUDE ${CMAKE_BINARY_DIR}/forbidden-include)

function(montaro_forbid_headers library probe folder)
    find_path(root_${folder} ${probe} REQUIRED)
    file(GLOB_RECURSE headers RELATIVE ${root_${folder}} ${root_${folder}}/${folder}/*.h)
    foreach(h ${headers})
        file(CONFIGURE OUTPUT ${MONTARO_FORBIDDEN_INCLUDE}/${h} @ONLY CONTENT
             "#error \"<${h}> is ${library}, which only the runtime uses: include the runtime's headers\"\n")
    endforeach()
endfunction()

montaro_forbid_headers(SDL2 SDL2/SDL.h SDL2)
montaro_forbid_headers(OpenGL GL/gl.h GL)
montaro_forbid_headers(Bullet bullet/btBulletDynamicsCommon.h bullet)
montaro_forbid_headers(libcurl curl/curl.h curl)
montaro_forbid_headers(stb stb/stb_image.h stb)

add_library(montaro_bounds INTERFACE)
target_include_directories(montaro_bounds BEFORE INTERFACE ${MONTARO_FORBIDDEN_INCLUDE})
