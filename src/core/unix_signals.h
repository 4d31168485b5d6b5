#pragma once

#include <functional>

/// Calls `onSignal` on the UI thread when the process gets SIGINT or SIGTERM, so that it can
/// leave in order (pending saves written) instead of being cut off.
void onTerminationSignal(std::function<void()> onSignal);
