set(TEST_LINKS montaro_content montaro_game)
# The window's updates go to the real server.
add_dependencies(${name} montaro-server)
