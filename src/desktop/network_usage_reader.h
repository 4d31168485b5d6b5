#pragma once

#include "desktop/network_usage_store.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

/// Loads "usage-networks.json" into a NetworkUsageStore as the parser goes (JsonWalk calls its
/// events), without building its document first: a 20-year file holds hundreds of thousands of
/// numbers. Throws std::runtime_error saying what is wrong.
class NetworkUsageStore::Reader
{
public:
    using json = nlohmann::json;

    explicit Reader(NetworkUsageStore& store) : m_store(store) {}

    void read(const QByteArray& bytes);

    // The parser's events.
    bool null() { return scalar("null"); }
    bool boolean(bool value);
    bool number_integer(json::number_integer_t value);
    bool number_unsigned(json::number_unsigned_t value);
    bool number_float(json::number_float_t value, const json::string_t&);
    bool string(json::string_t& value);
    bool binary(json::binary_t&) { return scalar("binary data"); }
    bool key(json::string_t& name);
    bool start_object(std::size_t);
    bool end_object();
    bool start_array(std::size_t);
    bool end_array();

private:
    enum class Where { top, networks, network, aliases, days, day, skip };

    Where top() const { return m_stack.empty() ? Where::skip : m_stack.back(); }

    /// A value other than an object or an array where the file has its own meaning for it.
    bool scalar(const char*);

    /// A value in a day's list: a network's index (`index`, none when it cannot be one) or a
    /// count (`count` reads it).
    template <typename Count>
    bool dayNumber(std::optional<qint64> index, Count count)
    {
        const size_t position = m_position++;
        if (position % 3 == 0) {
            if (!index || *index < 0 || *index > std::numeric_limits<int>::max())
                throw std::runtime_error("the value of " + m_day + " names no known network");
            const int network = int(*index);
            if (std::any_of(m_counts.begin(), m_counts.end(), [network](const NetworkUsageStore::Count& c) {
                    return c.network == network;
                }))
                throw std::runtime_error("the value of " + m_day + " names a network twice");
            m_counts.push_back({network, 0, 0});
        } else if (position % 3 == 1) {
            m_counts.back().rx = count();
        } else {
            m_counts.back().tx = count();
        }
        return true;
    }

    /// A network's texts: the first kRequired must be there.
    static constexpr const char* kFields[] = {"id", "name", "type", "first", "last", "identity"};
    static constexpr int kRequired = 5;

    QString* fieldNamed(const std::string& name);

    void addNetwork();

    [[noreturn]] void noText() const;
    [[noreturn]] void notAnObject() const;
    [[noreturn]] void notAList() const;
    [[noreturn]] void notNumbers() const;
    [[noreturn]] void notAnAlias() const;
    /// Checks what the days name once everything is read, and tells the sides of a file from
    /// before they were kept.
    void finish();

    NetworkUsageStore& m_store;
    std::vector<Where> m_stack;
    Where m_next = Where::skip; ///< what the value of the top-level key just read is
    DayCounts* m_nextDays = nullptr; ///< the days it holds, when it is "days", "mobile" or "shared"
    DayCounts* m_days = nullptr;     ///< the days being read
    std::string m_daysName;
    bool m_sawMobile = false;
    bool m_aliasesNext = false; ///< the value read next is m_network's aliases
    bool m_done = false;
    KnownNetwork m_network;
    QString* m_field = nullptr; ///< the member of m_network the next text goes to
    int m_fieldBit = 0;
    int m_seen = 0; ///< the members of m_network read, a bit each
    bool m_mobileLinkNext = false; ///< the value read next is m_network's mobileLink
    std::string m_fieldName;
    std::string m_day;
    std::vector<Count> m_counts;
    size_t m_position = 0;
};
