set(BENCH_LINKS montaro_shared)
