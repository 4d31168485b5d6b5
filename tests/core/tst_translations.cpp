/*
 * Checks how languages are picked from the environment, how pseudo text is made, and what a live
 * Translations object does to texts, numbers and dates. The first two are plain functions fed from
 * tables. A Translations object acts on the whole application, so the tests keep it local: once it
 * is destroyed, lookups through QCoreApplication give the source text again. The last test lets
 * lupdate update a copy of a catalogue and reads the XML for texts without a translation.
 */
#include "core/format.h"
#include "core/translations.h"

#include <QtTest>

#include <optional>

namespace {

// Starts from an empty environment, so the variables of the machine running the tests have no
// influence.
QProcessEnvironment environment(const QStringList& assignments)
{
    QProcessEnvironment env;
    // Splits at the first equals sign and keeps the rest whole: "A=b=c" sets A to "b=c".
    for (const QString& assignment : assignments)
        env.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
    return env;
}

// With n left at -1 Qt takes the text as having no count and leaves %n alone; with n = 1 it picks
// the singular form and fills in the number.
QString translated(const char* context, const char* text, int n = -1)
{
    return QCoreApplication::translate(context, text, nullptr, n);
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void languagesFromTheEnvironment_data()
    {
        QTest::addColumn<QStringList>("assignments");
        QTest::addColumn<QStringList>("languages");
        QTest::newRow("nothing set") << QStringList{} << QStringList{};
        QTest::newRow("LANG") << QStringList{"LANG=de_DE.UTF-8"} << QStringList{"de_DE", "de"};
        QTest::newRow("LC_MESSAGES over LANG")
            << QStringList{"LANG=fr_FR.UTF-8", "LC_MESSAGES=de_AT.UTF-8"} << QStringList{"de_AT", "de"};
        // The encoding and the @ modifier are both cut off, so de_CH.UTF-8@euro gives de_CH and
        // then plain de.
        QTest::newRow("LC_ALL over both")
            << QStringList{"LANG=fr_FR.UTF-8", "LC_MESSAGES=fr_FR.UTF-8", "LC_ALL=de_CH.UTF-8@euro"}
            << QStringList{"de_CH", "de"};
        // A regional entry is followed by its plain language, the empty entries after fr_FR are
        // skipped, and LANG's language comes last.
        QTest::newRow("LANGUAGE's list first")
            << QStringList{"LANG=en_GB.UTF-8", "LANGUAGE=de:fr_FR::"} << QStringList{"de", "fr_FR", "fr", "en_GB", "en"};
        // gettext's rule: the C locale means untranslated, whatever LANGUAGE lists.
        QTest::newRow("C locale ignores LANGUAGE") << QStringList{"LANG=C.UTF-8", "LANGUAGE=de"} << QStringList{};
        QTest::newRow("POSIX") << QStringList{"LC_ALL=POSIX", "LANG=de_DE.UTF-8"} << QStringList{};
        QTest::newRow("our own first") << QStringList{"KORVANE_LANGUAGE=pseudo", "LANG=C"} << QStringList{"pseudo"};
        // The program's own variable goes in front of the locale's languages and does not replace
        // them.
        QTest::newRow("our own language")
            << QStringList{"KORVANE_LANGUAGE=de_DE", "LANG=fr_FR.UTF-8"} << QStringList{"de_DE", "de", "fr_FR", "fr"};
    }

    void languagesFromTheEnvironment()
    {
        QFETCH(QStringList, assignments);
        QFETCH(QStringList, languages);
        QCOMPARE(preferredLanguages(environment(assignments)), languages);
    }

    void pseudoTextIsMarkedLongerAndKeepsWhatQtFillsIn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pseudo");
        QTest::newRow("word") << "Settings" << "[Šéţţîñĝš ~]";
        // %1, %L2 and %n have to come through unchanged, or Qt would find no place to put the
        // values.
        QTest::newRow("placeholders") << "%1 of %L2, %n tests" << "[%1 öf %L2, %n ţéšţš ~~~~~]";
        QTest::newRow("markup") << "<b>Run</b> &amp; go" << "[<b>Ŕûñ</b> &amp; ĝö ~~~~~]";
        QTest::newRow("empty") << "" << "";
    }

    void pseudoTextIsMarkedLongerAndKeepsWhatQtFillsIn()
    {
        QFETCH(QString, text);
        QFETCH(QString, pseudo);
        QCOMPARE(PseudoTranslator::pseudo(text), pseudo);
        // Growth is asked of texts from ten characters on: the 19 of the placeholders row need at
        // least 25.65, and the result has 27.
        if (text.size() >= 10)
            QVERIFY(pseudo.size() >= text.size() * 1.35);
    }

    void englishHasItsPluralsAndItsOwnNumbers()
    {
        const Translations english(*QCoreApplication::instance(), {});
        QCOMPARE(english.language(), QStringLiteral("en"));
        QCOMPARE(translated("Format", "%n min ago", 1), QStringLiteral("1 min ago"));
        QCOMPARE(formatBytes(1.5 * 1024 * 1024), QStringLiteral("1.5 MB"));
        // The speed goes in as bytes per second: 187,500 times 8 is 1.5 million bits.
        QCOMPARE(formatLiveSpeed(true, 1.5e6 / 8).text(), QStringLiteral("1.5 Mbps"));
    }

