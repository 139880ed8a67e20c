set(TEST_LINKS montaro_runtime_base montaro_httplib cpp-httplib)
