#pragma once

#include "desktop/network_usage_store.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

/// Networks as a list draws them: the Data Usage page's card (each network's share of the
/// period) and the Settings page's section (this month's total and what counts as mobile data).
/// Figures stay numbers (bytes) for the view to format.
class NetworkListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the page that lists networks")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    /// Whether a network's traffic counts as mobile data, as the views name the choices.
    enum class MobileChoice { Automatic, Always, Never };
    Q_ENUM(MobileChoice)

    struct Row {
        QString networkId;
        QString name;   ///< "Unnamed network" when the network has none
        QString kind;   ///< "wifi", "ethernet", "mobile", "vpn" or "other"
        double total = 0; ///< bytes
        double share = 0; ///< of all the listed networks' traffic, 0–1
        MobileChoice choice = MobileChoice::Automatic;
        double shared = 0; ///< bytes its link carried for other devices (in no total)
        bool operator==(const Row&) const = default;
    };
    enum Roles { NetworkIdRole = Qt::UserRole + 1, NameRole, KindRole, TotalRole, ShareRole, ChoiceRole, SharedRole };

    using QAbstractListModel::QAbstractListModel;

    static MobileChoice choiceOf(CountsAsMobile counts);
    static CountsAsMobile countsOf(MobileChoice choice);
    /// The rows for networks' totals, in their order, each with its choice.
    static QList<Row> rowsFor(const QList<NetworkTotal>& totals,
                              const std::function<CountsAsMobile(const QString& id)>& choiceOf);

    int count() const { return int(m_rows.size()); }
    const QList<Row>& rows() const { return m_rows; }
    /// The row of a network, or none.
    const Row* find(const QString& networkId) const;
    /// Replaces the rows; the same networks in the same order only update their figures.
    void setRows(QList<Row> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<Row> m_rows;
};