    void germanFollowsItsConventions()
    {
        // The optional lets one translation end before the next is built in the same scope.
        std::optional<Translations> german;
        german.emplace(*QCoreApplication::instance(), QStringList{"de_DE", "de"});
        QCOMPARE(german->language(), QStringLiteral("de"));
        QCOMPARE(translated("Format", "Just now"), QStringLiteral("Gerade eben"));
        QCOMPARE(formatBytes(1.5 * 1024 * 1024), QStringLiteral("1,5 MB"));
        QCOMPARE(formatLiveSpeed(true, 1.5e6 / 8).text(), QStringLiteral("1,5 Mbit/s"));
        QCOMPARE(formatNumber(1234.5, 1), QStringLiteral("1234,5"));
        QCOMPARE(formatShownDate(QDate(2026, 3, 2), u"EEEE"), QStringLiteral("Montag"));
        // What programs read (the session bus's speed text) stays as English writes it.
        QCOMPARE(formatLiveSpeed(true, 1.5e6 / 8, Wording::plain).text(), QStringLiteral("1.5 Mbps"));
        german.reset();
        // The region the user named writes the numbers: Swiss German has a decimal point.
        german.emplace(*QCoreApplication::instance(), QStringList{"de_CH", "de"});
        QCOMPARE(german->language(), QStringLiteral("de"));
        QCOMPARE(formatNumber(2.5, 1), QStringLiteral("2.5"));
        german.reset();
        // Gone again with the translation: the next one starts from English.
        QCOMPARE(translated("Format", "Just now"), QStringLiteral("Just now"));
    }

    void unknownLanguageFallsBackToEnglish()
    {
        // No catalogue matches either name, so English is used with its plural forms and its
        // decimal point.
        const Translations none(*QCoreApplication::instance(), {"xx_YY", "xx"});
        QCOMPARE(none.language(), QStringLiteral("en"));
        QCOMPARE(translated("Format", "%n min ago", 2), QStringLiteral("2 min ago"));
        QCOMPARE(formatNumber(2.5, 1), QStringLiteral("2.5"));
    }

    void pseudoTranslatesEverything()
    {
        const Translations pseudo(*QCoreApplication::instance(), {"pseudo"});
        QCOMPARE(translated("Format", "Just now"), QStringLiteral("[Ĵûšţ ñöŵ ~]"));
        QCOMPARE(formatNumber(2.5, 1), QStringLiteral("2,5"));
    }

    void eachCatalogueIsCompleteAndCurrent_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("German") << "korvane_de.ts" << QStringList{};
        // English's holds the plural forms only: a new "%n tests" missing there reads "1 tests".
        QTest::newRow("English plurals") << "korvane_en.ts" << QStringList{"-pluralonly"};
    }

    void eachCatalogueIsCompleteAndCurrent()
    {
        // lupdate run over the sources into a copy: every text the sources hold is in the
        // catalogue, translated and not marked for review.
        QFETCH(QString, catalogue);
        QFETCH(QStringList, options);
        const QString lupdate = QStringLiteral("/usr/lib/qt6/bin/lupdate");
        // A missing tool fails the test instead of skipping it, since nothing would have been
        // checked.
        QVERIFY2(QFileInfo(lupdate).isExecutable(), "lupdate is missing: scripts/setup installs it");
        QTemporaryDir dir;
        const QString copy = dir.filePath(catalogue);
        QVERIFY(QFile::copy(QStringLiteral(KORVANE_SOURCE_DIR "/translations/") + catalogue, copy));
        QProcess run;
        run.setWorkingDirectory(QStringLiteral(KORVANE_SOURCE_DIR));
        // The relative src is resolved against the working directory set above, and names after
        // -ts are the files lupdate rewrites, here the copy.
        run.start(lupdate, options + QStringList{QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                                                 QStringLiteral("src"), QStringLiteral("-extensions"),
                                                 QStringLiteral("cpp,h,qml,js"), QStringLiteral("-ts"), copy});
        QVERIFY(run.waitForFinished(120000));
        QCOMPARE(run.exitCode(), 0);
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QString context;
        QString source;
        QStringList untranslated;
        // In a .ts file a context's name and a message's source come before the translation, so
        // the last ones read belong to it.
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"name")
                context = xml.readElementText();
            else if (xml.name() == u"source")
                source = xml.readElementText();
            else if (xml.name() == u"translation") {
                const QString type = xml.attributes().value(QStringLiteral("type")).toString();
                // A plural translation holds its forms in child elements, which readElementText
                // would otherwise report as an error.
                const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                // These texts are gone from the sources, so they need no translation.
                if (type == u"obsolete" || type == u"vanished")
                    continue;
                if (type == u"unfinished" || text.trimmed().isEmpty())
                    untranslated << context + QStringLiteral(": ") + source;
            }
        }
        // atEnd() is also true after a parse error, so without this check a file cut short could
        // pass as complete.
        QVERIFY(!xml.hasError());
        QVERIFY2(untranslated.isEmpty(),
                 qPrintable(QStringLiteral("%1 texts are not translated (scripts/translations adds them):\n")
                                .arg(untranslated.size()) +
                            untranslated.mid(0, 30).join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
