#include "features/networks/network_list_model.h"

#include "core/saturating.h"

#include <algorithm>

NetworkListModel::MobileChoice NetworkListModel::choiceOf(CountsAsMobile counts)
{
    switch (counts) {
    case CountsAsMobile::always:
        return MobileChoice::Always;
    case CountsAsMobile::never:
        return MobileChoice::Never;
    case CountsAsMobile::automatic:
        break;
    }
    return MobileChoice::Automatic;
}

CountsAsMobile NetworkListModel::countsOf(MobileChoice choice)
{
    switch (choice) {
    case MobileChoice::Always:
        return CountsAsMobile::always;
    case MobileChoice::Never:
        return CountsAsMobile::never;
    case MobileChoice::Automatic:
        break;
    }
    return CountsAsMobile::automatic;
}

QList<NetworkListModel::Row> NetworkListModel::rowsFor(const QList<NetworkTotal>& totals,
                                                       const std::function<CountsAsMobile(const QString&)>& choiceOf)
{
    qint64 all = 0;
    for (const NetworkTotal& total : totals)
        all = saturatingAdd(all, total.total());
    QList<Row> rows;
    rows.reserve(totals.size());
    for (const NetworkTotal& total : totals) {
        const KnownNetwork& network = total.network;
        //: In the lists of networks, for one whose name is not known.
        rows.append({network.id, network.name.isEmpty() ? tr("Unnamed network") : network.name,
                     network.type, double(total.total()), all > 0 ? double(total.total()) / double(all) : 0.0,
                     choiceOf ? NetworkListModel::choiceOf(choiceOf(network.id)) : MobileChoice::Automatic,
                     double(saturatingAdd(total.sharedRx, total.sharedTx))});
    }
    return rows;
}

const NetworkListModel::Row* NetworkListModel::find(const QString& networkId) const
{
    const auto found = std::find_if(m_rows.cbegin(), m_rows.cend(),
                                    [&networkId](const Row& row) { return row.networkId == networkId; });
    return found == m_rows.cend() ? nullptr : &*found;
}

void NetworkListModel::setRows(QList<Row> rows)
{
    const bool sameNetworks = std::equal(rows.cbegin(), rows.cend(), m_rows.cbegin(), m_rows.cend(),
                                         [](const Row& a, const Row& b) { return a.networkId == b.networkId; });
    if (!sameNetworks) {
        const bool countChanges = rows.size() != m_rows.size();
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        if (countChanges)
            Q_EMIT countChanged();
        return;
    }
    if (rows == m_rows)
        return;
    m_rows = std::move(rows);
    Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
}

int NetworkListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant NetworkListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case NetworkIdRole: return row.networkId;
    case NameRole: return row.name;
    case KindRole: return row.kind;
    case TotalRole: return row.total;
    case ShareRole: return row.share;
    case ChoiceRole: return int(row.choice);
    case SharedRole: return row.shared;
    default: return {};
    }
}

QHash<int, QByteArray> NetworkListModel::roleNames() const
{
    return {{NetworkIdRole, "networkId"}, {NameRole, "name"}, {KindRole, "kind"},
            {TotalRole, "total"},         {ShareRole, "share"}, {ChoiceRole, "choice"},
            {SharedRole, "shared"}};
}
