set(TEST_LINKS montaro_app)
