/*
 * Pins down the exact bytes CsvWriter produces for text, numbers, timestamps and record endings.
 * Qt Test calls a _data slot to fill a table, then runs the slot of the same name once per row,
 * where QFETCH reads the columns by name and type. A column renamed or retyped in one of the two
 * must change in the other as well.
 */
#include "core/csv.h"

#include <QtTest>

#include <limits>

class TestCsv : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void text_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("plain") << QStringLiteral("Home") << QByteArray("Home");
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("UTF-8") << QStringLiteral("Café Ôle") << QByteArray("Caf\xc3\xa9 \xc3\x94le");
        QTest::newRow("comma") << QStringLiteral("a,b") << QByteArray("\"a,b\"");
        QTest::newRow("quotes doubled") << QStringLiteral("say \"hi\"") << QByteArray("\"say \"\"hi\"\"\"");
        QTest::newRow("line feed") << QStringLiteral("a\nb") << QByteArray("\"a\nb\"");
        QTest::newRow("carriage return") << QStringLiteral("a\rb") << QByteArray("\"a\rb\"");
        QTest::newRow("blank kept") << QStringLiteral(" a ") << QByteArray(" a ");
        // A leading =, +, -, @ or tab gets an apostrophe in front, so that a spreadsheet takes the
        // cell as text. The apostrophe alone calls for no quotes.
        QTest::newRow("formula") << QStringLiteral("=1+1") << QByteArray("'=1+1");
        QTest::newRow("plus") << QStringLiteral("+49 Mobile") << QByteArray("'+49 Mobile");
        QTest::newRow("minus") << QStringLiteral("-Home-") << QByteArray("'-Home-");
        QTest::newRow("at") << QStringLiteral("@SUM(A1)") << QByteArray("'@SUM(A1)");
        QTest::newRow("tab") << QStringLiteral("\t=1") << QByteArray("'\t=1");
        // The apostrophe goes in before the quoting, so it ends up inside the outer quotes.
        QTest::newRow("formula quoted too") << QStringLiteral("=HYPERLINK(\"x\",\"y\")")
                                            << QByteArray("\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\"");
        QTest::newRow("sign inside kept") << QStringLiteral("Home=1") << QByteArray("Home=1");
    }
    void text()
    {
        QFETCH(QString, value);
        QFETCH(QByteArray, field);
        QCOMPARE(CsvWriter::text(value), field);
    }

    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("whole") << 1200.0 << QByteArray("1200");
        QTest::newRow("shortest") << 94.3 << QByteArray("94.3");
        QTest::newRow("no exponent, small") << 1e-7 << QByteArray("0.0000001");
        QTest::newRow("no exponent, large") << 1e21 << QByteArray("1000000000000000000000");
        QTest::newRow("negative") << -0.25 << QByteArray("-0.25");
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << QByteArray();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << QByteArray();
    }
    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QByteArray, field);
        QCOMPARE(CsvWriter::number(value), field);
        // NaN and infinity give an empty field, which has no number to read back. For the rest,
        // QCOMPARE allows doubles a tiny relative difference.
        if (!field.isEmpty())
            QCOMPARE(field.toDouble(), value);
    }

    // The largest qint64 has more digits than a double can hold: by way of a double it would come
    // out as 9223372036854775808.
    void wholeNumbersAsTheyAre()
    {
        QCOMPARE(CsvWriter::number(std::numeric_limits<qint64>::max()), QByteArray("9223372036854775807"));
        QCOMPARE(CsvWriter::number(qint64(0)), QByteArray("0"));
    }

    void timestamps_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("UTC") << 0 << QByteArray("2026-12-17T21:05:09+00:00");
        QTest::newRow("east, half hours") << 19800 << QByteArray("2026-12-18T02:35:09+05:30");
        QTest::newRow("west") << -10800 << QByteArray("2026-12-17T18:05:09-03:00");
    }
    void timestamps()
    {
        QFETCH(int, offset);
        QFETCH(QByteArray, text);
        // The 750 ms must be dropped, not rounded up to second 10. At +19800 s (5:30 h) 21:05
        // becomes 02:35 on the next day.
        const QDateTime utc(QDate(2026, 12, 17), QTime(21, 5, 9, 750), Qt::UTC);
        QCOMPARE(CsvWriter::timestamp(utc.toOffsetFromUtc(offset)), text);
    }

    void recordsEndInCrLf()
    {
        CsvWriter csv;
        csv.row({"a", "b"});
        // row() joins fields that are already encoded, so the quotes from text() are not doubled.
        // The empty last field still gets its comma.
        csv.row({CsvWriter::text(QStringLiteral("x,y")), QByteArray()});
        QCOMPARE(csv.data(), QByteArray("a,b\r\n\"x,y\",\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestCsv)
#include "tst_csv.moc"
