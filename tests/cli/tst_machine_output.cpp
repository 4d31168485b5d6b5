/*
 * Runs the same korvane commands under a plain and a German environment and compares what they
 * print. useLanguage() changes this process's environment, which the korvane processes started
 * afterwards take over, so it has to be called before each run whose language matters. One data
 * home, filled once in initTestCase(), serves every test, as the commands run here only read it.
 */
#include "support/korvane_process.h"
#include "support/temp_data_home.h"

#include <QtTest>

namespace {

/// The environment of one language, as a desktop session sets it.
struct Language {
    const char* lang;
    const char* language;
};

// LC_ALL and LC_MESSAGES take precedence over LANG, so a value left from the developer's session
// would hide the language set here. KORVANE_LANGUAGE is cleared as well, so the outcome depends on
// the two variables set above alone.
void useLanguage(const Language& language)
{
    qputenv("LANG", language.lang);
    qputenv("LANGUAGE", language.language);
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    qunsetenv("KORVANE_LANGUAGE");
}

constexpr Language kGerman{"de_DE.UTF-8", "de"};
constexpr Language kPlain{"C.UTF-8", ""};

} // namespace

/// What programs read from Korvane (its JSON and CSV, the metrics text) is the same in every
/// language; what people read follows theirs.
class TestMachineOutput : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_home.write(QStringLiteral("usage.json"),
                     R"({"2026-03-09":[1572864,65536,0,0],"2026-03-10":[5368709120,1536,2048,1]})");
        // The name "Café" brings a letter outside ASCII into the output, so a difference in
        // encoding would show as well.
        m_home.write(QStringLiteral("usage-networks.json"), R"({"networks":[
            {"id":"a1","name":"Café","type":"wifi","first":"2026-03-09","last":"2026-03-10"}],
            "days":{"2026-03-09":[0,1572864,65536],"2026-03-10":[0,5368709120,1536]}})");
        // Figures with decimals, which a German locale would write with a comma.
        m_home.write(QStringLiteral("speed_tests.json"), R"([
            {"ts":1773136800000,"download":93.75,"upload":11.5,"ping":12.25,"jitter":1.5,"net":"wifi",
             "server":"Oslo","ip":null,"data_used":123456789,"loaded_ping_down":48.5,"loaded_ping_up":30.25,
             "network_name":"Café","id":1}])");
    }

    // A failed check can leave a test while German is still set; this ends the run in the plain
    // language either way.
    void cleanupTestCase() { useLanguage(kPlain); }

    void sameInEveryLanguage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // A fixed period around the stored days, because the usage command would otherwise count
        // back from today and miss them.
        const QStringList period{"--from", "2026-03-01", "--to", "2026-03-10"};
        QTest::newRow("usage --json") << QStringList{"usage", "--json"} + period;
        QTest::newRow("usage --csv") << QStringList{"usage", "--csv"} + period;
        QTest::newRow("usage --networks --json") << QStringList{"usage", "--networks", "--json"} + period;
        QTest::newRow("usage --networks --csv") << QStringList{"usage", "--networks", "--csv"} + period;
        QTest::newRow("history --json") << QStringList{"history", "--json"};
        QTest::newRow("history --csv") << QStringList{"history", "--csv"};
        QTest::newRow("metrics") << QStringList{"metrics"};
    }

    void sameInEveryLanguage()
    {
        QFETCH(QStringList, arguments);
        useLanguage(kPlain);
        const KorvaneRun plain = runKorvane(arguments);
        useLanguage(kGerman);
        const KorvaneRun german = runKorvane(arguments);
        // Exit code and content are checked first: two runs that failed alike and printed nothing
        // would also compare equal.
        QCOMPARE(plain.exitCode, 0);
        QVERIFY(!plain.out.isEmpty());
        QCOMPARE(german.exitCode, 0);
        QCOMPARE(german.out.toUtf8(), plain.out.toUtf8());
    }

    void peopleReadTheirLanguage()
    {
        useLanguage(kGerman);
        const KorvaneRun history = runKorvane({QStringLiteral("history")});
        QCOMPARE(history.exitCode, 0);
        // The stored 93.75 is shown with one decimal, 93,8 in German and 93.8 in the plain
        // language, so rounding and separator are both seen.
        QVERIFY2(history.out.contains(QStringLiteral("93,8")), qPrintable(history.out));
        const KorvaneRun help = runKorvane({QStringLiteral("--help")});
        QVERIFY2(help.out.contains(QStringLiteral("Befehle")), qPrintable(help.out));
        useLanguage(kPlain);
        QVERIFY(runKorvane({QStringLiteral("history")}).out.contains(QStringLiteral("93.8")));
    }

private:
    TempDataHome m_home;
};

QTEST_GUILESS_MAIN(TestMachineOutput)
#include "tst_machine_output.moc"
