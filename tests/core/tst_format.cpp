/*
 * Checks the texts shown to the user for speeds, sizes, latencies, times, day keys and network
 * types, mostly at the values where the unit or the number of decimals changes. The tables come in
 * pairs: a _data slot fills the rows and the slot of the same name formats one row and compares
 * the text. The tests of formatWhen depend on the time zone set in initTestCase, which Qt Test
 * runs before the first table is built. The current time is passed in as a fixed clock, so the
 * results do not depend on the day of the run.
 */
#include "core/date_pattern.h"
#include "core/format.h"

#include <QtTest>

#include <cmath>
#include <ctime>
#include <limits>

namespace {

// Reads an ISO time. The texts used here carry no offset, so they mean local time, which is London
// once initTestCase has run.
QDateTime at(const char* text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

} // namespace

class TestFormat : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Local time matters to formatWhen; London has a clock change inside the rows below.
        qputenv("TZ", "Europe/London");
        // qputenv only changes the environment; tzset makes the C library read TZ again.
        tzset();
    }

    // The speed is in bytes per second for both settings. Byte units step by 1024, while bit units
    // multiply by 8 and step by 1000: 1.5e6 bytes are 12e6 bits, so 12 Mbps. One decimal is shown
    // below ten and none from there on.
    void liveSpeed_data()
    {
        QTest::addColumn<bool>("bits");
        QTest::addColumn<double>("speed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero bytes") << false << 0.0 << "0 KB/s";
        QTest::newRow("zero bits") << true << 0.0 << "0 Kbps";
        QTest::newRow("negative") << false << -5.0 << "0 KB/s";
        QTest::newRow("nan") << true << kNaN << "0 Kbps";
        QTest::newRow("infinite") << false << kInf << "0 KB/s";
        // 51 / 1024 is 0.0498, which rounds to nothing and then reads "0" without a decimal; 52 /
        // 1024 is 0.0508 and gives 0.1.
        QTest::newRow("below a tenth") << false << 51.0 << "0 KB/s";
        QTest::newRow("a tenth") << false << 52.0 << "0.1 KB/s";
        // The decimal goes when rounding reaches ten, not when the value does: 10188 / 1024 is
        // 9.949, so 9.9, but 10189 / 1024 is 9.9502 and reads "10", not "10.0".
        QTest::newRow("last decimal") << false << 10188.0 << "9.9 KB/s";
        QTest::newRow("first whole") << false << 10189.0 << "10 KB/s";
        QTest::newRow("top of KB/s") << false << 1023487.0 << "999 KB/s";
        // The unit changes as soon as the number would round to 1000: 1023488 / 1024 is exactly
        // 999.5, so it moves on to MB/s, where 0.976 rounds to 1.0.
        QTest::newRow("bottom of MB/s") << false << 1023488.0 << "1.0 MB/s";
        QTest::newRow("top of MB/s") << false << 1048051711.0 << "999 MB/s";
        QTest::newRow("bottom of GB/s") << false << 1048051712.0 << "1.0 GB/s";
        QTest::newRow("top of Kbps") << true << 124937.0 << "999 Kbps";
        // 124938 bytes are 999504 bits, or 999.504 Kbps, just past the 999.5 at which the next
        // unit takes over.
        QTest::newRow("bottom of Mbps") << true << 124938.0 << "1.0 Mbps";
        QTest::newRow("12 Mbps") << true << 1.5e6 << "12 Mbps";
        QTest::newRow("top of Mbps") << true << 124937499.0 << "999 Mbps";
        QTest::newRow("bottom of Gbps") << true << 124937500.0 << "1.0 Gbps";
        // 12.5 tells the rounding modes apart: rounding half to even would give 12.
        QTest::newRow("half rounds away from zero") << false << 1024 * 12.5 << "13 KB/s";
    }
    void liveSpeed()
    {
        QFETCH(bool, bits);
        QFETCH(double, speed);
        QFETCH(QString, expected);
        QCOMPARE(formatLiveSpeed(bits, speed).text(), expected);
    }

    // Sizes step by 1024 and change unit at 999.5, except that plain bytes run up to 1023. KB has
    // no decimals, MB has one below 100, and GB and TB have two below 10 and one below 100. TB is
    // the last unit, so its number may grow past 999.
    void bytes_data()
    {
        QTest::addColumn<double>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << "0 B";
        QTest::newRow("negative") << -1.0 << "0 B";
        QTest::newRow("nan") << kNaN << "0 B";
        // Bytes are cut down to a whole number; rounding would give 11.
        QTest::newRow("fraction") << 10.7 << "10 B";
        QTest::newRow("top of B") << 1023.0 << "1023 B";
        QTest::newRow("bottom of KB") << 1024.0 << "1 KB";
        QTest::newRow("top of KB") << 1023487.0 << "999 KB";
        QTest::newRow("bottom of MB") << 1023488.0 << "1.0 MB";
        // The edge is 99.95 MB, which is 104805171.2 bytes: one byte count below it still reads
        // 99.9, the next rounds to 100 and loses its decimal.
        QTest::newRow("last MB decimal") << 104805171.0 << "99.9 MB";
        QTest::newRow("first whole MB") << 104805172.0 << "100 MB";
        QTest::newRow("top of MB") << 1048051711.0 << "999 MB";
        // With two decimals the early change of unit shows: 999.5 MB is 0.976 GB and reads 0.98,
        // where the live speed rounds the same count to 1.0.
        QTest::newRow("bottom of GB") << 1048051712.0 << "0.98 GB";
        QTest::newRow("5 GB") << 5.0 * (1 << 30) << "5.00 GB";
        QTest::newRow("one GB decimal") << 50.0 * (1 << 30) << "50.0 GB";
        QTest::newRow("top of GB") << 1073204953087.0 << "999 GB";
        QTest::newRow("bottom of TB") << 1073204953088.0 << "0.98 TB";
        // ldexp gives 2 to the power of 40 as a double; the shift used for GB would not fit an int
        // here.
        QTest::newRow("1 TB") << std::ldexp(1.0, 40) << "1.00 TB";
        QTest::newRow("2000 TB") << 2000 * std::ldexp(1.0, 40) << "2000 TB";
    }
    void bytes()
    {
        QFETCH(double, bytes);
        QFETCH(QString, expected);
        QCOMPARE(formatBytes(bytes), expected);
    }

    // The input is in megabits per second for both units. Two decimals are shown below 9.995, one
    // below 999.95 and none from there on. There is no larger unit, so 1000 Mbps stays as it is.
    void testSpeed_data()
    {
        // The enum travels through the table as an int, which needs no metatype of its own, and is
        // cast back in testSpeed().
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("mbps");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << int(TestUnit::mbps) << 0.0 << "0.00 Mbps";
        QTest::newRow("nan") << int(TestUnit::mbs) << kNaN << "0.00 MB/s";
        QTest::newRow("two decimals") << int(TestUnit::mbps) << 9.994 << "9.99 Mbps";
        QTest::newRow("one decimal") << int(TestUnit::mbps) << 9.995 << "10.0 Mbps";
        QTest::newRow("top of one decimal") << int(TestUnit::mbps) << 999.94 << "999.9 Mbps";
        QTest::newRow("whole") << int(TestUnit::mbps) << 999.95 << "1000 Mbps";
        // MB/s counts in units of 1024 * 1024 bytes: 100 Mbps are 12,500,000 bytes, and divided by
        // 1048576 that is 11.92.
        QTest::newRow("MB/s") << int(TestUnit::mbs) << 100.0 << "11.9 MB/s";
        QTest::newRow("MB/s small") << int(TestUnit::mbs) << 8.0 << "0.95 MB/s";
    }
    void testSpeed()
    {
        QFETCH(int, unit);
        QFETCH(double, mbps);
        QFETCH(QString, expected);
        QCOMPARE(formatTestSpeed(TestUnit(unit), mbps).text(), expected);
    }

    void ms_data()
    {
        QTest::addColumn<double>("ms");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("one decimal") << 9.94 << "9.9";
        // Here the value before rounding decides on the decimal: 9.96 is below ten, so it keeps
        // one and reads "10.0", unlike the live speed, which would drop it.
        QTest::newRow("rounds to ten") << 9.96 << "10.0";
        QTest::newRow("whole") << 10.4 << "10";
        QTest::newRow("half up") << 10.5 << "11";
    }
    void ms()
    {
        QFETCH(double, ms);
        QFETCH(QString, expected);
        QCOMPARE(formatMs(ms), expected);
    }
    void msNone() { QCOMPARE(formatMs(std::nullopt), QStringLiteral("--")); }

    // The rules apply in order: under a minute, then minutes, then the calendar day. Minutes are
    // rounded down, so 3599 s is 59 min.
    void when_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<bool>("use24h");
        QTest::addColumn<bool>("withYear");
        QTest::addColumn<QString>("expected");
        const QDateTime afternoon = at("2026-03-10T15:00:00");
        QTest::newRow("59 s") << afternoon << afternoon.addSecs(-59) << false << false << "Just now";
        QTest::newRow("60 s") << afternoon << afternoon.addSecs(-60) << false << false << "1 min ago";
        QTest::newRow("59 min 59 s") << afternoon << afternoon.addSecs(-3599) << false << false << "59 min ago";
        QTest::newRow("61 min, same day") << afternoon << afternoon.addSecs(-61 * 60) << false << false << "1:59 PM";
        QTest::newRow("61 min, 24 h") << afternoon << afternoon.addSecs(-61 * 60) << true << false << "13:59";
        // A time ahead of now must not count as "Just now", though its age is below 60 s; it shows
        // the clock time.
        QTest::newRow("later than now") << afternoon << afternoon.addSecs(3600) << false << false << "4:00 PM";
        // The age in minutes goes before the change of day, so 20 minutes across midnight is not
        // "Yesterday".
        QTest::newRow("yesterday, 20 min ago")
            << at("2026-03-10T00:10:00") << at("2026-03-09T23:50:00") << false << false << "20 min ago";
        QTest::newRow("yesterday") << at("2026-03-10T01:00:00") << at("2026-03-09T23:50:00") << false << false
                                   << "Yesterday 11:50 PM";
        QTest::newRow("6 days") << afternoon << afternoon.addDays(-6) << false << false << "Wed 3:00 PM";
        // Seven days back is the same weekday as today, so a weekday name would mislead; the date
        // takes over and the clock time is left out.
        QTest::newRow("7 days") << afternoon << afternoon.addDays(-7) << false << false << "3 Mar";
        QTest::newRow("7 days with year") << afternoon << afternoon.addDays(-7) << true << true << "3 Mar 2026";
        // 29 March 2026 has 23 hours in London: still "yesterday" the next morning.
        QTest::newRow("after a short day")
            << at("2026-03-30T00:30:00") << at("2026-03-29T00:10:00") << true << false << "Yesterday 00:10";
    }
    void when()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, time);
        QFETCH(bool, use24h);
        QFETCH(bool, withYear);
        QFETCH(QString, expected);
        QCOMPARE(formatWhen(time, use24h, withYear, fixedClock(now)), expected);
    }

    // The number of letters picks the form: EEE is a short name, EEEE the full one and EEEEE its
    // first letter, and likewise for M. A single d, h or s is not padded with zeros.
    void pattern_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        const QDateTime evening = at("2026-03-10T21:05:07.042");
        QTest::newRow("log stamp") << evening << "MM-dd HH:mm:ss.SSS"
                                   << "03-10 21:05:07.042";
        QTest::newRow("day key") << evening << "yyyy-MM-dd"
                                 << "2026-03-10";
        QTest::newRow("d MMM") << evening << "d MMM"
                               << "10 Mar";
        QTest::newRow("MMMM y") << evening << "MMMM y"
                                << "March 2026";
        QTest::newRow("EEE, d MMM") << evening << "EEE, d MMM"
                                    << "Tue, 10 Mar";
        QTest::newRow("EEEE") << evening << "EEEE"
                              << "Tuesday";
        QTest::newRow("EEEEE") << evening << "EEEEE"
                               << "T";
        QTest::newRow("MMMMM") << evening << "MMMMM"
                               << "M";
        QTest::newRow("yy") << evening << "yy"
                            << "26";
        QTest::newRow("h:mm a, evening") << evening << "h:mm a"
                                         << "9:05 PM";
        QTest::newRow("h:mm a, midnight") << at("2026-03-10T00:05:00") << "h:mm a"
                                          << "12:05 AM";
        QTest::newRow("h:mm a, noon") << at("2026-03-10T12:00:00") << "h:mm a"
                                      << "12:00 PM";
        // Inside quotes letters are plain text and a doubled quote stands for one quote; outside
        // them, as in the next row, a doubled quote does the same.
        QTest::newRow("quoted") << evening << "h 'o''clock' a"
                                << "9 o'clock PM";
        QTest::newRow("lone quote pair") << evening << "''d"
                                         << "'10";
        QTest::newRow("tenths") << evening << "s.S"
                                << "7.0";
    }
    void pattern()
    {
        QFETCH(QDateTime, time);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(formatDatePattern(time, pattern), expected);
    }

    // Keys have at least four digits for the year. Years outside 1 to 9999 make 11 characters,
    // which is why dayKeys() reads back only keys of 10.
    void dayKeys_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("key");
        QTest::newRow("today's kind") << QDate(2026, 3, 15) << "2026-03-15";
        QTest::newRow("zero padded") << QDate(987, 1, 5) << "0987-01-05";
        QTest::newRow("the first") << QDate(1, 1, 1) << "0001-01-01";
        QTest::newRow("the last") << QDate(9999, 12, 31) << "9999-12-31";
        // QDate has no year 0, so two days back from 3 January of year 1 is the first of January,
        // and four more lead to 28 December of year -1.
        QTest::newRow("before the first") << QDate(1, 1, 3).addDays(-6) << "-0001-12-28";
        QTest::newRow("five digits") << QDate(12345, 6, 7) << "12345-06-07";
        QTest::newRow("no day") << QDate() << "";
    }
    void dayKeys()
    {
        QFETCH(QDate, day);
        QFETCH(QString, key);
        QCOMPARE(dayKey(day), key);
        // Four-digit keys read back to the same day.
        if (key.size() == 10)
            QCOMPARE(dayFromKey(key), day);
    }

    // Reading is stricter than writing: the last two keys are what dayKey() gives for such days,
    // yet they are refused. "+026-03-15" has the right length, and a plain number parser would
    // accept its sign, so the digits themselves must be checked.
    void keysThatAreNoDay_data()
    {
        QTest::addColumn<QString>("key");
        for (const char* key : {"", "2026-3-15", "2026-03-15 ", "2026/03/15", "2026-02-30", "2026-13-01",
                                "0000-01-01", "+026-03-15", "2026-0a-15", "-0001-12-28", "12345-06-07"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }
    void keysThatAreNoDay()
    {
        QFETCH(QString, key);
        QVERIFY(!dayFromKey(key).isValid());
    }

    void networkLabel_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("expected");
        // The label holds U+2011, a hyphen that does not break across lines; an ordinary hyphen
        // would not compare equal.
        QTest::newRow("wifi") << "wifi" << QStringLiteral("Wi\u2011Fi");
        QTest::newRow("mobile") << "mobile"
                                << "Mobile data";
        QTest::newRow("ethernet") << "ethernet"
                                  << "Ethernet";
        QTest::newRow("vpn") << "vpn"
                             << "VPN";
        QTest::newRow("none") << "none"
                              << "Offline";
        QTest::newRow("other") << "other"
                               << "Connected";
        QTest::newRow("unknown") << "bluetooth"
                                 << "Connected";
    }
    void networkLabel()
    {
        QFETCH(QString, type);
        QFETCH(QString, expected);
        // The :: is needed because inside the class the plain name means this test slot, not the
        // function under test.
        QCOMPARE(::networkLabel(type), expected);
    }
};

QTEST_GUILESS_MAIN(TestFormat)
#include "tst_format.moc"
