// Korvane in the pseudo-language, as a screen reader reads it on every page, wide and narrow:
// every text it shows went through the translation (it comes back marked "[Šéţţîñĝš ~]"), so
// that a language other than English never meets an English text left behind. What is data, not
// wording (figures, a server's or a network's name, the names of months and days, which the
// locale gives), is not marked and is let through.

#include "core/translations.h"
#include "support/temp_data_home.h"
#include "support/window_on_display.h"

#include <QJsonArray>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

/// A text with its marked parts taken out, innermost first (a marked text may hold another in
/// its %1): what is left was not translated.
QString unmarkedPart(QString text)
{
    static const QRegularExpression marked(QStringLiteral(R"(\[[^\[\]]*~\])"));
    for (QString before; before != text;) {
        before = text;
        text.replace(marked, QStringLiteral(" "));
    }
    return text;
}

/// The words of data the fixture shows, and the calendar's names in the language whose numbers
/// the pseudo-language writes.
QStringList dataWords()
{
    QStringList words{QStringLiteral("Korvane"), QStringLiteral("Brelvik"), QStringLiteral("Cloudflare"), QStringLiteral("Oslo"), QStringLiteral("Amsterdam"),
                      QStringLiteral("localhost"), QStringLiteral("release")};
    const QLocale german(QLocale::German);
    for (int month = 1; month <= 12; ++month)
        for (const auto format : {QLocale::LongFormat, QLocale::ShortFormat, QLocale::NarrowFormat})
            words << german.monthName(month, format) << german.standaloneMonthName(month, format);
    for (int day = 1; day <= 7; ++day)
        for (const auto format : {QLocale::LongFormat, QLocale::ShortFormat, QLocale::NarrowFormat})
            words << german.dayName(day, format) << german.standaloneDayName(day, format);
    return words;
}

/// The English left in a text: its unmarked words of two letters or more that are not data.
QStringList englishIn(const QString& text)
{
    static const QStringList data = dataWords();
    static const QRegularExpression word(QStringLiteral(R"([A-Za-z][A-Za-z.]+)"));
    QStringList left;
    auto words = word.globalMatch(unmarkedPart(text));
    while (words.hasNext()) {
        const QString found = words.next().captured();
        QString bare = found;
        while (bare.endsWith(u'.'))
            bare.chop(1);
        if (bare.size() >= 2 && !data.contains(found) && !data.contains(bare))
            left << found;
    }
    return left;
}

} // namespace

class TestPseudoLanguage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (!WindowOnDisplay::canRun())
            QSKIP("needs Xvfb and xdotool");
        m_data = std::make_unique<TempDataHome>();
        m_data->write(QStringLiteral("speed_tests.json"),
                      R"([{"id":1,"ts":1766000000500,"download":94.3,"upload":20.5,"ping":12.5,"jitter":1.25,"net":"wifi",)"
                      R"("server":"Amsterdam","ip":null,"data_used":1000,"loaded_ping_down":48.5}])");
        m_data->write(QStringLiteral("usage.json"), R"({"2026-03-09":[1572864,65536,0,0]})");
        m_window = std::make_unique<WindowOnDisplay>();
        QVERIFY2(m_window->error().isEmpty(), qPrintable(m_window->error()));
        QVERIFY(m_window->startDisplay());
        QProcessEnvironment pseudo;
        pseudo.insert(QStringLiteral("KORVANE_LANGUAGE"), QStringLiteral("pseudo"));
        QVERIFY(m_window->start({}, pseudo));
    }

    void cleanupTestCase() { m_window.reset(); }

    void noTextIsLeftInEnglish_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("width");
        for (const QString& page : kPages) {
            QTest::addRow("%s wide", qPrintable(page)) << page << 1100;
            QTest::addRow("%s narrow", qPrintable(page)) << page << 420;
        }
    }

    void noTextIsLeftInEnglish()
    {
        QFETCH(QString, page);
        QFETCH(int, width);
        QVERIFY(m_window->resize(width, 6000)); // the whole page in the tree
        QVERIFY(m_window->showPage(page));
        // The page shown once the navigation marks it current, and read once it has built and
        // laid itself out: two reads in a row that find the same nodes.
        const QString current = PseudoTranslator::pseudo(navigationNames(width).at(kPages.indexOf(page)));
        const QString currentPage = PseudoTranslator::pseudo(QStringLiteral("Current page"));
        const auto isCurrent = [&](const SeenNode& node) { return node.name == current && node.description == currentPage; };
        QList<SeenNode> seen;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                seen = m_window->shown();
                return std::any_of(seen.begin(), seen.end(), isCurrent);
            }(),
            20000);
        for (qsizetype before = -1, reads = 0; before != seen.size() && reads < 20; ++reads) {
            before = seen.size();
            QTest::qWait(700);
            seen = m_window->shown();
        }
        QStringList faults;
        for (const SeenNode& node : seen) {
            for (const QString& text : {node.name, node.description}) {
                const QStringList english = englishIn(text);
                if (!english.isEmpty())
                    faults << QStringLiteral("%1 \"%2\": %3").arg(node.role, text, english.join(u' '));
            }
        }
        faults.removeDuplicates();
        QVERIFY2(seen.size() > 12, qPrintable(describe(seen)));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // A sheet and a dialog, opened as a screen reader opens them, and the tray's menu.
    void sheetsDialogsAndTheTrayMenu()
    {
        QVERIFY(m_window->resize(1100, 6000));
        QVERIFY(m_window->showPage(QStringLiteral("settings")));
        const auto shownAs = [](const char* english) { return PseudoTranslator::pseudo(QString::fromUtf8(english)).chopped(3).mid(1); };
        const atspi::Node app = m_window->application();
        for (const char* opener : {"Speed unit", "Clear speed test history"}) {
            std::optional<atspi::Node> row;
            QTRY_VERIFY_WITH_TIMEOUT((row = atspi::findNode(m_window->a11y(), app, [&](const QString& name) {
                                          return name.contains(shownAs(opener));
                                      })).has_value(),
                                     10000);
            QVERIFY(atspi::press(m_window->a11y(), *row));
            QTRY_VERIFY_WITH_TIMEOUT(dialogShown(), 5000);
            QStringList faults;
            for (const SeenNode& node : m_window->shown())
                for (const QString& text : {node.name, node.description})
                    if (!englishIn(text).isEmpty())
                        faults << QStringLiteral("%1 \"%2\"").arg(node.role, text);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
            QVERIFY(m_window->pressKey(QStringLiteral("Escape")));
            QTRY_VERIFY_WITH_TIMEOUT(!dialogShown(), 5000);
        }
        const QJsonArray menu = primaryStatus().value(QStringLiteral("trayMenu")).toArray();
        QVERIFY(menu.size() >= 3);
        for (const QJsonValue& item : menu)
            QVERIFY2(englishIn(item.toString()).isEmpty(), qPrintable(item.toString()));
    }

private:
    bool dialogShown() const
    {
        const QList<SeenNode> seen = m_window->shown();
        return std::any_of(seen.begin(), seen.end(), [](const SeenNode& node) { return node.role == u"dialog"; });
    }

    std::unique_ptr<TempDataHome> m_data;
    std::unique_ptr<WindowOnDisplay> m_window;
};

QTEST_GUILESS_MAIN(TestPseudoLanguage)
#include "tst_pseudo_language.moc"
