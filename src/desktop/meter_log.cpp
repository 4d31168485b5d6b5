#include "desktop/meter_log.h"

#include "core/date_pattern.h"

void MeterLog::add(const QString& line)
{
    m_lines.push_back(formatDatePattern(m_clock(), u"MM-dd HH:mm:ss ") + line);
    while (m_lines.size() > kMaxLines)
        m_lines.pop_front();
}
