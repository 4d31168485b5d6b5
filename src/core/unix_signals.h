#pragma once

#include <functional>

class QObject;

/// Calls `onSignal` on the UI thread when the process gets SIGINT or SIGTERM, so that it can
/// leave in order (pending saves written) instead of being cut off. For as long as `context`
/// lives: once it is destroyed, both signals end the process again as they do by default.
/// One context at a time.
void onTerminationSignal(QObject* context, std::function<void()> onSignal);
