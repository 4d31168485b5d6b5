/*
 * Checks how speed test results are scored, worded, stored in a file and shown, mostly through
 * tables: a slot ending in _data fills the rows that Qt Test then feeds, one at a time, to the
 * slot of the same name without the suffix. Columns are fetched by name and type, so both slots
 * have to agree on them. The tests of the export and of the live network use a feed fixture that
 * supplies the page and history objects, and wait in the event loop where work finishes later.
 */
#include "data/speed_test_result.h"
#include "features/history/history_page.h"
#include "features/speedtest/engine/responsiveness.h"
#include "features/speedtest/speed_ring.h"
#include "features/speedtest/test_figures.h"
#include "features/speedtest/engine/test_server_option.h"
#include "support/speed_test_feed.h"
#include "support/temp_data_home.h"

#include <QtTest>

/// The figures the Speed Test and History pages draw: the gauge, the data-centre names, the
/// quality ratings, the ring's progress, the latency under load, a result as text, and the
/// --server option.
class TestSpeedTestPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The dial is not linear in Mbps: it is divided into sectors of one eighth, and a speed is
    // placed proportionally inside its sector. 7.5 lies half a sector past 5, so 0.125 + 0.0625 =
    // 0.1875, and 750 lies half a sector below the top, so 1 - 0.0625 = 0.9375.
    void gauge_data()
    {
        QTest::addColumn<double>("mbps");
        QTest::addColumn<double>("fraction");
        QTest::newRow("nothing") << 0.0 << 0.0;
        QTest::newRow("negative") << -3.0 << 0.0;
        QTest::newRow("first breakpoint") << 5.0 << 0.125;
        QTest::newRow("inside the second sector") << 7.5 << 0.1875;
        QTest::newRow("half way") << 50.0 << 0.5;
        QTest::newRow("inside the last sector") << 750.0 << 0.9375;
        QTest::newRow("the top") << 1000.0 << 1.0;
        QTest::newRow("past the top") << 2000.0 << 1.0;
        // Every ordered comparison with NaN is false, so a range check alone may let it through to
        // the drawing code.
        QTest::newRow("not a number") << qQNaN() << 0.0;
    }
    void gauge()
    {
        QFETCH(double, mbps);
        QFETCH(double, fraction);
        // QCOMPARE allows doubles a small relative difference, but an expected 0 has to be met
        // exactly.
        QCOMPARE(gaugeFraction(mbps), fraction);
    }

    // Codes match in either case. One without a known name comes back unchanged, so the user still
    // sees something. The accented names are read as UTF-8, so this source has to stay in that
    // encoding.
    void serverLabel_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        QTest::newRow("lower case") << "fra" << "Frankfurt";
        QTest::newRow("unknown, kept as given") << "xyz" << "xyz";
        QTest::newRow("Montréal") << "YUL" << "Montréal";
        QTest::newRow("São Paulo") << "GRU" << "São Paulo";
        QTest::newRow("Bogotá") << "BOG" << "Bogotá";
        QTest::newRow("Ashburn") << "IAD" << "Ashburn";
        QTest::newRow("Ho Chi Minh City") << "sgn" << "Ho Chi Minh City";
        QTest::newRow("Bahrain") << "BAH" << "Bahrain";
        QTest::newRow("empty") << "" << "";
    }
    void serverLabel()
    {
        QFETCH(QString, code);
        QFETCH(QString, label);
        // The leading colons reach the free function; without them the name would mean this slot.
        QCOMPARE(::serverLabel(code), label);
    }

    // The rows sit on both sides of the limits. Speeds reach a grade at the limit itself (25 down
    // is 4K, 24.99 is HD), while ping and jitter have to stay below theirs (29.9 can be Great, 30
    // is Good).
    void quality_data()
    {
        QTest::addColumn<double>("down");
        QTest::addColumn<double>("up");
        QTest::addColumn<double>("ping");
        QTest::addColumn<double>("jitter");
        QTest::addColumn<QStringList>("verdicts"); // streaming, gaming, video calls
        // Marks a verdict in the lowest grade of its own scale: SD, Laggy or Poor. It does not
        // pick out the weakest of the three, so several may be set in one row, or none.
        QTest::addColumn<QList<bool>>("worst");
        QTest::newRow("all great") << 25.0 << 3.0 << 29.9 << 9.9 << QStringList{"4K", "Great", "Great"} << QList<bool>{false, false, false};
        QTest::newRow("just under") << 24.99 << 3.0 << 30.0 << 1.0 << QStringList{"HD", "Good", "Great"} << QList<bool>{false, false, false};
        // A ping of 10 would be Great for gaming; the jitter of 10 alone brings it down to Good.
        QTest::newRow("jitter spoils gaming, upload 1 is OK") << 5.0 << 1.0 << 10.0 << 10.0 << QStringList{"HD", "Good", "OK"} << QList<bool>{false, false, false};
        QTest::newRow("ping 100: calls OK") << 4.99 << 3.0 << 100.0 << 1.0 << QStringList{"SD", "Laggy", "OK"} << QList<bool>{true, true, false};
        QTest::newRow("ping 70 laggy, upload poor") << 50.0 << 0.99 << 70.0 << 1.0 << QStringList{"4K", "Laggy", "Poor"} << QList<bool>{false, true, true};
        // Gaming and calls judge the same ping differently: 99 is Laggy for one and still Great
        // for the other, whose limit is 100.
        QTest::newRow("ping 99 calls great") << 50.0 << 3.0 << 99.0 << 1.0 << QStringList{"4K", "Laggy", "Great"} << QList<bool>{false, true, false};
    }
    void quality()
    {
        QFETCH(double, down);
        QFETCH(double, up);
        QFETCH(double, ping);
        QFETCH(double, jitter);
        QFETCH(QStringList, verdicts);
        QFETCH(QList<bool>, worst);
        const QList<QualityRating> ratings = qualityRatings(down, up, ping, jitter);
        // Has to come before the loop: a failure returns here, so a short list is not indexed past
        // its end.
        QCOMPARE(ratings.size(), 3);
        const QStringList labels{"Streaming", "Gaming", "Video calls"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(ratings[i].label, labels[i]);
            QCOMPARE(ratings[i].verdict, verdicts[i]);
            QCOMPARE(ratings[i].worst, worst[i]);
        }
    }

    // The phases share one scale: latency fills the first 0.1, download the next 0.45 and upload
    // the last 0.45. Half of the download is therefore 0.1 + 0.5 * 0.45 = 0.325. Idle and failed
    // give 0 and done gives 1, whatever progress is passed along.
    void overallProgress_data()
    {
        QTest::addColumn<int>("phase");
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("overall");
        QTest::newRow("idle") << int(RunPhase::idle) << 0.7 << 0.0;
        QTest::newRow("latency half") << int(RunPhase::latency) << 0.5 << 0.05;
        QTest::newRow("download half") << int(RunPhase::download) << 0.5 << 0.325;
        QTest::newRow("upload end") << int(RunPhase::upload) << 1.0 << 1.0;
        // Progress beyond 1 must not push the ring past full.
        QTest::newRow("upload past the end") << int(RunPhase::upload) << 1.5 << 1.0;
        QTest::newRow("done") << int(RunPhase::done) << 0.0 << 1.0;
        QTest::newRow("failed") << int(RunPhase::failed) << 0.9 << 0.0;
    }
    void overallProgress()
    {
        QFETCH(int, phase);
        QFETCH(double, progress);
        QFETCH(double, overall);
        // An absolute tolerance, because sums of such fractions are rarely exact and a relative
        // comparison would be too strict around 0.
        QVERIFY(qAbs(::overallProgress(RunPhase(phase), progress) - overall) < 1e-12);
    }

    void ticksLit()
    {
        QCOMPARE(SpeedRing::litTicks(0), 0);
        QCOMPARE(SpeedRing::litTicks(gaugeFraction(0)), 0); // the first part of a phase shows 0: dark
        // The ring has 60 ticks, so half is 30, and a fraction above 1 lights no more than all of
        // them.
        QCOMPARE(SpeedRing::litTicks(0.5), 30);
        QCOMPARE(SpeedRing::litTicks(1.2), 60);
    }

    void underLoad_data()
    {
        // A result with a 14.2 ms idle ping and these latencies while downloading and uploading
        // (0: not measured), as the Speed Test page's card and the History details show it.
        QTest::addColumn<double>("down");
        QTest::addColumn<double>("up");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QStringList>("directions");
        QTest::addColumn<QStringList>("detailRows");
        // Without a measurement there is no grade, no direction and no extra row in the details.
        QTest::newRow("stored before it was measured") << 0.0 << 0.0 << "" << QStringList{} << QStringList{};
        // The increase is the loaded ping minus the idle one: 54.2 - 14.2 = 40 and 74.2 - 14.2 =
        // 60. Round trips a minute are 60,000 divided by the loaded ping: 1,107 and 809. The
        // larger increase decides the grade.
        QTest::newRow("both, graded by the worse")
            << 54.2 << 74.2 << "C"
            << QStringList{"Downloading 54 ms (+40 ms) 1,107 RPM", "Uploading 74 ms (+60 ms) 809 RPM"}
            << QStringList{"While downloading: 54 ms (+40 ms)", "While uploading: 74 ms (+60 ms)",
                           "Round trips a minute: 1,107 ↓ · 809 ↑ RPM", "Grade under load: C"};
        // Values below 10 keep one decimal and larger ones are rounded to whole numbers, hence 16
        // ms beside +1.8 ms. The direction that was not measured is left out instead of being
        // shown as zero.
        QTest::newRow("download only, hardly slower")
            << 16.0 << 0.0 << "A+" << QStringList{"Downloading 16 ms (+1.8 ms) 3,750 RPM"}
            << QStringList{"While downloading: 16 ms (+1.8 ms)", "Round trips a minute: 3,750 ↓ RPM",
                           "Grade under load: A+"};
        // 9.0 - 14.2 is negative and is raised to 0. The round trips still come from the real 9
        // ms: 60,000 / 9 = 6,667.
        QTest::newRow("faster than idle counts as no increase")
            << 9.0 << 0.0 << "A+" << QStringList{"Downloading 9.0 ms (+0.0 ms) 6,667 RPM"}
            << QStringList{"While downloading: 9.0 ms (+0.0 ms)", "Round trips a minute: 6,667 ↓ RPM",
                           "Grade under load: A+"};
    }
    void underLoad()
    {
        QFETCH(double, down);
        QFETCH(double, up);
        QFETCH(QString, grade);
        QFETCH(QStringList, directions);
        QFETCH(QStringList, detailRows);
        SpeedTestResult result;
        result.id = 1;
        result.timestamp = QDateTime(QDate(2026, 12, 15), QTime(21, 5));
        result.ping = 14.2;
        result.net = QStringLiteral("wifi");
        // A 0 in the table leaves the field as constructed, which is how a result without this
        // measurement looks.
        if (down > 0)
            result.loadedPingDown = down;
        if (up > 0)
            result.loadedPingUp = up;

        const QVariantMap card = underLoadView(responsivenessOf(result));
        QCOMPARE(card.isEmpty(), grade.isEmpty()); // never zeros for a result without it
        QCOMPARE(card.value(QStringLiteral("grade")).toString(), grade);
        // Also holds for the empty card: a missing entry reads as an empty string, so gradeMeaning
        // has to answer an empty grade with an empty text.
        QCOMPARE(card.value(QStringLiteral("meaning")).toString(), gradeMeaning(grade));
        QStringList shown;
        // Folds each direction into one line of label, latency and rpm. A card without directions
        // gives an empty list.
        for (const QVariant& direction : card.value(QStringLiteral("directions")).toList()) {
            const QVariantMap d = direction.toMap();
            shown << QStringList{d.value(QStringLiteral("label")).toString(), d.value(QStringLiteral("latency")).toString(),
                                 d.value(QStringLiteral("rpm")).toString()}
                         .join(u' ');
        }
        QCOMPARE(shown, directions);

        QStringList rows;
        // The details hold other rows too. Picking by label keeps this test independent of them,
        // while the order of the picked rows still counts.
        for (const QVariant& row : HistoryPage::detailRows(result, TestUnit::mbps)) {
            const QVariantMap r = row.toMap();
            const QString label = r.value(QStringLiteral("label")).toString();
            if (label.startsWith(QLatin1String("While")) || label == QLatin1String("Round trips a minute") ||
                label == QLatin1String("Grade under load"))
                rows << label + QStringLiteral(": ") + r.value(QStringLiteral("value")).toString();
        }
        QCOMPARE(rows, detailRows);
    }

    void theDetailsNameTheNetworkAndALightTest()
    {
        SpeedTestResult result;
        result.net = QStringLiteral("wifi");
        // Collects all rows with the label, not just the first, so a row shown twice fails as well
        // as a missing one.
        const auto rowsLabelled = [](const SpeedTestResult& r, const QString& label) {
            QStringList rows;
            for (const QVariant& row : HistoryPage::detailRows(r, TestUnit::mbps)) {
                const QVariantMap map = row.toMap();
                if (map.value(QStringLiteral("label")) == label)
                    rows << map.value(QStringLiteral("value")).toString();
            }
            return rows;
        };
        QCOMPARE(rowsLabelled(result, QStringLiteral("Network")), QStringList{}); // stored before names were kept
        QCOMPARE(rowsLabelled(result, QStringLiteral("Test")), QStringList{});     // a full test
        // The same result with both fields set now has to gain exactly one row for each.
        result.networkName = QStringLiteral("Home");
        result.light = true;
        QCOMPARE(rowsLabelled(result, QStringLiteral("Network")), QStringList{QStringLiteral("Home")});
        QCOMPARE(rowsLabelled(result, QStringLiteral("Test")), QStringList{QStringLiteral("Light test")});
    }

    void historyExportSavesEveryTestNewestFirst()
    {
        SpeedTestFeed feed;
        feed.addResult(500, 60);
        feed.addResult(94.3, 5);
        // The results show up in the history some time after they are added, so this polls in the
        // event loop. Exporting earlier could miss one.
        QTRY_COMPARE(feed.ids().size(), 2);
        CsvExport& csvExport = *feed.history()->csvExport();
        QVERIFY(csvExport.suggestedName().startsWith(QStringLiteral("korvane-speed-tests-")));
        // Removed with its contents at the end of the test, so it has to outlive the save and the
        // reading.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tests.csv"));
        // Connected before save(), or a signal sent during that call would be missed.
        QSignalSpy finished(&csvExport, &CsvExport::finished);
        csvExport.save(QUrl::fromLocalFile(path));
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(finished.at(0).at(0).toBool());
        // Splitting at the line feed leaves the carriage return on each line, which lets the check
        // below pin "full" as the last column.
        const QList<QByteArray> lines = readAll(path).split('\n');
        QCOMPARE(lines.size(), 4); // the header, two tests, and the end of the last line
        // The result added second comes first. Its upload is a quarter of its download, 94.3 / 4 =
        // 23.575, as is 500 / 4 = 125 in the older line. Neighbouring commas are columns without a
        // value.
        QVERIFY2(lines.at(1).contains(",94.3,23.575,14.2,1.3,,,wifi,,FRA,,123456789,full\r"), lines.at(1).constData());
        QVERIFY(lines.at(2).contains(",500,125,"));
    }

    void theHeaderFollowsTheLiveNetwork()
    {
        SpeedTestFeed feed;
        SpeedTestPage& page = *feed.speedTest();
        QSignalSpy changes(&page, &SpeedTestPage::networkKindChanged);
        QCOMPARE(page.networkKind(), QStringLiteral("wifi"));
        feed.setLiveNetwork(QStringLiteral("ethernet")); // the laptop was plugged in
        // Called by hand in place of the regular tick. The page compares the kind with the one it
        // last showed and signals only a difference.
        page.liveChanged();
        QCOMPARE(page.networkKind(), QStringLiteral("ethernet"));
        QCOMPARE(changes.size(), 1);
        page.liveChanged(); // the next second on the same network: no news
        QCOMPARE(changes.size(), 1);
    }

    void resultAsText_data()
    {
        QTest::addColumn<bool>("use24h");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("text");
        // The hyphen in Wi‑Fi is the non-breaking one, so an ordinary hyphen typed here would not
        // match. A ping of 14.2 loses its decimal, while a jitter of 1.3 keeps it.
        QTest::newRow("24-hour, Frankfurt") << true << "FRA"
            << "Korvane test, 15 December 2026, 21:05\nDownload: 94.3 Mbps\nUpload: 23.6 Mbps\nPing: 14 ms\n"
               "Jitter: 1.3 ms\nConnection: Wi‑Fi\nServer: Cloudflare · Frankfurt";
        // Without a server the separating dot goes too, not only the city.
        QTest::newRow("12-hour, no server") << false << ""
            << "Korvane test, 15 December 2026, 9:05 PM\nDownload: 94.3 Mbps\nUpload: 23.6 Mbps\nPing: 14 ms\n"
               "Jitter: 1.3 ms\nConnection: Wi‑Fi\nServer: Cloudflare";
    }
    void resultAsText()
    {
        QFETCH(bool, use24h);
        QFETCH(QString, server);
        QFETCH(QString, text);
        SpeedTestResult result;
        result.timestamp = QDateTime(QDate(2026, 12, 15), QTime(21, 5));
        result.download = 94.3;
        result.upload = 23.6;
        result.ping = 14.2;
        result.jitter = 1.3;
        result.net = QStringLiteral("wifi");
        // An empty column leaves the field untouched, so the second row covers a result that has
        // no server.
        if (!server.isEmpty())
            result.server = server;
        QCOMPARE(::resultAsText(result, TestUnit::mbps, use24h), text);
    }

    // Https is accepted for any host, plain http just for this machine under its three usual
    // spellings. A lone trailing slash is dropped from the base, but a real path is refused.
    void serverOption_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("base");
        QTest::newRow("https with port") << "https://speed.example.org:8443" << true << "https://speed.example.org:8443";
        QTest::newRow("https, trailing slash") << "https://speed.example.org/" << true << "https://speed.example.org";
        QTest::newRow("http on localhost") << "http://localhost:8080" << true << "http://localhost:8080";
        QTest::newRow("http on 127.0.0.1") << "http://127.0.0.1:8080" << true << "http://127.0.0.1:8080";
        QTest::newRow("http on ::1") << "http://[::1]:8080" << true << "http://[::1]:8080";
        QTest::newRow("http elsewhere") << "http://speed.example.org" << false << "";
        QTest::newRow("a path") << "https://speed.example.org/x" << false << "";
        QTest::newRow("another scheme") << "ftp://speed.example.org" << false << "";
        QTest::newRow("no host") << "https://" << false << "";
    }
    void serverOption()
    {
        QFETCH(QString, server);
        QFETCH(bool, accepted);
        QFETCH(QString, base);
        QString why;
        const std::optional<TestServerOption> option = parseTestServer(server, QString(), why);
        QCOMPARE(option.has_value(), accepted);
        // The reason is filled exactly when the option is refused, so callers can show it as it
        // is.
        QCOMPARE(why.isEmpty(), accepted);
        if (option)
            QCOMPARE(option->base.toString(), base);
        // The address is good here, so the refusal can only come from the certificate file. The
        // message has to name the path, to tell the user which argument was wrong.
        QVERIFY(!parseTestServer(QStringLiteral("https://a.example"), QStringLiteral("/nonexistent/ca.pem"), why));
        QVERIFY(why.contains(QLatin1String("/nonexistent/ca.pem")));
    }
};

// Needs no display: the ring's tick count is called without creating the item.
QTEST_GUILESS_MAIN(TestSpeedTestPage)
#include "tst_speed_test_page.moc"
