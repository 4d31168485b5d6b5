#include "widgets/app_icon.h"
#include "widgets/app_logo.h"
#include "widgets/area_chart.h"
#include "widgets/card_shadow.h"
#include "widgets/frame_pacing.h"
#include "widgets/ui.h"

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QPainter>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

QFont testFont()
{
    QFont font(QStringLiteral("Manrope"));
    font.setPixelSize(14);
    return font;
}

} // namespace

class TestWidgets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fitTextScaler_data()
    {
        QTest::addColumn<double>("maxWidth");
        QTest::addColumn<double>("widthFactor"); // maxWidth as a share of the widest text
        QTest::addColumn<double>("ambient");
        QTest::addColumn<double>("expected"); // -1: only "fits now" is checked
        QTest::newRow("no width") << 0.0 << 0.0 << 1.0 << 1.0;
        QTest::newRow("negative width") << -5.0 << 0.0 << 1.3 << 1.3;
        QTest::newRow("fits already") << 0.0 << 1.5 << 1.2 << 1.2;
        QTest::newRow("twice too wide") << 0.0 << 0.5 << 1.0 << 0.485;
        QTest::newRow("twice too wide, ambient 2") << 0.0 << 0.5 << 2.0 << 0.97;
    }
    void fitTextScaler()
    {
        QFETCH(double, maxWidth);
        QFETCH(double, widthFactor);
        QFETCH(double, ambient);
        QFETCH(double, expected);
        const QStringList texts{QStringLiteral("Live"), QStringLiteral("History"), QStringLiteral("Settings")};
        const double widest = text_fit::widestWidth(texts, testFont(), ambient);
        const double width = widthFactor > 0 ? widest * widthFactor : maxWidth;
        const double scaler = text_fit::fitTextScaler(texts, testFont(), width, ambient);
        QVERIFY2(std::abs(scaler - expected) < 1e-9, qPrintable(QString::number(scaler)));
        if (width > 0)
            QVERIFY(text_fit::widestWidth(texts, testFont(), scaler) <= width);
    }

    void minTextScalerPicksTheSmaller()
    {
        QCOMPARE(text_fit::minTextScaler(0.8, 0.9), 0.8);
        QCOMPARE(text_fit::minTextScaler(0.9, 0.8), 0.8);
    }

    void wordScalerShrinksOnlyForALongWord()
    {
        Ui ui;
        const QFont font = testFont();
        const double word = text_fit::widestWidth({QStringLiteral("Transferred")}, font, 1.0);
        // Many short words wrap over lines but each fits: no shrinking.
        QCOMPARE(ui.wordScaler(QStringLiteral("a b c d e f g h i j k l m n o p"), font, word / 2), 1.0);
        QVERIFY(ui.wordScaler(QStringLiteral("Data Transferred"), font, word / 2) < 0.5);
        QCOMPARE(ui.wordScaler(QStringLiteral("Transferred"), font, std::numeric_limits<double>::infinity()), 1.0);
    }

    void networkIcons_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("icon");
        QTest::newRow("wifi") << "wifi"
                              << "wifi";
        QTest::newRow("mobile") << "mobile"
                                << "mobile";
        QTest::newRow("ethernet") << "ethernet"
                                  << "ethernet";
        QTest::newRow("vpn") << "vpn"
                             << "vpn";
        QTest::newRow("none") << "none"
                              << "wifiOff";
        QTest::newRow("other") << "other"
                               << "globe";
        QTest::newRow("capitalised") << "Wifi"
                                     << "globe";
        QTest::newRow("empty") << ""
                               << "globe";
    }
    void networkIcons()
    {
        QFETCH(QString, type);
        QFETCH(QString, icon);
        QCOMPARE(icons::forNetwork(type), icon);
    }

    void everyIconDrawsStrokesOnly()
    {
        for (const QString& name : icons::names()) {
            QSvgRenderer renderer(icons::svgOf(icons::named(name), Qt::black, 1.8));
            QVERIFY2(renderer.isValid(), qPrintable(name));
            QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            renderer.render(&painter);
            painter.end();
            int inked = 0;
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 48; ++x)
                    inked += qAlpha(image.pixel(x, y)) > 0;
            // Strokes, not fills: something is drawn, and far from the whole square.
            QVERIFY2(inked > 20 && inked < 48 * 48 / 2, qPrintable(name + QString::number(inked)));
        }
        QVERIFY(icons::named(QStringLiteral("no such icon")).isEmpty());
    }

    void logoPaintsTheMark()
    {
        const QImage logo = renderAppLogo(256);
        // Corners are cut round; the top left is the light end of the gradient under the
        // highlight, the bottom right the dark end under the shade.
        QCOMPARE(qAlpha(logo.pixel(1, 1)), 0);
        const QColor topLeft = logo.pixelColor(60, 40);
        const QColor bottomRight = logo.pixelColor(220, 230);
        QVERIFY(topLeft.lightness() > bottomRight.lightness());
        QVERIFY(bottomRight.red() > bottomRight.blue());
        // The gauge's white arc crosses 12 o'clock at radius 0.285 of the side.
        const QColor arcTop = logo.pixelColor(128, 128 - int(0.285 * 256));
        QVERIFY2(arcTop.lightness() > 220, qPrintable(arcTop.name()));
        // The arrows are white strokes left and right of the centre.
        QVERIFY(logo.pixelColor(128 - 21, 128).lightness() > 220);
        QVERIFY(logo.pixelColor(128 + 21, 128).lightness() > 200);
    }

    void gaussianBlurSpreadsAndKeepsTheSum()
    {
        QImage image(41, 41, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        image.setPixel(20, 20, qRgba(255, 255, 255, 255));
        gaussianBlur(image, 3.0);
        double total = 0;
        for (int y = 0; y < 41; ++y)
            for (int x = 0; x < 41; ++x)
                total += qAlpha(image.pixel(x, y));
        QVERIFY(qAlpha(image.pixel(20, 20)) < 255);
        QVERIFY(qAlpha(image.pixel(23, 20)) > 0);
        QVERIFY(qAlpha(image.pixel(20, 20)) >= qAlpha(image.pixel(23, 20)));
        QVERIFY2(std::abs(total - 255) < 40, qPrintable(QString::number(total))); // rounding per pass
    }

    void cardShadowFadesFromTheEdgeToItsReach()
    {
        QCOMPARE(CardShadow::glowStrength(0, 10), 0.4);
        QCOMPARE(CardShadow::glowStrength(17, 10), 0.0);
        QCOMPARE(CardShadow::glowStrength(40, 10), 0.0);
        QVERIFY(CardShadow::glowStrength(-10, 10) > CardShadow::glowStrength(0, 10));
        QVERIFY(CardShadow::glowStrength(5, 10) < CardShadow::glowStrength(0, 10));
        // The nine-patch at 2x: nothing in the outer corner, the edge's strength halfway down
        // the side where the shape begins, colour kept.
        const QImage image = CardShadow::shadowImage(10, 24, QColor(0, 0, 255, 200), 2.0);
        QCOMPARE(image.width(), image.height());
        QCOMPARE(image.width(), 2 * qCeil((17 + 24) * 2.0) + 2);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        const QRgb edge = image.pixel(34, image.height() / 2); // 17 px of reach at 2x
        QVERIFY2(std::abs(qAlpha(edge) - 80) <= 3, qPrintable(QString::number(qAlpha(edge))));
        QCOMPARE(qRed(edge), 0);
        QVERIFY(qBlue(edge) > 0);
    }

    void cardShadowPatchesTileTheGlowAndLeaveOutWhatTheCardHides()
    {
        // A 2x image with a 41-unit border (82 px) laid over a 300 × 200 glow.
        const QRectF bounds(-17, -17, 300, 200);
        const int side = 2 * 82 + 2;
        const QList<CardShadow::Patch> whole = CardShadow::patches(bounds, 41, side);
        QCOMPARE(whole.size(), 9);
        qreal area = 0;
        for (const CardShadow::Patch& patch : whole) {
            area += patch.target.width() * patch.target.height();
            QVERIFY(QRect(0, 0, side, side).contains(patch.source));
        }
        QCOMPARE(area, 300.0 * 200.0);
        QCOMPARE(whole.first().source, QRect(0, 0, 82, 82));
        QCOMPARE(whole.first().target, QRectF(-17, -17, 41, 41));
        QCOMPARE(whole[4].source, QRect(82, 82, 2, 2)); // the stretched middle

        // A card 10 units higher than its glow covers the middle: the corners stay whole and each
        // edge keeps its outer band, the bottom one the 10 units the card leaves open as well.
        const QRectF shape(0, 0, 266, 166);
        const std::optional<QMarginsF> bands = CardShadow::uncoveredBands(shape, 17, 41, QRectF(0, -10, 266, 166), 0);
        QVERIFY(bands);
        QCOMPARE(*bands, QMarginsF(17, 17, 17, 27));
        QVERIFY(!CardShadow::uncoveredBands(shape, 17, 41, {}, 0));                        // nothing covers it
        QVERIFY(!CardShadow::uncoveredBands(shape, 17, 41, QRectF(0, -10, 100, 166), 0)); // part of the middle shows
        // Rounded by 24, the card's lower corners begin above where the side edges end
        // (24 − √(24² − 10²) ≈ 2.2 units in).
        const std::optional<QMarginsF> rounded =
            CardShadow::uncoveredBands(shape, 17, 41, QRectF(0, -10, 266, 166), 24);
        QVERIFY(rounded);
        QVERIFY2(qAbs(rounded->left() - 17 - (24 - std::sqrt(24.0 * 24 - 10 * 10))) < 1e-9,
                 qPrintable(QString::number(rounded->left())));
        QCOMPARE(rounded->left(), rounded->right());
        QCOMPARE(rounded->bottom(), 27.0); // the middle's ends lie within the straight bottom
        const QList<CardShadow::Patch> ring = CardShadow::patches(bounds, 41, side, bands);
        QCOMPARE(ring.size(), 8);
        QCOMPARE(ring[0].target, whole[0].target);
        QCOMPARE(ring[1].target, QRectF(24, -17, 300 - 2 * 41, 17)); // the top edge
        QCOMPARE(ring[1].source, QRect(82, 0, 2, 34));
        QCOMPARE(ring[3].target, QRectF(-17, 24, 17, 200 - 2 * 41)); // the left edge
        QCOMPARE(ring[4].target, QRectF(300 - 17 - 17, 24, 17, 200 - 2 * 41)); // the right edge
        QCOMPARE(ring[4].source, QRect(side - 34, 82, 34, 2));
        QCOMPARE(ring[6].target, QRectF(24, 183 - 27, 300 - 2 * 41, 27)); // the bottom edge
        QCOMPARE(ring[6].source, QRect(82, side - 54, 2, 54));

        // A glow smaller than its corners squeezes them and has no edges between them.
        const QList<CardShadow::Patch> small = CardShadow::patches(QRectF(0, 0, 60, 60), 41, side);
        QCOMPARE(small.size(), 4);
        QCOMPARE(small.last().target, QRectF(30, 30, 30, 30));
    }

    // ---- the area chart's geometry ----

    void scaleTopHasHeadroomOverTheFloor()
    {
        QCOMPARE(area_chart::scaleTop({QList<double>(60, 0.0), QList<double>(60, 0.0)}, 51200), 58880.0);
        QCOMPARE(area_chart::scaleTop({{0, 100000}, {3, 4}}, 51200), 115000.0);
        QCOMPARE(area_chart::scaleTop({}, 10), 11.5);
    }

    void pointsSlideOneStepLeftOfTheEdge()
    {
        const QSizeF size(580, 104);
        QList<double> values(60, 0.0);
        values.last() = 200;
        const QList<QPointF> sliding = area_chart::points(values, size, 200, true);
        QCOMPARE(sliding.size(), 60);
        QCOMPARE(sliding.first().x(), -10.0); // step 580 / 58
        QCOMPARE(sliding.last().x(), 580.0);
        QCOMPARE(sliding.first().y(), 102.0); // bottom line: h − 2
        QCOMPARE(sliding.last().y(), 2.0);    // top: h − (h − 4) − 2
        const QList<QPointF> still = area_chart::points(values, size, 200, false);
        QCOMPARE(still.first().x(), 0.0);
        QCOMPARE(still.last().x(), 580.0);
        // Values above the top stay on the top line; NaN counts as the top; one value draws nothing.
        QCOMPARE(area_chart::points({400, std::nan("")}, size, 200, false).at(0).y(), 2.0);
        QCOMPARE(area_chart::points({400, std::nan("")}, size, 200, false).at(1).y(), 2.0);
        QVERIFY(area_chart::points({5}, size, 200, false).isEmpty());
    }

    void curveNeverBulgesBelowItsLowerEnd()
    {
        // A spike between flat runs: a free spline would overshoot below the baseline.
        const QList<QPointF> p{{0, 100}, {10, 100}, {20, 0}, {30, 100}, {40, 100}};
        const QPainterPath path = area_chart::line(p);
        QCOMPARE(path.elementCount(), 1 + 3 * 4);
        for (int i = 0; i < path.elementCount(); ++i)
            QVERIFY2(path.elementAt(i).y <= 100.0, qPrintable(QString::number(i)));
        // The control points of the rising segment follow p(i) + (p(i+1) − p(i−1)) / 6.
        const QPainterPath::Element c1 = path.elementAt(1 + 3 * 1);
        QCOMPARE(c1.x, 10 + (20 - 0) / 6.0);
        QCOMPARE(c1.y, 100 + (0 - 100) / 6.0);
    }

    void flatLinesScrollInvisibly_data()
    {
        using S = QList<double>;
        QTest::addColumn<QList<S>>("before");
        QTest::addColumn<QList<S>>("after");
        QTest::addColumn<bool>("invisible");
        // Top 58,880 over 100 pixels: half a pixel is 294.4 in values.
        QTest::newRow("all zero") << QList<S>{S(60, 0.0), S(60, 0.0)} << QList<S>{S(60, 0.0), S(60, 0.0)} << true;
        QTest::newRow("quiet, under half a pixel") << QList<S>{S(60, 100.0)} << QList<S>{S(59, 100.0) << 300.0} << true;
        QTest::newRow("a new value a pixel up") << QList<S>{S(60, 0.0)} << QList<S>{S(59, 0.0) << 600.0} << false;
        QTest::newRow("flat but a level higher") << QList<S>{S(60, 0.0)} << QList<S>{S(60, 1000.0)} << false;
        QTest::newRow("flat on the top") << QList<S>{S(60, 1e9)} << QList<S>{S(60, 2e9)} << true;
        QTest::newRow("a series more") << QList<S>{S(60, 0.0)} << QList<S>{S(60, 0.0), S(60, 0.0)} << false;
    }
    void flatLinesScrollInvisibly()
    {
        QFETCH(QList<QList<double>>, before);
        QFETCH(QList<QList<double>>, after);
        QFETCH(bool, invisible);
        QCOMPARE(area_chart::slidesInvisibly(before, after, 58880, 100), invisible);
    }

    void scaleEasesToANewTopInOneSecond()
    {
        AreaChart chart;
        chart.setSize(QSizeF(580, 130));
        chart.setProperty("slide", true);
        chart.setProperty("minScale", 51200.0);
        const QVariantList quiet{QVariant::fromValue(QList<double>(60, 0.0)),
                                 QVariant::fromValue(QList<double>(60, 0.0))};
        chart.setSeries(quiet);
        QCOMPARE(chart.shownTop(), 58880.0);
        chart.setSeries(quiet); // a quiet second: nothing to animate
        QCOMPARE(chart.shownTop(), 58880.0);

        QList<double> burst(60, 0.0);
        burst.last() = 10e6;
        QElapsedTimer clock;
        clock.start();
        chart.setSeries({QVariant::fromValue(burst), QVariant::fromValue(QList<double>(60, 0.0))});
        QCOMPARE(chart.shownTop(), 58880.0); // no jump
        QTest::qWait(300);
        const double early = chart.shownTop();
        QVERIFY2(early > 58880.0 && early < 11.5e6, qPrintable(QString::number(early)));
        // A new set in mid-flight starts from the scale shown at that moment.
        chart.setSeries({QVariant::fromValue(burst), QVariant::fromValue(QList<double>(60, 0.0))});
        QVERIFY(chart.shownTop() >= early);
        QTRY_COMPARE(chart.shownTop(), 11.5e6);
        QVERIFY(clock.elapsed() >= 1000);
    }

    void aSlideMovesThePictureItDrewOnce()
    {
        // The chart on an opaque card in a window drawn by the software renderer.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QQuickWindow window;
        window.setColor(Qt::white);
        window.resize(640, 300);
        AreaChart chart(window.contentItem());
        chart.setPosition(QPointF(20, 13));
        chart.setSize(QSizeF(600, 273));
        chart.setProperty("slide", true);
        chart.setProperty("minScale", 51200.0);
        chart.setProperty("grid", true);
        chart.setProperty("backdrop", QColor(Qt::white));
        chart.setColors({QColor(0x29, 0x62, 0xff), QColor(0xff, 0x6d, 0x00)});
        QList<double> received(60);
        QList<double> sent(60);
        for (int i = 0; i < 60; ++i) {
            received[i] = 2e6 + 1e6 * std::sin(i / 3.0);
            sent[i] = 5e5 + 2e5 * std::cos(i / 4.0);
        }
        received[10] = 4e6; // the top of the scale for the whole test
        auto slideIn = [&](double newest, double newestSent) {
            received = received.mid(1) << newest;
            sent = sent.mid(1) << newestSent;
            chart.setSeries({QVariant::fromValue(received), QVariant::fromValue(sent)});
        };
        chart.setSeries({QVariant::fromValue(received), QVariant::fromValue(sent)});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(chart.drawCount() >= 1);

        // A new set of values at the same scale: one picture, then a second of frames that
        // only move it.
        int frames = 0;
        connect(&window, &QQuickWindow::frameSwapped, this, [&frames] { ++frames; });
        const int drawn = chart.drawCount();
        slideIn(2.5e6, 6e5);
        QTest::qWait(AreaChart::kScaleMs + 200);
        QVERIFY2(frames >= 10, qPrintable(QString::number(frames)));
        QCOMPARE(chart.drawCount(), drawn + 1);

        // At rest it shows the picture of its values as drawn directly.
        const QImage shown = window.grabWindow().copy(20, 13, 600, 273).convertToFormat(QImage::Format_RGB32);
        const area_chart::Look look{{QColor(0x29, 0x62, 0xff), QColor(0xff, 0x6d, 0x00)}, Qt::white, true,
                                    QColor(0, 0, 0, 15), true};
        const QImage expected = area_chart::picture({received, sent}, look, QSizeF(600, 273), 1.0,
                                                    area_chart::scaleTop({received, sent}, 51200), 0.0);
        QCOMPARE(shown, expected.convertToFormat(QImage::Format_RGB32));

        // A new top eases the scale: then each frame is a new picture.
        slideIn(9e6, 6e5);
        QTest::qWait(AreaChart::kScaleMs / 2);
        QVERIFY2(chart.drawCount() > drawn + 5, qPrintable(QString::number(chart.drawCount() - drawn)));
    }

    // ---- frame pacing ----

    void pacedClocksTickTogether()
    {
        FramePacing::setEnabled(true);
        PacedTicker a;
        PacedTicker b;
        QList<std::pair<char, qint64>> ticks;
        QElapsedTimer wall;
        wall.start();
        connect(&a, &PacedTicker::tick, this, [&](qint64) { ticks.append({'a', wall.elapsed()}); });
        connect(&b, &PacedTicker::tick, this, [&](qint64) { ticks.append({'b', wall.elapsed()}); });
        a.start();
        QTest::qWait(5);
        b.start();
        QTRY_VERIFY(ticks.size() >= 8);
        a.stop();
        b.stop();
        // After their first ticks both wait for the one timer and then tick in the same pass.
        int together = 0;
        for (qsizetype i = 2; i + 1 < ticks.size(); ++i) {
            if (ticks[i].first != ticks[i + 1].first && ticks[i + 1].second - ticks[i].second <= 1)
                ++together;
        }
        QVERIFY2(together >= 2, qPrintable(QString::number(together)));
        QVERIFY(!FramePacing::waiting());
    }

    void aClockDestroyedByAnotherInTheSamePassIsNotTicked()
    {
        FramePacing::setEnabled(true);
        PacedTicker first;
        auto* second = new PacedTicker;
        QPointer<PacedTicker> gone(second);
        std::unique_ptr<PacedTicker> reborn;
        bool inRound = false;
        int staleTicks = 0;
        int firstTicks = 0;
        connect(&first, &PacedTicker::tick, this, [&] {
            // The second waits in the same round as the first, after it: gone before its turn.
            if (++firstTicks != 2 || !gone)
                return;
            delete gone.data();
            inRound = true;
            QTimer::singleShot(0, this, [&inRound] { inRound = false; }); // the round is over
            // A new clock, likely where the old one was: a stale pointer would tick it now.
            reborn = std::make_unique<PacedTicker>();
            connect(reborn.get(), &PacedTicker::tick, this, [&] { staleTicks += inRound ? 1 : 0; });
            reborn->start();
        });
        first.start();
        second->start();
        QTRY_VERIFY(firstTicks >= 4);
        QVERIFY(!gone);
        QCOMPARE(staleTicks, 0);
        first.stop();
        reborn->stop();
    }

    void pacingCapsTheRate()
    {
        FramePacing::setEnabled(true);
        PacedTicker clock;
        int ticks = 0;
        connect(&clock, &PacedTicker::tick, this, [&] { ++ticks; });
        clock.start();
        QTest::qWait(560);
        clock.stop();
        QVERIFY2(ticks <= 21 && ticks >= 8, qPrintable(QString::number(ticks))); // at most 1 + 560 / 28
    }

    void stoppingTheOnlyWaitingClockCancelsTheTimer()
    {
        FramePacing::setEnabled(true);
        PacedTicker clock;
        QSignalSpy ticks(&clock, &PacedTicker::tick);
        clock.start();
        QTRY_COMPARE(ticks.size(), 1);
        QVERIFY(clock.queued());
        QVERIFY(FramePacing::waiting());
        clock.stop();
        QVERIFY(!clock.queued());
        QVERIFY(!FramePacing::waiting());
        QCOMPARE(FramePacing::waitingCount(), 0);
    }

    void mutingAQueuedClockTakesItOutOfTheRound()
    {
        FramePacing::setEnabled(true);
        PacedTicker muted;
        PacedTicker running;
        QSignalSpy mutedTicks(&muted, &PacedTicker::tick);
        QSignalSpy runningTicks(&running, &PacedTicker::tick);
        muted.start();
        running.start();
        QTRY_VERIFY(mutedTicks.size() == 1 && runningTicks.size() == 1);
        QCOMPARE(FramePacing::waitingCount(), 2);
        muted.setMuted(true);
        QCOMPARE(FramePacing::waitingCount(), 1);
        QTRY_VERIFY(runningTicks.size() >= 3);
        QCOMPARE(mutedTicks.size(), 1);
        // Unmuted, it ticks again (first with the next frame, then paced).
        muted.setMuted(false);
        QTRY_VERIFY(mutedTicks.size() >= 2);
        running.stop();
        muted.stop();
    }

    void unpacedClockTicksLikeAnOrdinaryOne()
    {
        FramePacing::setEnabled(false);
        PacedTicker clock;
        QSignalSpy ticks(&clock, &PacedTicker::tick);
        clock.start();
        QTRY_VERIFY(ticks.size() >= 3);
        QVERIFY(!clock.queued());
        QVERIFY(!FramePacing::waiting());
        clock.stop();
        FramePacing::setEnabled(true);
    }

    void animationRunsToItsEnd()
    {
        PacedAnimation animation;
        animation.setDuration(120);
        QSignalSpy finished(&animation, &PacedAnimation::finished);
        QList<double> values;
        connect(&animation, &PacedAnimation::valueChanged, this, [&] { values.append(animation.value()); });
        animation.forward(0);
        QVERIFY(animation.running());
        QVERIFY(finished.wait(1000));
        QCOMPARE(animation.value(), 1.0);
        QVERIFY(!animation.running());
        QVERIFY(std::is_sorted(values.begin(), values.end()));
        // From the middle of a repeat, it settles to 0 in the time given.
        animation.setDuration(900);
        animation.repeat();
        QTest::qWait(100);
        QVERIFY(animation.value() > 0);
        animation.animateTo(0, 200);
        QVERIFY(finished.wait(1000));
        QCOMPARE(animation.value(), 0.0);
    }

    void reducedMotionFromTheDesktopSettings()
    {
        QTemporaryDir config;
        QVERIFY(!Ui::desktopAsksReducedMotion(config.path()));
        QDir(config.path()).mkpath(QStringLiteral("gtk-3.0"));
        QFile gtk(config.filePath(QStringLiteral("gtk-3.0/settings.ini")));
        QVERIFY(gtk.open(QIODevice::WriteOnly));
        gtk.write("[Settings]\ngtk-enable-animations=false\n");
        gtk.close();
        QVERIFY(Ui::desktopAsksReducedMotion(config.path()));
    }
};

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
