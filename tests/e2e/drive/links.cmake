set(TEST_LINKS montaro_runtime)
# The tests run the real program, windowed under a private Xvfb where one can start.
set(TEST_LIBRARIES ON)
add_dependencies(${name} montaro)
