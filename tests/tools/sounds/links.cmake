set(TEST_LINKS montaro_tools_lib)
