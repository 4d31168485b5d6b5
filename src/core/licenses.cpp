#include "core/licenses.h"

#include <QCoreApplication>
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

void registerProgramLicenses()
{
    LicenseRegistry::addSource([](const std::function<bool(const LicenseEntry&)>& yield) {
        QFile own(QStringLiteral(":/licences/Korvane.txt"));
        if (!own.open(QIODevice::ReadOnly))
            throw std::runtime_error("missing licence: Korvane");
        if (!yield({QStringLiteral("Korvane"), QString::fromUtf8(own.readAll())}))
            return;
        QFile index(QStringLiteral(":/licences/index.tsv"));
        if (!index.open(QIODevice::ReadOnly))
            throw std::runtime_error("missing list of library licences");
        for (const QString& line : QString::fromUtf8(index.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList fields = line.split(u'\t');
            if (fields.size() != 3)
                throw std::runtime_error("unreadable line in the list of library licences");
            const QString& library = fields.at(0);
            const QString& licence = fields.at(1);
            QString text;
            QFile file(QStringLiteral(":/licences/") + fields.at(2));
            if (!fields.at(2).isEmpty() && file.open(QIODevice::ReadOnly))
                text = QString::fromUtf8(file.readAll());
            if (text.trimmed().isEmpty())
                //: In the list of licences: %1 a library's name, %2 its licence's name ("MIT").
                text = QCoreApplication::translate("Licenses", "%1 is used under the %2 licence; its full text was not "
                                                               "found when this copy of Korvane was built.")
                           .arg(library, licence);
            if (!yield({library, text}))
                return;
        }
    });
}
