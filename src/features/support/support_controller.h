#pragma once

#include "features/support/bug_report.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRect>

/// What the support sections need from the rest of the program.
class SupportPort
{
public:
    virtual ~SupportPort() = default;
    /// The meter's device facts; none when it cannot say.
    virtual QCoro::Task<std::optional<DeviceInfo>> deviceInfo() = 0;
    virtual QCoro::Task<QString> networkType() = 0;
    /// The meter's own log as one text ("" when it cannot be read).
    virtual QCoro::Task<QString> nativeLog() = 0;
    /// Hands the text to the desktop's share facility; false when there is none.
    virtual QCoro::Task<bool> shareText(const QString& text, std::optional<QRect> anchor) = 0;
    virtual ReportSettings settings() const = 0;
    virtual QString currentVersion() const = 0;
    /// Asks the desktop to open an address (browser, e-mail program); false when nothing did.
    virtual bool openUrl(const QString& address) = 0;
};

/// Drives "Support Korvane" and "Help & feedback": the bug report, the feature request, sharing,
/// the donation page and the maker's link. Messages for the user come out as `notice`.
class SupportController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the root view")

public:
    enum class ReportChoice { Email, Copy };
    Q_ENUM(ReportChoice)

    explicit SupportController(SupportPort& port, QObject* parent = nullptr);

    /// A fresh report: device facts, network type and the meter's log, asked in that order.
    QCoro::Task<BugReport> collect();

    /// The user confirmed the report dialog: copy the report and, for Email, draft the e-mail.
    Q_INVOKABLE void report(SupportController::ReportChoice choice);
    Q_INVOKABLE void requestFeature();
    /// Shares the download link; `control` is the pressed control (anchor of a share sheet).
    Q_INVOKABLE void share(QQuickItem* control);
    Q_INVOKABLE void supportMe();
    Q_INVOKABLE void openMakerSite();
    /// Opens an address outside the program; on failure says why in a notice.
    Q_INVOKABLE bool openExternal(const QString& address);

    /// The window this controller served is gone: what it asked for and is still being
    /// prepared (a report, its e-mail draft) is dropped, not opened over no window.
    void viewReleased();

    /// The rectangle of a laid-out control on screen, or none.
    static std::optional<QRect> anchorOf(const QQuickItem* control);

Q_SIGNALS:
    /// A message for a snack bar (it replaces the one shown).
    void notice(const QString& text);

private:
    QCoro::Task<void> runReport(ReportChoice choice);
    QCoro::Task<void> runShare(QPointer<QQuickItem> control);

    SupportPort& m_port;
    quint64 m_view = 0; ///< which window asks; a released one counts up
};

/// The log viewer's report: collected once when the page asks, kept while the page is open.
class LogViewer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SupportController* support READ support WRITE setSupport NOTIFY supportChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(QString text READ text NOTIFY readyChanged)
    Q_PROPERTY(QString html READ html NOTIFY readyChanged)

public:
    using QObject::QObject;

    SupportController* support() const { return m_support; }
    void setSupport(SupportController* support);
    bool ready() const { return m_ready; }
    QString text() const { return m_text; }
    /// The text as rich text: one block per line, spaced at 1.4, white space kept.
    QString html() const;

    /// Collects the report (once).
    Q_INVOKABLE void load();
    /// Puts the report on the clipboard ("Logs copied"); nothing before it is ready.
    Q_INVOKABLE void copy();

Q_SIGNALS:
    void supportChanged();
    void readyChanged();

private:
    QCoro::Task<void> runLoad();

    QPointer<SupportController> m_support;
    bool m_loading = false;
    bool m_ready = false;
    QString m_text;
};
