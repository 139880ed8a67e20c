set(TEST_LINKS montaro_runtime)
# The test starts the real programs.
add_dependencies(${name} montaro montaro-server)
