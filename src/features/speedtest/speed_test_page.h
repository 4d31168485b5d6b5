#pragma once

#include "core/settings_types.h"
#include "features/budget/budget_watcher.h"
#include "features/speedtest/test_figures.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>

class HistoryController;
class SettingsController;
class SpeedTestController;

/// Feeds the Speed Test page: the run's phase and figures as the page draws them, the ring's
/// progress and gauge, the header's network and server, the quality ratings of a finished test,
/// the last and recent results, and the start routine every way of starting a test goes through.
class SpeedTestPage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the root view")
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(double overallProgress READ overallProgress NOTIFY changed)
    Q_PROPERTY(double gauge READ gauge NOTIFY changed)
    Q_PROPERTY(QString networkKind READ networkKind NOTIFY networkKindChanged)
    Q_PROPERTY(QString serverLine READ serverLine NOTIFY changed)
    Q_PROPERTY(QString unitText READ unitText NOTIFY changed)
    Q_PROPERTY(double live READ live NOTIFY changed)
    Q_PROPERTY(QString pingText READ pingText NOTIFY changed)
    Q_PROPERTY(QString jitterText READ jitterText NOTIFY changed)
    Q_PROPERTY(QString downText READ downText NOTIFY changed)
    Q_PROPERTY(QString upText READ upText NOTIFY changed)
    Q_PROPERTY(double resultDownload READ resultDownload NOTIFY changed)
    Q_PROPERTY(double resultUpload READ resultUpload NOTIFY changed)
    Q_PROPERTY(QString uploadResultText READ uploadResultText NOTIFY changed)
    Q_PROPERTY(QVariantList qualities READ qualities NOTIFY changed)
    Q_PROPERTY(QString doneFooter READ doneFooter NOTIFY changed)
    /// A finished test's latency under load (see underLoadView); empty before one is done.
    Q_PROPERTY(QVariantMap underLoad READ underLoad NOTIFY changed)
    Q_PROPERTY(QList<double> downSeries READ downSeries NOTIFY changed)
    Q_PROPERTY(QList<double> upSeries READ upSeries NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool hasHistory READ hasHistory NOTIFY historyChanged)
    Q_PROPERTY(QString lastTestLine READ lastTestLine NOTIFY historyChanged)
    Q_PROPERTY(QString lastDown READ lastDown NOTIFY historyChanged)
    Q_PROPERTY(QString lastUp READ lastUp NOTIFY historyChanged)
    Q_PROPERTY(QVariantList recent READ recent NOTIFY historyChanged)

public:
    enum class Phase { Idle, Latency, Download, Upload, Done, Failed };
    Q_ENUM(Phase)

    struct Sources {
        SpeedTestController& speedTest;
        HistoryController& history;
        SettingsController& settings;
        /// The network type of the last live sample.
        std::function<QString()> liveNet;
        /// The kind of network right now, as the meter service names it ("mobile", …).
        std::function<QCoro::Task<QString>()> networkKind;
        /// Whether times read on a 24-hour clock.
        std::function<bool()> use24h;
        /// The data budget's current cycle, none without a budget.
        std::function<std::optional<budget::CycleUse>()> budgetUse = {};
    };

    explicit SpeedTestPage(Sources sources, QObject* parent = nullptr);

    Phase phase() const;
    double overallProgress() const;
    double gauge() const;
    QString networkKind() const;
    QString serverLine() const;
    QString unitText() const;
    double live() const;
    QString pingText() const;
    QString jitterText() const;
    QString downText() const;
    QString upText() const;
    double resultDownload() const;
    double resultUpload() const;
    QString uploadResultText() const;
    QVariantList qualities() const;
    QString doneFooter() const;
    QVariantMap underLoad() const;
    QList<double> downSeries() const;
    QList<double> upSeries() const;
    QString errorText() const;
    bool hasHistory() const;
    QString lastTestLine() const;
    QString lastDown() const;
    QString lastUp() const;
    QVariantList recent() const;

    /// The number part of a speed in the test unit ("94.3").
    Q_INVOKABLE QString speedNumber(double mbps) const;

    /// The start routine: nothing while a test runs or a start is being prepared (by any page);
    /// on mobile data with the warning on, asks first (`mobileConfirmationNeeded`).
    Q_INVOKABLE void start();
    /// The text of "Use mobile data?": what the test will likely use, and what is left of the
    /// data budget.
    Q_INVOKABLE QString mobileQuestion() const;
    /// The answer to "Use mobile data?".
    Q_INVOKABLE void confirmMobile(bool confirmed);
    Q_INVOKABLE void cancel();
    /// Whether a start is being prepared (shared by every page).
    static bool starting();
    /// The window this page served is gone: a start waiting for its answer (or about to ask)
    /// is given up, so the next GO, Ctrl+R or launcher action starts afresh.
    void viewReleased();
    /// The live figures moved on: the header follows the network they were read on.
    void liveChanged();

Q_SIGNALS:
    /// The run moved on (many times a second during a test) or a setting changed.
    void changed();
    /// The stored results or how they are shown changed; not on every step of a run, so the
    /// recent-results rows are not rebuilt while a test runs.
    void historyChanged();
    /// The page should ask "Use mobile data?" and answer with `confirmMobile`.
    void mobileConfirmationNeeded();
    void networkKindChanged();
    /// A new test began: the page scrolls back to the top.
    void testBegan();

private:
    QCoro::Task<void> runStart();
    void onControllerChanged();

    Sources m_sources;
    Phase m_seenPhase = Phase::Idle;
    void noteNetworkKind();

    QString m_shownNetworkKind;
    quint64 m_view = 0; ///< which window asks; a released one counts up
};
