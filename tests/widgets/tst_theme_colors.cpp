#include "core/licenses.h"
#include "widgets/brand.h"

#include <QtTest>

namespace {

double lightnessOf(Argb argb)
{
    return Hsl::of(argb).lightness;
}

double hueDistance(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

int channelDistance(Argb a, Argb b)
{
    int worst = 0;
    for (int shift : {16, 8, 0})
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

} // namespace

class TestThemeColors : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fills_data()
    {
        QTest::addColumn<uint>("accent");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("fillLightness");
        QTest::addColumn<bool>("whiteText");
        QTest::newRow("default accent: nine steps to 0.374") << 0xFFFF6D00u << 4.5 << 0.374 << true;
        QTest::newRow("default accent, big fill: two steps to 0.472") << 0xFFFF6D00u << 3.0 << 0.472 << true;
        QTest::newRow("bright amber keeps itself") << 0xFFFFB300u << 4.5 << lightnessOf(0xFFFFB300u) << false;
        QTest::newRow("indigo reads at step 0") << 0xFF3D5AFEu << 4.5 << lightnessOf(0xFF3D5AFEu) << true;
    }
    void fills()
    {
        QFETCH(uint, accent);
        QFETCH(double, ratio);
        QFETCH(double, fillLightness);
        QFETCH(bool, whiteText);
        const auto [fill, foreground] = fillFor(accent, ratio);
        QVERIFY2(qAbs(lightnessOf(fill) - fillLightness) < 0.003, qPrintable(QString::number(lightnessOf(fill))));
        QVERIFY(hueDistance(Hsl::of(fill).hue, Hsl::of(accent).hue) < 1.5);
        QCOMPARE(foreground == 0xFFFFFFFFu, whiteText);
        if (!whiteText) {
            QCOMPARE(fill, Argb(accent));
            QVERIFY(lightnessOf(foreground) < 0.2); // a very dark tint of its own hue
        }
        QVERIFY(contrastRatio(fill, foreground) >= ratio);
    }

    void contrastHelpers()
    {
        QCOMPARE(contrastRatio(0xFFFFFFFFu, 0xFF000000u), 21.0);
        QCOMPARE(contrastRatio(0xFF777777u, 0xFF777777u), 1.0);
        // White on white walks down in steps of 0.02 until 4.5:1.
        const Argb walked = readableOn(0xFFFFFFFFu, 0xFFFFFFFFu);
        QVERIFY(contrastRatio(walked, 0xFFFFFFFFu) >= 4.5);
        Hsl oneStepBack = Hsl::of(walked);
        oneStepBack.lightness += 0.02;
        QVERIFY(contrastRatio(oneStepBack.toArgb(), 0xFFFFFFFFu) < 4.5);
        QVERIFY(std::fmod(std::round((1.0 - lightnessOf(walked)) * 1000), 20) < 1.5);
        // Hue 300 turned by 165 is hue 105.
        QCOMPARE(std::round(Hsl::of(shiftHue(Hsl{300, 0.8, 0.5}.toArgb(), 165, 0.5)).hue), 105.0);
        QCOMPARE(lerpArgb(0xFF000000u, 0xFFFFFFFFu, 0.5), Argb(0xFF808080u));
    }

    void accentLightnessIsClamped_data()
    {
        QTest::addColumn<double>("seedLightness");
        QTest::addColumn<double>("light");
        QTest::addColumn<double>("dark");
        QTest::newRow("pale seed") << 0.9 << 0.52 << 0.62;
        QTest::newRow("deep seed") << 0.1 << 0.45 << 0.45;
    }
    void accentLightnessIsClamped()
    {
        QFETCH(double, seedLightness);
        QFETCH(double, light);
        QFETCH(double, dark);
        const Argb seed = Hsl{210, 0.7, seedLightness}.toArgb();
        QVERIFY(qAbs(lightnessOf(ThemeColors::build(seed, false).brand.accent) - light) < 0.003);
        QVERIFY(qAbs(lightnessOf(ThemeColors::build(seed, true).brand.accent) - dark) < 0.003);
    }

    void brandForegroundsRead_data()
    {
        QTest::addColumn<uint>("seed");
        QTest::addColumn<bool>("dark");
        for (const uint seed : {0xFFFF6D00u, 0xFFFFB300u, 0xFF3D5AFEu, 0xFF00BFA5u, 0xFFD500F9u})
            for (const bool dark : {false, true})
                QTest::addRow("%08x %s", seed, dark ? "dark" : "light") << seed << dark;
    }
    void brandForegroundsRead()
    {
        QFETCH(uint, seed);
        QFETCH(bool, dark);
        const ThemeColors theme = ThemeColors::build(seed, dark);
        const Brand& b = theme.brand;
        // Every foreground that met its test meets its ratio (a walk that ran out is allowed).
        const auto meets = [](Argb fg, Argb bg, double ratio) {
            return contrastRatio(fg, bg) >= ratio || fg == 0xFF000000u || fg == 0xFFFFFFFFu;
        };
        QVERIFY(meets(b.onFill, b.fill, 4.5));
        QVERIFY(meets(b.onBigFill, b.bigFill, 3.0));
        QVERIFY(meets(b.onFill, b.fillAlt, 4.5));
        QVERIFY(meets(b.onBigFill, b.bigFillAlt, 3.0));
        QVERIFY(meets(b.accentText, theme.cardBackground, 4.5));
        QVERIFY(meets(b.uploadText, theme.cardBackground, 4.5));
        QCOMPARE(b.download, b.accent);
        QCOMPARE(b.downloadText, b.accentText);
        if (dark) {
            QCOMPARE(theme.scheme.surface, Argb(0xFF000000u));
            QCOMPARE(theme.scheme.surfaceContainerHighest, Argb(0xFF1C1C21u));
        }
    }

    void brandLerp()
    {
        const Brand a = ThemeColors::build(0xFFFF6D00u, false).brand;
        const Brand b = ThemeColors::build(0xFFFFB300u, true).brand;
        QCOMPARE(a.lerp(nullptr, 0.7), a);
        QCOMPARE(a.lerp(&b, 0.49).onFill, a.onFill);
        QCOMPARE(a.lerp(&b, 0.5).onFill, b.onFill);
        QCOMPARE(a.lerp(&b, 0.5).onBigFill, b.onBigFill);
        QCOMPARE(a.lerp(&b, 0.5).accent, lerpArgb(a.accent, b.accent, 0.5));
        QCOMPARE(a.lerp(&b, 1.0).fill, b.fill);
    }

    void hctRoundTrips_data()
    {
        QTest::addColumn<uint>("colour");
        for (const uint c : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFF6D00u, 0xFF3D5AFEu, 0xFF7F7F7Fu, 0xFF123456u,
                             0xFFFFFFFFu, 0xFF000000u, 0xFFB8B9C9u, 0xFF00BFA5u})
            QTest::addRow("%08x", c) << c;
    }
    void hctRoundTrips()
    {
        QFETCH(uint, colour);
        const Hct hct = Hct::fromArgb(colour);
        QVERIFY2(channelDistance(Hct::solve(hct.hue, hct.chroma, hct.tone), colour) <= 1,
                 qPrintable(QString::number(Hct::solve(hct.hue, hct.chroma, hct.tone), 16)));
    }

