#include "core/translations.h"

#include "core/format.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

/// "de_DE.UTF-8@euro" → "de_DE", "de"; "" for C and POSIX.
QStringList languagesOf(QString tag)
{
    tag = tag.section(u'@', 0, 0).section(u'.', 0, 0).trimmed();
    if (tag.isEmpty() || tag == u"C" || tag == u"POSIX")
        return {};
    QStringList out{tag};
    const QString language = tag.section(u'_', 0, 0);
    if (language != tag)
        out << language;
    return out;
}

/// A letter's accented twin: still readable, and plainly not the English text.
QChar accented(QChar c)
{
    static const QString plain = QStringLiteral("ACEGHIJKLNORSTUWYZacegiklnorstuwyz");
    static const QString marked = QStringLiteral("ÅÇÉĜĤÎĴĶĹÑÖŔŠŢÛŴÝŽåçéĝîķļñöŕšţûŵýž");
    const qsizetype at = plain.indexOf(c);
    return at < 0 ? c : marked[at];
}

/// The length of a placeholder Qt fills in at `at` (%1, %99, %n, %L1, %Ln), or 0.
qsizetype placeholderAt(const QString& text, qsizetype at)
{
    if (text[at] != u'%' || at + 1 >= text.size())
        return 0;
    qsizetype end = at + 1;
    if (text[end] == u'L' && end + 1 < text.size())
        ++end;
    if (text[end] == u'n')
        return end + 1 - at;
    qsizetype digits = end;
    while (digits < text.size() && text[digits].isDigit() && digits - end < 2)
        ++digits;
    return digits > end ? digits - at : 0;
}

} // namespace

QStringList preferredLanguages(const QProcessEnvironment& environment)
{
    QStringList out;
    const QString own = environment.value(QStringLiteral("KORVANE_LANGUAGE")).trimmed();
    if (!own.isEmpty())
        out << (own == u"pseudo" ? QStringList{own} : languagesOf(own));
    QString locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = environment.value(QString::fromLatin1(name));
        if (!locale.isEmpty())
            break;
    }
    const QStringList localeLanguages = languagesOf(locale);
    if (!localeLanguages.isEmpty()) {
        const QStringList listed = environment.value(QStringLiteral("LANGUAGE")).split(u':', Qt::SkipEmptyParts);
        for (const QString& entry : listed)
            out << languagesOf(entry);
        out << localeLanguages;
    }
    out.removeDuplicates();
    return out;
}

QString PseudoTranslator::translate(const char* context, const char* sourceText, const char*, int) const
{
    // A date pattern is read by the formatter, not shown: its letters must stay what they are.
    if (qstrcmp(context, "DatePattern") == 0)
        return {};
    return pseudo(QString::fromUtf8(sourceText));
}

QString PseudoTranslator::pseudo(const QString& text)
{
    if (text.isEmpty())
        return text;
    QString out;
    out.reserve(text.size() * 2 + 4);
    out += u'[';
    for (qsizetype i = 0; i < text.size();) {
        if (const qsizetype placeholder = placeholderAt(text, i)) {
            out += QStringView(text).sliced(i, placeholder);
            i += placeholder;
        } else if (text[i] == u'<' || text[i] == u'&') {
            // Markup and entities stay whole, so rich text still renders.
            const qsizetype end = text.indexOf(text[i] == u'<' ? u'>' : u';', i);
            const qsizetype stop = end < 0 ? i + 1 : end + 1;
            out += QStringView(text).sliced(i, stop - i);
            i = stop;
        } else {
            out += accented(text[i++]);
        }
    }
    // About 40 % longer in all, the brackets and the blank included.
    const auto padding = std::max<qsizetype>(1, qsizetype(std::lround(text.size() * 0.4)) - 3);
    out += u' ';
    out += QString(padding, u'~');
    out += u']';
    return out;
}

Translations::Translations(QCoreApplication& app, const QStringList& languages)
    : m_app(app)
{
    for (const QString& language : languages) {
        if (language == u"pseudo") {
            install(std::make_unique<PseudoTranslator>());
            m_language = language;
            // Numbers as a language with a decimal comma writes them, to show where one is built
            // by hand.
            setDisplayLocale(QLocale(QLocale::German));
            return;
        }
        if (language == u"en" || language.startsWith(u"en_"))
            break;
        auto own = std::make_unique<QTranslator>();
        const QString file = QStringLiteral(":/i18n/korvane_%1.qm").arg(language);
        if (!QFile::exists(file))
            continue;
        if (!own->load(file)) {
            qWarning().noquote() << "The translation" << file << "could not be read";
            continue;
        }
        install(std::move(own));
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(QStringLiteral("qt_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            install(std::move(qt));
        m_language = language;
        // Numbers and dates as the user's region of that language writes them (Swiss German
        // has a decimal point), when the user named one.
        const auto regional = std::find_if(languages.begin(), languages.end(), [&language](const QString& tag) {
            return tag.section(u'_', 0, 0) == language.section(u'_', 0, 0) && tag.contains(u'_');
        });
        setDisplayLocale(QLocale(regional != languages.end() ? *regional : language));
        return;
    }
    // English: its catalogue holds only the plural forms ("1 test", "2 tests").
    auto english = std::make_unique<QTranslator>();
    if (english->load(QStringLiteral(":/i18n/korvane_en.qm")))
        install(std::move(english));
    else
        qWarning() << "The English plural forms could not be read";
    setDisplayLocale(QLocale::c());
}

Translations::~Translations()
{
    for (const auto& translator : m_installed)
        QCoreApplication::removeTranslator(translator.get());
    setDisplayLocale(QLocale::c());
}

bool Translations::install(std::unique_ptr<QTranslator> translator)
{
    if (!m_app.installTranslator(translator.get()))
        return false;
    m_installed.push_back(std::move(translator));
    return true;
}
