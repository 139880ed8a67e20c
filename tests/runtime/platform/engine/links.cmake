set(TEST_LINKS montaro_runtime)
