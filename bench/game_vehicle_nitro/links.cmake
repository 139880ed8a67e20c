set(BENCH_LINKS montaro_game)
