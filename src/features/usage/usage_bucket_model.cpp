/*
 * Holds the usage rows and serves them to QML views by role. setRows() compares the new list with
 * the old one and announces either a reset or changed figures; the views then ask rowCount() and
 * data() again. The names in roleNames() are what delegates bind to.
 */
#include "features/usage/usage_bucket_model.h"

void UsageBucketModel::setRows(QList<Row> rows)
{
    if (rows.size() != m_rows.size()) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        Q_EMIT countChanged();
        return;
    }
    if (rows == m_rows)
        return;
    m_rows = std::move(rows);
    // The list is not empty here, since two empty lists are equal and have returned above, so the
    // last index is valid.
    Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
}

int UsageBucketModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent has none to count.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant UsageBucketModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case BucketRole: return row.bucket;
    case LabelRole: return row.label;
    case AxisLabelRole: return row.axisLabel;
    case RowLabelRole: return row.rowLabel;
    case LowerRole: return row.lower;
    case UpperRole: return row.upper;
    case DownRole: return row.down;
    case UpRole: return row.up;
    case FirstRole: return row.first;
    case SecondRole: return row.second;
    case TotalRole: return row.total;
    default: return {};
    }
}

QHash<int, QByteArray> UsageBucketModel::roleNames() const
{
    return {{BucketRole, "bucket"},   {LabelRole, "label"},   {AxisLabelRole, "axisLabel"},
            {RowLabelRole, "rowLabel"}, {LowerRole, "lower"}, {UpperRole, "upper"},
            {DownRole, "down"},       {UpRole, "up"},         {FirstRole, "first"},
            {SecondRole, "second"},   {TotalRole, "total"}};
}
