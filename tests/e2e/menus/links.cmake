set(TEST_LINKS montaro_game)
# The tests start the real programs.
add_dependencies(${name} montaro montaro-server montaro-tools)
