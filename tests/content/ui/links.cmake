set(TEST_LINKS montaro_content montaro_game)
