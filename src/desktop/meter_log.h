#pragma once

#include "core/clock.h"

#include <QStringList>

#include <deque>

/// The desktop meter's own small log, kept in memory only: the latest 300 lines, each stamped
/// "MM-dd HH:mm:ss ". Bug reports show it as the native log.
class MeterLog
{
public:
    static constexpr size_t kMaxLines = 300;

    explicit MeterLog(Clock clock = systemClock()) : m_clock(std::move(clock)) {}

    void add(const QString& line);
    QStringList lines() const { return QStringList(m_lines.begin(), m_lines.end()); }

private:
    Clock m_clock;
    std::deque<QString> m_lines;
};
