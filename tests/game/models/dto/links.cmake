set(TEST_LINKS montaro_shared)
