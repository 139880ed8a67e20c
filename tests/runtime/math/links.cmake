set(TEST_LINKS montaro_runtime_base)
