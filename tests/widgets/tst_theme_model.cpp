#include "widgets/theme_model.h"

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QSignalSpy>
#include <QtTest>

class TestThemeModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void modeAndSystemChooseTheTheme_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("systemDark");
        QTest::addColumn<bool>("dark");
        QTest::newRow("system, light desktop") << int(ThemeMode::system) << false << false;
        QTest::newRow("system, dark desktop") << int(ThemeMode::system) << true << true;
        QTest::newRow("light whatever the desktop") << int(ThemeMode::light) << true << false;
        QTest::newRow("dark whatever the desktop") << int(ThemeMode::dark) << false << true;
    }
    void modeAndSystemChooseTheTheme()
    {
        QFETCH(int, mode);
        QFETCH(bool, systemDark);
        QFETCH(bool, dark);
        const ThemeModel theme(0xFFFF6D00u, ThemeMode(mode), systemDark);
        QCOMPARE(theme.dark(), dark);
        const ThemeColors expected = ThemeColors::build(0xFFFF6D00u, dark);
        QCOMPARE(theme.page(), QColor::fromRgba(expected.pageBackground));
        QCOMPARE(theme.fill(), QColor::fromRgba(expected.brand.fill));
        // Component colours: the navigation indicator is the accent, lighter on light pages.
        QCOMPARE(theme.navigationIndicator().rgb(), QColor::fromRgba(expected.brand.accent).rgb());
        QCOMPARE(theme.navigationIndicator().alpha(), dark ? 56 : 41);
        QCOMPARE(theme.dialog(), QColor::fromRgba(expected.scheme.surfaceContainerHigh));
    }

    void typeScale()
    {
        ThemeModel::registerFonts(); // Outfit ships with the program
        QVERIFY(QFontDatabase::families().contains(QStringLiteral("Outfit")));
        const ThemeModel theme(0xFFFF6D00u, ThemeMode::light, false);
        QCOMPARE(theme.displayLarge().family(), QStringLiteral("Outfit"));
        QCOMPARE(theme.headlineSmall().family(), QStringLiteral("Outfit"));
        QCOMPARE(theme.headlineSmall().weight(), QFont::Bold);
        QCOMPARE(theme.titleLarge().family(), QStringLiteral("Outfit"));
        QCOMPARE(theme.titleLarge().weight(), QFont::DemiBold);
        QCOMPARE(theme.titleMedium().family(), QStringLiteral("Manrope"));
        QCOMPARE(theme.bodyMedium().pixelSize(), 14);
        QCOMPARE(theme.labelSmall().pixelSize(), 11);
    }

    void changesAnimateOver450ms()
    {
        ThemeModel theme(0xFFFF6D00u, ThemeMode::light, false);
        const QColor lightPage = theme.page();
        const QColor darkPage = QColor::fromRgba(ThemeColors::build(0xFFFF6D00u, true).pageBackground);
        QList<QColor> pages;
        connect(&theme, &ThemeModel::changed, this, [&] { pages << theme.page(); });
        QElapsedTimer timer;
        timer.start();
        theme.setMode(ThemeMode::dark);
        QVERIFY(theme.dark());
        QTRY_COMPARE(theme.page(), darkPage);
        QVERIFY(timer.elapsed() >= 400);
        // Colours in between on the way, each step darker than the last.
        QVERIFY(pages.size() > 5);
        QVERIFY(
            std::any_of(pages.begin(), pages.end(), [&](const QColor& c) { return c != lightPage && c != darkPage; }));
        for (qsizetype i = 1; i < pages.size(); ++i)
            QVERIFY(pages[i].lightness() <= pages[i - 1].lightness());
        // The same mode again changes nothing.
        QTest::qWait(ThemeModel::kAnimationMs); // the animation's last frames
        pages.clear();
        theme.setMode(ThemeMode::dark);
        QTest::qWait(50);
        QVERIFY(pages.isEmpty());
    }
};

QTEST_MAIN(TestThemeModel)
#include "tst_theme_model.moc"
