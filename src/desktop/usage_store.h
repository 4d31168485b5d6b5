#pragma once

#include "core/atomic_file.h"
#include "core/clock.h"
#include "core/saturating.h"
#include "desktop/serial_file_writer.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <array>
#include <map>
#include <optional>

/// One local calendar day's traffic in bytes: over Wi‑Fi and Ethernet (and any link that is not
/// mobile), and over mobile or metered links.
struct DailyUsage {
    QString day; ///< "yyyy-MM-dd"
    qint64 wifiRx = 0;
    qint64 wifiTx = 0;
    qint64 mobileRx = 0;
    qint64 mobileTx = 0;

    qint64 total() const { return saturatingAdd(saturatingAdd(wifiRx, wifiTx), saturatingAdd(mobileRx, mobileTx)); }
    /// "day", "wifiRx", "wifiTx", "mobileRx", "mobileTx".
    QVariantMap toMap() const;
    /// Reads the map form back: "day" must be a text and every counter a number (truncated toward
    /// zero). None when a member is missing or of another type.
    static std::optional<DailyUsage> fromMap(const QVariantMap& map);
    /// Adds another day's counters to these (held at the largest count rather than wrapping).
    void add(const DailyUsage& other);
    /// The days' counters added up (held at the largest count rather than wrapping); no day.
    static DailyUsage sumOf(const QList<DailyUsage>& days);
    bool operator==(const DailyUsage&) const = default;
};

/// The daily usage kept in "usage.json": one compact JSON object mapping day keys, ascending, to
/// [wifiRx, wifiTx, mobileRx, mobileTx]. Adds touch memory only; `save` writes the whole file
/// through the atomic writer when something changed. A damaged file is set aside (never
/// deleted) and the store starts empty. UI-thread object.
class DesktopUsageStore
{
public:
    static constexpr char kFileName[] = "usage.json";

    enum class OnDamage {
        setAside,   ///< the window process: move the damaged file aside and start afresh
        leaveAlone, ///< a reader beside it (the command line): report, touch nothing
    };

    explicit DesktopUsageStore(const QString& filePath, OnDamage onDamage = OnDamage::setAside,
                               const Clock& clock = systemClock());

    /// Adds byte counts to a day; four zeros change nothing.
    void add(const QString& day, qint64 wifiRx, qint64 wifiTx, qint64 mobileRx, qint64 mobileTx);
    /// The day's usage; four zeros when it has no record.
    DailyUsage day(const QString& key) const;
    /// The stored days from `from` to `to` inclusive, ascending; days without a record are left out.
    QList<DailyUsage> range(const QString& from, const QString& to) const;
    /// Every stored day added up (held at the largest count rather than wrapping); no day.
    DailyUsage sumOfAllDays() const;
    /// The first day with a record, or "" when there is none.
    QString firstDay() const { return m_days.empty() ? QString() : m_days.begin()->first; }
    /// Adds days counted elsewhere (an import): only those before the first day with a record, so
    /// that the store's own days always win. Answers how many were added, their bytes, and how
    /// many were skipped.
    struct Added {
        int days = 0;
        qint64 bytes = 0;
        int skipped = 0;
    };
    Added addEarlierDays(const QList<DailyUsage>& days);
    /// Forgets every day (the next save writes an empty object).
    void clear();
    /// Writes the file when something changed since the last successful save. Saves never
    /// overlap: one asked for while another is writing waits for it, and a save that finishes
    /// reports success only once everything added before it was asked for is on disk. A failed
    /// save keeps the days in memory and marks them for the next save.
    QCoro::Task<WriteResult> save();

    bool isDirty() const { return m_writer.isDirty(); }
    QString filePath() const { return m_path; }
    /// Why the file could not be loaded (then it counted as damaged), or empty.
    QString loadError() const { return m_loadError; }

    /// The key of today's local date.
    static QString today(const Clock& clock = systemClock());
    static QVariantMap toMap(const DailyUsage& usage) { return usage.toMap(); }

    /// The file's text for the given days: compact JSON, keys ascending.
    static QByteArray encode(const std::map<QString, std::array<qint64, 4>>& days);

private:
    class Reader;

    void load(OnDamage onDamage, const Clock& clock);

    QString m_path;
    std::map<QString, std::array<qint64, 4>> m_days;
    QString m_loadError;
    SerialFileWriter m_writer;
};
