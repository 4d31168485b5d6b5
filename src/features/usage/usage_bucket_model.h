#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

/// Buckets of the usage page as a bar chart or a table draws them: the texts made, the figures
/// still numbers (bytes) for the view to scale and format.
class UsageBucketModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the usage controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    struct Row {
        int bucket = 0;      ///< index in the period's buckets
        QString label;       ///< "Tue, 3 Mar" or "Mar 2026"
        QString axisLabel;   ///< under its bar; empty when the bar goes unlabelled
        QString rowLabel;    ///< the table's "Today", "Yesterday", "Mon 2 Mar" or "Mar 2026"
        double lower = 0;    ///< the bar's lower segment (mobile or download), bytes
        double upper = 0;    ///< its upper segment (Wi‑Fi & Ethernet or upload), bytes
        double down = 0;     ///< rx of the filter
        double up = 0;       ///< tx of the filter
        double first = 0;    ///< the table's first figure column
        double second = 0;   ///< and its second
        double total = 0;    ///< total of the filter
        bool operator==(const Row&) const = default;
    };
    enum Roles {
        BucketRole = Qt::UserRole + 1,
        LabelRole,
        AxisLabelRole,
        RowLabelRole,
        LowerRole,
        UpperRole,
        DownRole,
        UpRole,
        FirstRole,
        SecondRole,
        TotalRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int count() const { return int(m_rows.size()); }
    const QList<Row>& rows() const { return m_rows; }
    /// Replaces the rows: a changed count resets the views' items, the same count only updates
    /// their figures (a quiet refresh must not restart the bars' growth).
    void setRows(QList<Row> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<Row> m_rows;
};
