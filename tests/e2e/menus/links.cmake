set(TEST_LINKS montaro_game)
# The test starts the real programs.
add_dependencies(${name} montaro montaro-server)
