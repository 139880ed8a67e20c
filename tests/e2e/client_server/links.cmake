set(TEST_LINKS montaro_game montaro_server_lib montaro_shared)
# The real server is started through the server tests' process and database helpers.
target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/server/ServerFixture.cpp
                               ${CMAKE_SOURCE_DIR}/tests/server/ServerProcess.cpp
                               ${CMAKE_SOURCE_DIR}/tests/server/PostgresCluster.cpp)
add_dependencies(${name} montaro-server montaro-tools)
