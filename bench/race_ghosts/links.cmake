set(BENCH_LINKS montaro_app montaro_content montaro_game)
