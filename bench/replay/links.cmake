set(BENCH_LINKS montaro_content montaro_game)
