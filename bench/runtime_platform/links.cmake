set(BENCH_LINKS montaro_runtime_base)
