#pragma once

#include "data/speed_test_result.h"

#include <QByteArray>
#include <QList>

/// Speed-test results as CSV with a header, one row per result in the order given:
///   timestamp,download_mbps,upload_mbps,ping_ms,jitter_ms,download_latency_ms,
///   upload_latency_ms,connection,network_name,server,public_ip,data_used_bytes,test
/// where test is "full" or "light".
/// The latencies under load, the network's name, the server and the address are empty when not
/// known.
QByteArray speedTestCsv(const QList<SpeedTestResult>& results);
