#include "features/apps/top_apps_controller.h"

#include "core/app_log.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

TopAppsController::TopAppsController(ReaderFactory makeReader, QObject* parent)
    : QObject(parent), m_makeReader(std::move(makeReader))
{
    if (!m_makeReader)
        m_makeReader = [] { return std::make_unique<AppTrafficReader>(); };
    m_pool.setMaxThreadCount(1);
    // Read once a second while the page shows: the thread ends soon after the page closes, and
    // its share of the memory with it.
    m_pool.setExpiryTimeout(1500);
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TopAppsController::readNow);
}

TopAppsController::~TopAppsController()
{
    m_pool.waitForDone();
}

void TopAppsController::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    ++m_generation;
    if (shown) {
        readNow(); // the baseline; the first figures follow a second later
        m_timer.start();
    } else {
        m_timer.stop();
        m_reader.reset(); // nothing kept while no one looks
        m_apps.clear();
        m_otherRx = m_otherTx = 0;
        m_measured = false;
        Q_EMIT changed();
    }
    Q_EMIT shownChanged();
}

void TopAppsController::readNow()
{
    if (m_reading)
        return; // a slow reading is not stacked up
    if (!m_reader) {
        try {
            m_reader = m_makeReader();
        } catch (const std::exception& error) {
            apply({std::nullopt, QString::fromLocal8Bit(error.what())});
            return;
        }
    }
    m_reading = true;
    auto* watcher = new QFutureWatcher<Outcome>(this);
    connect(watcher, &QFutureWatcher<Outcome>::finished, this, [this, watcher, generation = m_generation] {
        watcher->deleteLater();
        m_reading = false;
        if (generation == m_generation)
            apply(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(&m_pool, [reader = m_reader]() -> Outcome {
        try {
            return {reader->read(), {}};
        } catch (const std::exception& error) {
            return {std::nullopt, QString::fromLocal8Bit(error.what())};
        }
    }));
}

void TopAppsController::apply(const Outcome& outcome)
{
    if (!outcome.error.isEmpty()) {
        if (m_error != outcome.error)
            AppLog::instance().w(QStringLiteral("Top apps: %1").arg(outcome.error));
        m_error = outcome.error;
        m_reader.reset(); // made anew at the next reading
        Q_EMIT changed();
        return;
    }
    m_error.clear();
    if (!outcome.interval) {
        Q_EMIT changed();
        return;
    }
    const TrafficInterval& interval = *outcome.interval;
    QVariantList apps;
    for (const AppBytes& app : interval.split.apps) {
        if (apps.size() == kRows)
            break;
        apps << QVariantMap{{QStringLiteral("app"), app.app},
                            {QStringLiteral("rx"), double(app.rx) / interval.seconds},
                            {QStringLiteral("tx"), double(app.tx) / interval.seconds}};
    }
    m_apps = apps;
    m_otherRx = double(interval.split.otherRx) / interval.seconds;
    m_otherTx = double(interval.split.otherTx) / interval.seconds;
    m_measured = true;
    Q_EMIT changed();
}
