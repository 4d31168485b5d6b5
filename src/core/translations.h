#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>
#include <vector>

class QCoreApplication;

/// The languages the user asks for, most wanted first, as gettext reads the environment:
/// KORVANE_LANGUAGE (a language code or "pseudo") above all; then LANGUAGE's list, unless the
/// locale (LC_ALL, else LC_MESSAGES, else LANG) is C or POSIX, which means untranslated; then the
/// locale's own language. Each "de_DE.UTF-8@euro" is given as "de_DE" followed by "de".
QStringList preferredLanguages(const QProcessEnvironment& environment);

/// A translator for testing the translation itself: every text comes back marked, accented and
/// about 40 % longer ("Settings" → "[Šéţţîñĝš ~~~]"), its %1, %n and %L1 kept as they are, so
/// that an unmarked text on screen is one that did not go through the translation, and a clipped
/// one shows where a longer language would not fit. Date patterns (the context "DatePattern",
/// which every shown date's pattern is translated in) are left as they are.
class PseudoTranslator : public QTranslator
{
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
    /// The pseudo form of one text.
    static QString pseudo(const QString& text);
};

/// The translation the process speaks: Korvane's catalogue for the first preferred language that
/// has one (from the program's resources), with Qt's own for the same language where installed;
/// English otherwise, with its plural forms. Shown numbers follow the chosen language.
class Translations
{
public:
    /// Installs the translation for `languages` into `app`.
    Translations(QCoreApplication& app, const QStringList& languages);
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    /// The language code in use: "de", "pseudo", or "en" when untranslated.
    QString language() const { return m_language; }

private:
    bool install(std::unique_ptr<QTranslator> translator);

    QCoreApplication& m_app;
    std::vector<std::unique_ptr<QTranslator>> m_installed;
    QString m_language = QStringLiteral("en");
};
