#include "desktop/network_choices.h"

#include "core/preference_keys.h"
#include "core/preferences_store.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kAlways = QStringLiteral("always");
const QString kNever = QStringLiteral("never");

} // namespace

bool countsAsMobile(CountsAsMobile choice, bool byLink)
{
    switch (choice) {
    case CountsAsMobile::always:
        return true;
    case CountsAsMobile::never:
        return false;
    case CountsAsMobile::automatic:
        break;
    }
    return byLink;
}

bool countsAsMobile(const MobileChoices& choices, const KnownNetwork& network)
{
    return countsAsMobile(choices.value(network.id, CountsAsMobile::automatic),
                          network.mobileLink || network.type == u"mobile");
}

void assignLegacySides(NetworkUsageStore& networks, const std::function<DailyUsage(const QString& day)>& dayTotals,
                       const MobileChoices& choices)
{
    if (!networks.sidesUnknown())
        return;
    networks.assignSides([&](const QString& day, const KnownNetwork& network) {
        const DailyUsage total = dayTotals(day);
        const bool wifi = total.wifiRx > 0 || total.wifiTx > 0;
        const bool mobile = total.mobileRx > 0 || total.mobileTx > 0;
        return wifi != mobile ? mobile : countsAsMobile(choices, network);
    });
}

void setMobileChoice(MobileChoices& choices, const QString& networkId, CountsAsMobile choice)
{
    if (choice == CountsAsMobile::automatic)
        choices.remove(networkId);
    else
        choices.insert(networkId, choice);
}

MobileChoices readMobileChoices(const PreferencesStore& preferences, QString* problem)
{
    MobileChoices choices;
    const std::optional<QString> stored = preferences.getString(prefkey::networksCountAsMobile);
    if (!stored)
        return choices;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(stored->toUtf8(), &error);
    if (!document.isObject()) {
        if (problem)
            *problem = QStringLiteral("what counts as mobile data is not a JSON object");
        return choices;
    }
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString value = it.value().toString();
        if (value == kAlways)
            choices.insert(it.key(), CountsAsMobile::always);
        else if (value == kNever)
            choices.insert(it.key(), CountsAsMobile::never);
        else if (problem)
            *problem = QStringLiteral("a network's choice of what counts as mobile data is not one of the choices");
    }
    return choices;
}

void writeMobileChoices(PreferencesStore& preferences, const MobileChoices& choices)
{
    QJsonObject object;
    for (auto it = choices.begin(); it != choices.end(); ++it) {
        if (it.value() != CountsAsMobile::automatic)
            object.insert(it.key(), it.value() == CountsAsMobile::always ? kAlways : kNever);
    }
    if (object.isEmpty())
        (void)preferences.remove(prefkey::networksCountAsMobile);
    else
        (void)preferences.setString(prefkey::networksCountAsMobile,
                                    QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}
