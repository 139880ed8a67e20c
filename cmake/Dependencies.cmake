# Third-party libraries, all from Debian packages (see scripts/packages/).
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(PostgreSQL REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Bullet REQUIRED)
find_package(SDL2 REQUIRED)
find_package(OpenGL REQUIRED)
find_package(GLEW REQUIRED)
find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
find_path(STB_INCLUDE_DIR stb_image_write.h PATHS /usr/include/stb REQUIRED)

add_library(montaro_bullet INTERFACE)
target_include_directories(montaro_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(montaro_bullet INTERFACE ${BULLET_LIBRARIES})

add_library(montaro_httplib INTERFACE)
target_include_directories(montaro_httplib SYSTEM INTERFACE ${HTTPLIB_INCLUDE_DIR})
# Debian builds cpp-httplib as a shared library with these features on; the header must agree.
find_library(HTTPLIB_LIBRARY cpp-httplib REQUIRED)
target_compile_definitions(montaro_httplib INTERFACE CPPHTTPLIB_OPENSSL_SUPPORT CPPHTTPLIB_ZLIB_SUPPORT
    CPPHTTPLIB_BROTLI_SUPPORT)
target_link_libraries(montaro_httplib INTERFACE ${HTTPLIB_LIBRARY} OpenSSL::SSL OpenSSL::Crypto ZLIB::ZLIB
    Threads::Threads)

add_library(montaro_stb INTERFACE)
target_include_directories(montaro_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
