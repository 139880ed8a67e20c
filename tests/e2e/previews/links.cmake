set(TEST_LINKS montaro_content montaro_game)
# Reads the rendered pixels back through GL.
set(TEST_LIBRARIES ON)
