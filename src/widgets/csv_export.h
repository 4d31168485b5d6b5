#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

/// A page's "Export…": the file name to offer in the save dialog, and the save itself once the
/// user has chosen where: the content is made then (from what the page shows at that moment),
/// written off the UI thread, replacing the file atomically, and the outcome announced as the
/// words to show.
class CsvExport : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its page")
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

public:
    using Content = std::function<QCoro::Task<QByteArray>()>;
    CsvExport(std::function<QString()> suggestedName, Content content, QObject* parent = nullptr);

    /// "korvane-usage-2026-12-01-to-2026-12-31.csv".
    Q_INVOKABLE QString suggestedName() const { return m_suggestedName(); }
    /// That name in the user's documents folder (else the home folder): where the dialog starts.
    Q_INVOKABLE QUrl suggestedFile() const;
    /// Saves to `file`, a local file the save dialog chose; finished() tells how it went.
    Q_INVOKABLE void save(const QUrl& file);
    bool saving() const { return m_saving; }

Q_SIGNALS:
    void savingChanged();
    /// "Saved korvane-usage-….csv", or why it could not be.
    void finished(bool ok, const QString& message);

private:
    QCoro::Task<void> saveTo(QUrl file);

    std::function<QString()> m_suggestedName;
    Content m_content;
    bool m_saving = false;
};
