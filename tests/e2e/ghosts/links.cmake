set(TEST_LINKS montaro_app montaro_content montaro_game)
# The test starts the real programs.
add_dependencies(${name} montaro montaro-server)
