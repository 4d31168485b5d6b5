#include "features/settings/licence_list.h"

#include "core/app_config.h"
#include "core/app_log.h"
#include "core/licenses.h"

#include <QStringList>

#include <exception>

LicenceList::LicenceList(QObject* parent) : QObject(parent)
{
    QStringList order;
    QHash<QString, QStringList> texts;
    try {
        LicenseRegistry::collect([&](const LicenseEntry& entry) {
            if (!texts.contains(entry.package))
                order << entry.package;
            texts[entry.package] << entry.text;
            return true;
        });
    } catch (const std::exception& error) {
        // What was read before the failing source is still shown.
        AppLog::instance().e(QStringLiteral("Licences could not be read"), QString::fromUtf8(error.what()));
    }
    for (const QString& name : std::as_const(order)) {
        const QStringList& list = texts[name];
        m_packages.append(QVariantMap{{QStringLiteral("name"), name},
                                      {QStringLiteral("countText"), countText(list.size())},
                                      {QStringLiteral("texts"), list}});
    }
}

QString LicenceList::versionLine() const
{
    const QString version = appconfig::version();
    //: %1 is the running version number
    return version.isEmpty() ? QString() : tr("Version %1").arg(version);
}

QString LicenceList::countText(qsizetype count)
{
    if (count == 0)
        //: How many licence texts a package has
        return tr("No licences.");
    //: How many licence texts a package has
    return tr("%n licences.", nullptr, int(count));
}
