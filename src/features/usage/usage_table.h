#pragma once

#include "features/usage/usage_bucket_model.h"
#include "features/usage/usage_query.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

/// The usage page's table: the buckets as rows, sorted by date or total, the empty ones hidden
/// on request, with the column sums of the whole period. Sorting and hiding live only in memory.
class UsageTable : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the usage controller")
    Q_PROPERTY(SortBy sortBy READ sortBy NOTIFY changed)
    Q_PROPERTY(bool descending READ descending NOTIFY changed)
    Q_PROPERTY(bool hideEmpty READ hideEmpty WRITE setHideEmpty NOTIFY changed)
    Q_PROPERTY(UsageBucketModel* rows READ rows CONSTANT)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(bool networkSplit READ networkSplit NOTIFY changed)
    Q_PROPERTY(QString firstHeader READ firstHeader NOTIFY changed)
    Q_PROPERTY(QString secondHeader READ secondHeader NOTIFY changed)
    Q_PROPERTY(double firstSum READ firstSum NOTIFY changed)
    Q_PROPERTY(double secondSum READ secondSum NOTIFY changed)
    Q_PROPERTY(double grandTotal READ grandTotal NOTIFY changed)
    Q_PROPERTY(QStringList rowLabels READ rowLabels NOTIFY changed)
    Q_PROPERTY(QStringList figureTexts READ figureTexts NOTIFY changed)

public:
    enum class SortBy { Date, Total };
    Q_ENUM(SortBy)

    /// What the table is made from.
    struct Input {
        QList<UsageBucket> buckets;
        NetFilter filter = NetFilter::all;
        bool showNetworks = false;
        QDate today;
    };

    using QObject::QObject;

    SortBy sortBy() const { return m_sortBy; }
    bool descending() const { return m_descending; }
    bool hideEmpty() const { return m_hideEmpty; }
    void setHideEmpty(bool hide);
    UsageBucketModel* rows() { return &m_rows; }
    QString countText() const;
    /// Mobile against Wi‑Fi & Ethernet (all traffic, a machine with mobile data) rather than
    /// down against up.
    bool networkSplit() const { return m_input.filter == NetFilter::all && m_input.showNetworks; }
    QString firstHeader() const;
    QString secondHeader() const;
    double firstSum() const { return m_firstSum; }
    double secondSum() const { return m_secondSum; }
    double grandTotal() const { return m_grandTotal; }
    /// Every row label and "Total": what the date column must fit.
    QStringList rowLabels() const;
    /// Every figure shown and the three sums: what the figure columns must fit.
    QStringList figureTexts() const;

    /// A sort header clicked: the active one turns round, the other becomes active, descending.
    Q_INVOKABLE void sortOn(UsageTable::SortBy key);
    void show(Input input);

    /// "Today", "Yesterday", "Mon 2 Mar", or "Mar 2026" for a month.
    static QString rowLabel(const UsageBucket& bucket, QDate today);
    /// "7 days", "1 day", "3 months".
    static QString countText(qsizetype rows, bool byMonth);
    /// The rows in the order and selection asked for.
    static QList<UsageBucketModel::Row> rowsOf(const Input& input, SortBy sortBy, bool descending, bool hideEmpty);

Q_SIGNALS:
    void changed();

private:
    void rebuild();

    Input m_input;
    SortBy m_sortBy = SortBy::Date;
    bool m_descending = true;
    bool m_hideEmpty = true;
    double m_firstSum = 0;
    double m_secondSum = 0;
    double m_grandTotal = 0;
    UsageBucketModel m_rows;
};
