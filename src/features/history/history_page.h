#pragma once

#include "core/settings_types.h"
#include "data/speed_test_result.h"
#include "widgets/csv_export.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>
#include <optional>

class HistoryController;
class SettingsController;

/// One result as plain text, seven lines: the date and time, download, upload, ping, jitter,
/// connection and server.
QString resultAsText(const SpeedTestResult& result, TestUnit unit, bool use24h);

/// Feeds the History page: the tiles, the averages, the selected result's details, and the
/// page's actions (copy, delete with undo, clear). Results are addressed by their stored id.
class HistoryPage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the root view")
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    Q_PROPERTY(QString averagesHeading READ averagesHeading NOTIFY changed)
    Q_PROPERTY(QVariantList averages READ averages NOTIFY changed)
    Q_PROPERTY(qint64 selectedId READ selectedId NOTIFY changed)
    Q_PROPERTY(QVariantMap selectedDetails READ selectedDetails NOTIFY changed)
    Q_PROPERTY(QString clearMessage READ clearMessage NOTIFY changed)
    Q_PROPERTY(CsvExport* csvExport READ csvExport CONSTANT)

public:
    struct Sources {
        HistoryController& history;
        SettingsController& settings;
        std::function<bool()> use24h;
    };
    explicit HistoryPage(Sources sources, QObject* parent = nullptr);

    bool loaded() const;
    int count() const;
    QVariantList tiles() const;
    QString averagesHeading() const;
    /// Download, upload and ping: {label, icon, value}.
    QVariantList averages() const;
    /// The selected result's id: the chosen one while it exists, else the newest (-1: none).
    qint64 selectedId() const;
    QVariantMap selectedDetails() const;
    QString clearMessage() const;

    /// {heading, rows: [{label, icon, value, tint}]} of a result ("download"/"upload" tints).
    Q_INVOKABLE QVariantMap details(qint64 id) const;
    /// A result's rows in the details: "label", "icon", "value", "tint", and "hint" where a row
    /// explains itself; {"divider": true} between the figures and the facts.
    static QVariantList detailRows(const SpeedTestResult& result, TestUnit unit);
    Q_INVOKABLE void select(qint64 id);
    /// The result as text on the clipboard; false when it no longer exists.
    Q_INVOKABLE bool copy(qint64 id);
    /// Deletes the result; `undo` brings it back (under a new id) until the next delete.
    Q_INVOKABLE bool remove(qint64 id);
    Q_INVOKABLE void undo();
    Q_INVOKABLE void clear();
    /// "Export…": every stored test, newest first, as CSV.
    CsvExport* csvExport() { return &m_export; }

Q_SIGNALS:
    void changed();

private:
    std::optional<SpeedTestResult> find(qint64 id) const;
    TestUnit unit() const;
    bool use24h() const;

    Sources m_sources;
    std::optional<qint64> m_chosen;
    std::optional<SpeedTestResult> m_removed;
    CsvExport m_export;
};
