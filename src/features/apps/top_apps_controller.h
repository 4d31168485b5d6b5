#pragma once

#include "features/apps/app_traffic_reader.h"

#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

/// Feeds the "Top apps now" card: once a second, while the card is shown, which applications
/// moved the most over the last second and what the interfaces counted besides. Reading happens
/// on a thread of its own; hidden, nothing is read and the reader is let go.
class TopAppsController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The live controller makes it")
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(QVariantList apps READ apps NOTIFY changed)
    Q_PROPERTY(double otherRx READ otherRx NOTIFY changed)
    Q_PROPERTY(double otherTx READ otherTx NOTIFY changed)
    Q_PROPERTY(bool measured READ measured NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    static constexpr int kRows = 5;
    static constexpr int kIntervalMs = 1000;

    using ReaderFactory = std::function<std::unique_ptr<AppTrafficReader>()>;

    explicit TopAppsController(ReaderFactory makeReader = {}, QObject* parent = nullptr);
    ~TopAppsController() override;

    bool shown() const { return m_shown; }
    /// Starts reading (the first figures a second later) or stops it.
    void setShown(bool shown);
    /// Up to five {app, rx, tx} (bytes per second), most first.
    QVariantList apps() const { return m_apps; }
    double otherRx() const { return m_otherRx; }
    double otherTx() const { return m_otherTx; }
    /// A whole interval has been measured since the card was shown.
    bool measured() const { return m_measured; }
    /// Why nothing can be shown ("" while all is well).
    QString error() const { return m_error; }

Q_SIGNALS:
    void shownChanged();
    void changed();

private:
    struct Outcome {
        std::optional<TrafficInterval> interval;
        QString error;
    };
    void readNow();
    void apply(const Outcome& outcome);

    ReaderFactory m_makeReader;
    std::shared_ptr<AppTrafficReader> m_reader;
    QThreadPool m_pool;
    QTimer m_timer;
    bool m_shown = false;
    bool m_reading = false;
    int m_generation = 0; ///< a read begun before the card was hidden is not shown
    QVariantList m_apps;
    double m_otherRx = 0;
    double m_otherTx = 0;
    bool m_measured = false;
    QString m_error;
};
