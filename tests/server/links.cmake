set(TEST_LINKS montaro_server_lib montaro_shared)
# The tests start the real program.
add_dependencies(${name} montaro-server)
