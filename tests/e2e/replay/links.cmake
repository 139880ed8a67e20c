set(TEST_LINKS montaro_game)
# The tests run the real programs, headless and windowed under a private Xvfb where one can start.
set(TEST_LIBRARIES ON)
add_dependencies(${name} montaro montaro-server)
