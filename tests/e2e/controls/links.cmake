set(TEST_LINKS montaro_game)
# The test starts the real program.
add_dependencies(${name} montaro)
