#include "data/json_history_store.h"

#include "core/app_dirs.h"
#include "core/atomic_file.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

/// A row's id for numbering: none or null counts as 0, a fraction is truncated; any other type
/// is an error.
qint64 idForNumbering(const nlohmann::ordered_json& row)
{
    const auto id = row.find("id");
    if (id == row.end() || id->is_null())
        return 0;
    if (!id->is_number())
        throw std::runtime_error("history row: \"id\" is not a number");
    return id->is_number_integer() ? id->get<qint64>() : qint64(std::trunc(id->get<double>()));
}

} // namespace

std::unique_ptr<JsonHistoryStore> JsonHistoryStore::open(const QString& file, OnDamage onDamage, const Clock& clock)
{
    std::unique_ptr<JsonHistoryStore> store(new JsonHistoryStore(file));
    QFile input(file);
    if (!input.exists())
        return store;
    try {
        if (!input.open(QIODevice::ReadOnly))
            throw std::runtime_error(input.errorString().toStdString());
        const QByteArray bytes = input.readAll();
        const auto document = nlohmann::ordered_json::parse(bytes.constBegin(), bytes.constEnd());
        if (!document.is_array())
            throw std::runtime_error("not a JSON array");
        for (const auto& row : document) {
            if (!row.is_object())
                throw std::runtime_error("an element is not an object");
            store->m_rows.push_back(row);
        }
    } catch (const std::exception& error) {
        store->m_rows.clear();
        store->m_loadError = QString::fromUtf8(error.what());
        if (onDamage == OnDamage::setAside)
            setAsideDamaged(file, clock);
    }
    return store;
}

QCoro::Task<SpeedTestResult> JsonHistoryStore::insert(SpeedTestResult result)
{
    qint64 largest = 0;
    for (const auto& row : m_rows)
        largest = std::max(largest, idForNumbering(row));
    const qint64 newId = largest + 1;
    nlohmann::ordered_json row = result.toRow();
    row["id"] = newId; // last for a new result, first (replaced) for one that had an id
    m_rows.push_back(std::move(row));
    co_await save();
    co_return result.withId(newId);
}

QCoro::Task<void> JsonHistoryStore::remove(qint64 id)
{
    std::erase_if(m_rows, [id](const nlohmann::ordered_json& row) {
        const auto found = row.find("id");
        return found != row.end() && found->is_number() && found->get<double>() == double(id);
    });
    co_await save();
}

QCoro::Task<void> JsonHistoryStore::clear()
{
    m_rows.clear();
    co_await save();
}

QList<SpeedTestResult> JsonHistoryStore::all() const
{
    QList<SpeedTestResult> results;
    results.reserve(qsizetype(m_rows.size()));
    for (const auto& row : m_rows)
        results << SpeedTestResult::fromRow(row);
    std::stable_sort(results.begin(), results.end(),
                     [](const SpeedTestResult& a, const SpeedTestResult& b) { return a.timestamp > b.timestamp; });
    return results;
}

QCoro::Task<void> JsonHistoryStore::save()
{
    // The rows are taken as they are now; the single writer thread runs rewrites in order.
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& row : m_rows)
        array.push_back(row);
    const std::string text = array.dump();
    QDir().mkpath(QFileInfo(m_file).path());
    const WriteResult result = co_await writeFileAtomicallyAsync(m_file, QByteArray::fromStdString(text));
    if (!result)
        throw std::runtime_error(result.error.toStdString());
}
