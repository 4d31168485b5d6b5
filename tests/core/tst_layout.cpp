/*
 * Checks the window-size rules at their edges: one table sets window sizes against the wide, rail
 * and roomy answers and the page padding, the other tells when two columns fit at a given text
 * scale.
 */
#include "core/layout.h"

#include <QtTest>

class TestLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Wide needs a width of 900 and a height of 540 together. Roomy begins at a width of 600, and
    // so does the rail, which a wide window gives up again.
    void classes_data()
    {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("rail");
        QTest::addColumn<bool>("roomy");
        QTest::addColumn<QMarginsF>("padding");
        QTest::newRow("899 x 800") << QSizeF(899, 800) << false << true << true << QMarginsF(24, 16, 24, 24);
        QTest::newRow("900 x 539: too low") << QSizeF(900, 539) << false << true << true << QMarginsF(24, 16, 24, 24);
        QTest::newRow("900 x 540") << QSizeF(900, 540) << true << false << true << QMarginsF(32, 20, 32, 32);
        QTest::newRow("600 x 300") << QSizeF(600, 300) << false << true << true << QMarginsF(24, 16, 24, 24);
        QTest::newRow("599 x 900") << QSizeF(599, 900) << false << false << false << QMarginsF(20, 12, 20, 24);
    }
    void classes()
    {
        QFETCH(QSizeF, window);
        QFETCH(bool, wide);
        QFETCH(bool, rail);
        QFETCH(bool, roomy);
        QFETCH(QMarginsF, padding);
        QCOMPARE(layout::isWideLayout(window), wide);
        QCOMPARE(layout::usesNavRail(window), rail);
        QCOMPARE(layout::isRoomyLayout(window), roomy);
        QCOMPARE(layout::pagePadding(window), padding);
    }

    // The width needed is 560 times the text scale, with the scale held between 1 and 3. A width
    // equal to it still fits.
    void twoColumns_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("textScale");
        QTest::addColumn<bool>("fits");
        QTest::newRow("600 at 1") << 600.0 << 1.0 << true;
        QTest::newRow("600 at 1.2 (needs 672)") << 600.0 << 1.2 << false;
        QTest::newRow("560 at 0.5 counts as 1") << 560.0 << 0.5 << true;
        QTest::newRow("559 at 0.5 counts as 1") << 559.0 << 0.5 << false;
        QTest::newRow("1680 at 4 counts as 3") << 1680.0 << 4.0 << true;
    }
    void twoColumns()
    {
        QFETCH(double, width);
        QFETCH(double, textScale);
        QFETCH(bool, fits);
        QCOMPARE(layout::fitsTwoColumns(width, textScale), fits);
    }
};

// No application object is created here, so the layout functions must work without one.
QTEST_APPLESS_MAIN(TestLayout)
#include "tst_layout.moc"
