# The load benchmark drives the real program like the tests do, with their process and cluster helpers.
if(NOT TARGET montaro_server_bench_support)
    add_library(montaro_server_bench_support STATIC ${CMAKE_SOURCE_DIR}/tests/server/ServerProcess.cpp
        ${CMAKE_SOURCE_DIR}/tests/server/PostgresCluster.cpp)
    target_link_libraries(montaro_server_bench_support PUBLIC montaro_test_support PostgreSQL::PostgreSQL)
endif()
set(BENCH_LINKS montaro_server_lib montaro_shared montaro_server_bench_support)
