#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

/// The licences page's content: the registered licences grouped by package, in the order they
/// were registered, and the program's version line.
class LicenceList : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /// [{name, countText, texts: [text, …]}, …]
    Q_PROPERTY(QVariantList packages READ packages CONSTANT)
    /// "Version 1.2.3", or "" when the version is not known.
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)

public:
    explicit LicenceList(QObject* parent = nullptr);

    QVariantList packages() const { return m_packages; }
    QString versionLine() const;

    /// "No licences.", "1 licence.", "N licences.".
    static QString countText(qsizetype count);

private:
    QVariantList m_packages;
};
