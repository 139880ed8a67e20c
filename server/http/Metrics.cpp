/*
 * Keeps the server's counters and latency histograms and renders them as Prometheus text. Request
 * counts, latencies and upload outcomes live in maps guarded by one mutex, while store errors and
 * the worker gauges are atomics that can be updated without it. Render holds the mutex for its
 * whole walk, so the maps it prints belong to one moment; the atomics are read one by one and may
 * be slightly newer.
 */
#include "server/http/Metrics.h"

#include <cstdio>
#include <sstream>

namespace Montaro::Server
{
void Metrics::ObserveRequest(const std::string& route, int status, double seconds)
{
    std::lock_guard lock(_mutex);
    ++_requests[{route, status}];
    auto& h = _latency[route];
    // Buckets are cumulative, as the histogram format asks: a request of 0.003 s adds one to each
    // bucket from 0.005 up, nine of the twelve. One of 3 s fits no bucket and shows only in Count
    // and Sum.
    for (size_t i = 0; i < Buckets.size(); ++i)
        if (seconds <= Buckets[i])
            ++h.Counts[i];
    ++h.Count;
    h.Sum += seconds;
}

void Metrics::CountUpload(const std::string& outcome)
{
    std::lock_guard lock(_mutex);
    ++_uploads[outcome];
}

std::string Metrics::Render() const
{
    std::ostringstream out;
    char number[64];
    std::lock_guard lock(_mutex);
    out << "# HELP montaro_http_requests_total HTTP requests by route and status.\n"
           "# TYPE montaro_http_requests_total counter\n";
    for (const auto& [key, count] : _requests)
        out << "montaro_http_requests_total{route=\"" << key.first << "\",status=\"" << key.second << "\"} "
            << count << "\n";
    out << "# HELP montaro_http_request_duration_seconds Time from reading a request to its answer.\n"
           "# TYPE montaro_http_request_duration_seconds histogram\n";
    for (const auto& [route, h] : _latency)
    {
        for (size_t i = 0; i < Buckets.size(); ++i)
        {
            // %g gives short bounds without trailing zeros: 0.0005 stays 0.0005 and 1.0 becomes 1.
            std::snprintf(number, sizeof number, "%g", Buckets[i]);
            out << "montaro_http_request_duration_seconds_bucket{route=\"" << route << "\",le=\"" << number
                << "\"} " << h.Counts[i] << "\n";
        }
        // The +Inf bucket is Count itself, so it equals the _count line below and also holds the
        // requests slower than 2.5 s.
        out << "montaro_http_request_duration_seconds_bucket{route=\"" << route << "\",le=\"+Inf\"} "
            << h.Count << "\n";
        std::snprintf(number, sizeof number, "%.9g", h.Sum);
        out << "montaro_http_request_duration_seconds_sum{route=\"" << route << "\"} " << number << "\n";
        out << "montaro_http_request_duration_seconds_count{route=\"" << route << "\"} " << h.Count << "\n";
    }
    out << "# HELP montaro_ghost_uploads_total Ghost uploads by outcome.\n"
           "# TYPE montaro_ghost_uploads_total counter\n";
    for (const auto& [outcome, count] : _uploads)
        out << "montaro_ghost_uploads_total{outcome=\"" << outcome << "\"} " << count << "\n";
    out << "# HELP montaro_store_errors_total Store calls that failed.\n"
           "# TYPE montaro_store_errors_total counter\n"
           "montaro_store_errors_total "
        << _storeErrors.load(std::memory_order_relaxed) << "\n";
    out << "# HELP montaro_http_busy_workers Workers running a request.\n"
           "# TYPE montaro_http_busy_workers gauge\n"
           "montaro_http_busy_workers "
        << _busy.load(std::memory_order_relaxed) << "\n";
    out << "# HELP montaro_http_queued_connections Requests waiting for a worker.\n"
           "# TYPE montaro_http_queued_connections gauge\n"
           "montaro_http_queued_connections "
        << _queued.load(std::memory_order_relaxed) << "\n";
    return out.str();
}
} // namespace Montaro::Server
