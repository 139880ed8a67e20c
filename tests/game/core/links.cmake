set(TEST_LINKS montaro_content)