    void hctKnownValues()
    {
        // Reference values of the colour space (red: hue 27.41, chroma 113.36, tone 53.24).
        const Hct red = Hct::fromArgb(0xFFFF0000u);
        QVERIFY(qAbs(red.hue - 27.408) < 0.05);
        QVERIFY(qAbs(red.chroma - 113.357) < 0.05);
        QVERIFY(qAbs(red.tone - 53.233) < 0.05);
        const Hct blue = Hct::fromArgb(0xFF0000FFu);
        QVERIFY(qAbs(blue.hue - 282.788) < 0.05);
        QVERIFY(qAbs(blue.chroma - 87.230) < 0.05);
        // A chroma sRGB cannot show comes back as the most it can, on the same hue and tone.
        const Argb clipped = Hct::solve(150.0, 200.0, 50.0);
        const Hct result = Hct::fromArgb(clipped);
        QVERIFY(hueDistance(result.hue, 150.0) < 2.0);
        QVERIFY(qAbs(result.tone - 50.0) < 0.6);
        QVERIFY(result.chroma < 200.0);
    }

    void fontLicences()
    {
        LicenseRegistry::clear();
        registerFontLicenses();
        const QList<LicenseEntry> entries = LicenseRegistry::collect();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0].package, QStringLiteral("Manrope"));
        QCOMPARE(entries[1].package, QStringLiteral("Outfit"));
        for (const LicenseEntry& entry : entries) {
            QVERIFY(entry.text.contains(QStringLiteral("SIL Open Font License, Version 1.1")));
            QVERIFY(entry.text.contains(QStringLiteral("\n\n"))); // paragraphs as in the file
        }
        QVERIFY(entries[0].text.startsWith(QStringLiteral("Copyright 2018 The Manrope Project Authors")));
        // A consumer that stops after the first entry gets only that one.
        QStringList seen;
        LicenseRegistry::collect([&seen](const LicenseEntry& entry) {
            seen << entry.package;
            return false;
        });
        QCOMPARE(seen, QStringList{QStringLiteral("Manrope")});
        LicenseRegistry::clear();
    }

    void tonalSchemeProperties_data()
    {
        QTest::addColumn<uint>("seed");
        QTest::addColumn<bool>("dark");
        for (const uint seed : {0xFFFF6D00u, 0xFF3D5AFEu, 0xFF00BFA5u})
            for (const bool dark : {false, true})
                QTest::addRow("%08x %s", seed, dark ? "dark" : "light") << seed << dark;
    }
    void tonalSchemeProperties()
    {
        QFETCH(uint, seed);
        QFETCH(bool, dark);
        const ColorScheme s = ColorScheme::fidelity(seed, dark);
        // Primary keeps the seed's hue.
        QVERIFY(hueDistance(Hct::fromArgb(s.primary).hue, Hct::fromArgb(seed).hue) < 3.0);
        QVERIFY(qAbs(lstarOf(s.primary) - (dark ? 80.0 : 40.0)) < 1.0);
        // Surface containers step away from the surface in order.
        const QList<Argb> levels{s.surfaceContainerLowest, s.surfaceContainerLow, s.surfaceContainer,
                                 s.surfaceContainerHigh, s.surfaceContainerHighest};
        for (qsizetype i = 1; i < levels.size(); ++i) {
            if (dark)
                QVERIFY(lstarOf(levels[i]) > lstarOf(levels[i - 1]));
            else
                QVERIFY(lstarOf(levels[i]) < lstarOf(levels[i - 1]));
        }
        QVERIFY(contrastRatio(s.onSurface, s.surface) >= 7.0);
        QVERIFY(contrastRatio(s.onSurfaceVariant, s.surface) >= 4.5);
        QVERIFY(contrastRatio(s.onPrimaryContainer, s.primaryContainer) >= 4.4);
    }
};

QTEST_GUILESS_MAIN(TestThemeColors)
#include "tst_theme_colors.moc"
