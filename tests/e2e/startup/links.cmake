set(TEST_LINKS montaro_game)
# The test starts the real programs: the game headless and the server.
target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/server/ServerProcess.cpp)
add_dependencies(${name} montaro montaro-server)
