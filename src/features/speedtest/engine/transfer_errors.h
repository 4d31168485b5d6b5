#pragma once

#include "features/speedtest/engine/speed_test_error.h"

#include <QUrl>

#include <curl/curl.h>

#include <exception>

/// A libcurl failure as one of the speed test's error kinds, with curl's own detail when it
/// gave one.
SpeedTestError curlError(CURLcode code, const char* detail, const QUrl& url);
/// A failure of the worker as a value that can cross to the engine: input and output errors
/// count as network errors.
SpeedTestError carried(const std::exception& failure);
