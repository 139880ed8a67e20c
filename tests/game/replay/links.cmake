set(TEST_LINKS montaro_game)
