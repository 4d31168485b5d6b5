/*
 * Passes messages between threads through a locked queue, paired with an eventfd that a reader can
 * poll.
 */
#include "features/speedtest/engine/worker_inbox.h"

#include <cerrno>
#include <cstdint>
#include <sys/eventfd.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace detail {

WorkerInbox::WorkerInbox() : m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (m_wake < 0)
        throw std::system_error(errno, std::generic_category(), "Could not make the worker's inbox");
}

WorkerInbox::~WorkerInbox()
{
    ::close(m_wake);
}

void WorkerInbox::post(WorkerMessage message)
{
    {
        const std::lock_guard lock(m_mutex);
        m_messages.push_back(std::move(message));
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(m_wake, &one, sizeof one);
}

std::deque<WorkerMessage> WorkerInbox::takeAll()
{
    // The wake-up is consumed before the queue is taken. A post in between costs one empty pass;
    // in the reverse order its wake-up could be swallowed and the message left waiting.
    std::uint64_t count = 0;
    [[maybe_unused]] const auto read = ::read(m_wake, &count, sizeof count);
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_messages, {});
}

} // namespace detail
