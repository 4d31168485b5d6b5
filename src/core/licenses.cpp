#include "core/licenses.h"

#include <QFile>

#include <stdexcept>
#include <vector>

namespace {

std::vector<LicenseRegistry::Source>& sources()
{
    static std::vector<LicenseRegistry::Source> registered;
    return registered;
}

} // namespace

void LicenseRegistry::addSource(Source source)
{
    sources().push_back(std::move(source));
}

QList<LicenseEntry> LicenseRegistry::collect()
{
    QList<LicenseEntry> entries;
    collect([&entries](const LicenseEntry& entry) {
        entries << entry;
        return true;
    });
    return entries;
}

void LicenseRegistry::collect(const std::function<bool(const LicenseEntry&)>& yield)
{
    bool listening = true;
    for (const Source& source : sources()) {
        source([&](const LicenseEntry& entry) { return listening = yield(entry); });
        if (!listening)
            return;
    }
}

void LicenseRegistry::clear()
{
    sources().clear();
}

void registerFontLicenses()
{
    LicenseRegistry::addSource([](const std::function<bool(const LicenseEntry&)>& yield) {
        for (const QString& name : {QStringLiteral("Manrope"), QStringLiteral("Outfit")}) {
            QFile file(QStringLiteral(":/assets/fonts/%1/OFL.txt").arg(name.toLower()));
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("missing font licence: " + name.toStdString());
            if (!yield({name, QString::fromUtf8(file.readAll())}))
                return;
        }
    });
}
