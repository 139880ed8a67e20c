set(TEST_LINKS montaro_server_lib montaro_shared)
# The test races with the real game against the real server.
add_dependencies(${name} montaro montaro-server)
