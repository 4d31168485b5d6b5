#pragma once

// How the engine's side reaches the speed test's worker thread: the messages it sends and the
// inbox they wait in.

#include "features/speedtest/engine/transfer_thread.h"

#include <deque>
#include <mutex>
#include <variant>

namespace detail {

struct StopRequest {
};
using WorkerMessage = std::variant<TransferStart, StopRequest>;

/// Where the engine's requests for the worker wait: a queue and an eventfd that wakes the
/// worker's poll.
class WorkerInbox
{
public:
    /// Throws std::system_error when the eventfd cannot be made.
    WorkerInbox();
    ~WorkerInbox();
    WorkerInbox(const WorkerInbox&) = delete;
    WorkerInbox& operator=(const WorkerInbox&) = delete;

    /// Queues a message and wakes the worker; from any thread.
    void post(WorkerMessage message);
    /// Everything queued, oldest first, with the wake-up consumed; on the worker's thread.
    std::deque<WorkerMessage> takeAll();

    int fd() const { return m_wake; }

private:
    int m_wake;
    std::mutex m_mutex;
    std::deque<WorkerMessage> m_messages;
};

} // namespace detail
