/*
 * Drives the settings page as its user would and checks what shows on the page, what reaches the
 * settings and the meter, and what lands in the preferences file. SettingsFeed supplies the page
 * with its surroundings, including a port that records the calls made to it, so a test can compare
 * their order. Table-driven tests cover the pure functions for layout, colour codes and wording,
 * with a fixed time where one is needed. Saves and some actions finish later, so tests wait for
 * pending writes before reading the file and use QTRY_COMPARE for results that arrive through the
 * event loop.
 */
#include "features/settings/accent_picker_state.h"
#include "features/settings/settings_page.h"
#include "features/settings/update_section.h"

#include "core/atomic_file.h"
#include "core/preference_keys.h"
#include "support/settings_feed.h"

#include <QSignalSpy>
#include <QtTest>

#include <limits>

/// The settings page's controller: the swatch arithmetic, the accent's preset, the data budget
/// as entered, and the page's actions through its port.
class TestSettingsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void swatchLayout_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("spacing");
        QTest::addColumn<double>("blockWidth");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("unbounded") << inf << 12.0 << inf;
        QTest::newRow("one row exactly") << 588.0 << 12.0 << 588.0; // 10 × 48 + 9 × 12
        // Ten swatches take 480, and the 80 left over is shared by nine gaps, less 0.01: about
        // 8.88 each instead of 12. A single row reports the width it was given.
        QTest::newRow("one row, spacing squeezed") << 560.0 << (560.0 - 480) / 9 - 0.01 << 560.0;
        // Six swatches would fit in 400 (6 × 48 + 5 × 12 = 348), but ten are split evenly into two
        // rows of five. The block is 240 + 48 + 0.02 = 288.02 wide.
        QTest::newRow("two rows of five") << 400.0 << 12.0 << 5 * 48 + 4 * 12 + 0.02;
        // Five swatches fit only with tighter gaps: (270 - 240) / 4 - 0.01 = 7.49. The block comes
        // to 269.98, still within the 270 available.
        QTest::newRow("two rows of five, tight") << 270.0 << (270.0 - 240) / 4 - 0.01 << 240 + 4 * 7.49 + 0.02;
        QTest::newRow("three rows of four") << 220.0 << (220.0 - 192) / 3 - 0.01
                                            << 192 + 3 * ((220.0 - 192) / 3 - 0.01) + 0.02;
        // Narrower than one swatch: the block keeps its 48.02 and is wider than the room given,
        // rather than shrinking the swatch.
        QTest::newRow("one per row") << 40.0 << 12.0 << 48.02;
    }
    void swatchLayout()
    {
        QFETCH(double, width);
        QFETCH(double, spacing);
        QFETCH(double, blockWidth);
        const SettingsPage::SwatchLayout layout = SettingsPage::swatchLayout(width);
        // The equality covers the unbounded row: infinity minus infinity is not a number, so the
        // tolerance test alone would fail there.
        QVERIFY2(qAbs(layout.spacing - spacing) < 1e-9 || layout.spacing == spacing, qPrintable(QString::number(layout.spacing)));
        QVERIFY2(qAbs(layout.width - blockWidth) < 1e-9 || layout.width == blockWidth, qPrintable(QString::number(layout.width)));
    }

    void presetOfTheAccent()
    {
        SettingsFeed feed;
        SettingsPage& page = *feed.page();
        QCOMPARE(page.presetIndex(), 0); // orange, the default
        page.setSeed(0xFF3D5AFE);
        QCOMPARE(page.presetIndex(), 4); // "Indigo"
        QCOMPARE(page.presets().at(4).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Indigo"));
        page.setSeed(0x00123456); // made opaque: an accent never has alpha
        QCOMPARE(page.seed(), 0xFF123456u);
        // No preset has this colour, so none is marked. The index is -1, since 0 is a real preset.
        QCOMPARE(page.presetIndex(), -1);
    }

    void metricsListenWhereAllowed()
    {
        SettingsFeed feed;
        SettingsPage& page = *feed.page();
        QVERIFY(!page.metricsOn()); // off until switched on
        QCOMPARE(page.metricsUrl(), QStringLiteral("http://127.0.0.1:9877/metrics"));
        // An empty string means the change was taken; otherwise the text says why it was refused.
        // The last argument is the user's choice to allow other networks.
        QCOMPARE(page.setMetrics(true, QStringLiteral("127.0.0.1"), 9877, false), QString());
        QVERIFY(page.metricsOn());
        // Every network needs the choice first; nothing is stored without it.
        QVERIFY(!page.setMetrics(true, QStringLiteral("0.0.0.0"), 9877, false).isEmpty());
        // The refused call changed nothing: the address taken before it still stands.
        QCOMPARE(page.metricsAddress(), QStringLiteral("127.0.0.1"));
        QCOMPARE(page.setMetrics(true, QStringLiteral("0.0.0.0"), 9100, true), QString());
        QCOMPARE(page.metricsUrl(), QStringLiteral("http://0.0.0.0:9100/metrics"));
        // Taking the choice back takes the endpoint back to this computer.
        QCOMPARE(page.setMetrics(true, QStringLiteral("0.0.0.0"), 9100, false), QString());
        // The same address without the choice was refused earlier, when the choice had not been
        // made. Here it had been, so the call succeeds and the address moves instead.
        QCOMPARE(page.metricsAddress(), QStringLiteral("127.0.0.1"));
        QVERIFY(!page.metricsAllowRemote());
        // Off with fields that do not hold: off, where it last listened.
        QCOMPARE(page.setMetrics(false, QStringLiteral("not an address"), 9100, false), QString());
        QVERIFY(!page.metricsOn());
        QCOMPARE(page.metricsAddress(), QStringLiteral("127.0.0.1"));
    }

    void budgetAsEntered_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("resetDay");
        QTest::addColumn<qint64>("bytes"); // 0: refused
        // Units are binary here: 2 × 2^30 = 2,147,483,648 bytes, and 500 MB is 500 × 2^20 =
        // 524,288,000.
        QTest::newRow("2 GB") << 2.0 << int(SettingsPage::BudgetUnit::GB) << 5 << 2147483648LL;
        QTest::newRow("1.5 GB") << 1.5 << int(SettingsPage::BudgetUnit::GB) << 1 << 1610612736LL;
        QTest::newRow("500 MB, month end") << 500.0 << int(SettingsPage::BudgetUnit::MB) << 0 << 524288000LL;
        QTest::newRow("nothing") << 0.0 << int(SettingsPage::BudgetUnit::GB) << 1 << 0LL;
        QTest::newRow("negative") << -3.0 << int(SettingsPage::BudgetUnit::GB) << 1 << 0LL;
        // Needs a row of its own because every ordered comparison with NaN is false, so a check
        // such as "amount <= 0" would not catch it.
        QTest::newRow("not a number") << std::nan("") << int(SettingsPage::BudgetUnit::GB) << 1 << 0LL;
        QTest::newRow("beyond 1 PB") << 2e6 << int(SettingsPage::BudgetUnit::GB) << 1 << 0LL;
        // The amount is fine, but a day that cannot be used refuses the entry as a whole.
        QTest::newRow("day 29") << 2.0 << int(SettingsPage::BudgetUnit::GB) << 29 << 0LL;
    }
    void budgetAsEntered()
    {
        QFETCH(double, amount);
        QFETCH(int, unit);
        QFETCH(int, resetDay);
        QFETCH(qint64, bytes);
        SettingsFeed feed;
        SettingsPage& page = *feed.page();
        const bool taken =
            page.setBudget(amount, SettingsPage::BudgetUnit(unit), SettingsPage::BudgetCounts::All, resetDay);
        // The expected bytes double as the verdict: 0 means the entry is refused and no budget
        // comes into being.
        QCOMPARE(taken, bytes > 0);
        QCOMPARE(page.budgetOn(), bytes > 0);
        if (bytes == 0)
            return;
        // Reading through the optional holds because the check of budgetOn above ends the test
        // when there is no budget.
        QCOMPARE(feed.settings.dataBudget()->allowance, bytes);
        QCOMPARE(page.budgetAmount(), amount);
        QCOMPARE(int(page.budgetUnit()), unit);
        QCOMPARE(page.budgetCounts(), SettingsPage::BudgetCounts::All);
        QCOMPARE(page.budgetResetDay(), resetDay);
        // Day 0 on the page stands for the month's last day, which the stored budget keeps as a
        // flag.
        QCOMPARE(feed.settings.dataBudget()->reset.lastDay, resetDay == 0);
        page.removeBudget();
        QVERIFY(!page.budgetOn());
    }

    void theUnitSwitchConvertsTheAmount()
    {
        SettingsFeed feed;
        SettingsPage& page = *feed.page();
        QVERIFY(page.setBudget(10, SettingsPage::BudgetUnit::GB, SettingsPage::BudgetCounts::Mobile, 5));
        page.setBudgetUnit(SettingsPage::BudgetUnit::MB);
        // 10 GB is shown as 10 × 1024 MB, while the stored allowance stays the same number of
        // bytes. Switching the unit must never change the plan itself.
        QCOMPARE(page.budgetAmount(), 10240.0);
        // The LL matters: 10 shifted left by 30 does not fit a 32-bit int.
        QCOMPARE(feed.settings.dataBudget()->allowance, 10LL << 30);
        page.setBudgetCounts(SettingsPage::BudgetCounts::All);
        page.setBudgetResetDay(0);
        page.setBudgetUnit(SettingsPage::BudgetUnit::GB);
        QCOMPARE(page.budgetAmount(), 10.0);
        // Compares the whole budget, so an edit of one field that disturbed another would show up
        // here.
        QVERIFY(feed.settings.dataBudget() == (budget::DataBudget{10LL << 30, budget::AllowanceUnit::gb,
                                                                  budget::Counts::all, budget::ResetDay::monthEnd()}));
        page.setBudgetResetDay(29); // not a day a plan starts over on
        // Day 29 is ignored, and the month's last day chosen before it stays in force.
        QVERIFY(feed.settings.dataBudget()->reset.lastDay);
    }

    void accentCode_data()
    {
        QTest::addColumn<uint>("argb");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("whiteText");
        QTest::newRow("orange") << 0xFFFF6D00u << "#FF6D00" << false;
        // Each channel keeps two digits: 00, 0A and 0B must not shrink to a shorter code.
        QTest::newRow("leading zeros") << 0xFF000A0Bu << "#000A0B" << true;
        QTest::newRow("alpha left out") << 0x803D5AFEu << "#3D5AFE" << true;
        QTest::newRow("pale yellow") << 0xFFFFF59Du << "#FFF59D" << false;
    }
    void accentCode()
    {
        QFETCH(uint, argb);
        QFETCH(QString, code);
        QFETCH(bool, whiteText);
        // fromRgba keeps the alpha of the row with 0x80. QColor's constructor from a QRgb would
        // drop it, and that row would then prove nothing.
        QCOMPARE(AccentPickerState::hexCodeOf(QColor::fromRgba(argb)), code);
        QCOMPARE(AccentPickerState::codeColorOn(QColor::fromRgba(argb)) == QColor(Qt::white), whiteText);
    }

    void pickerLimitsApplyToChangesOnly()
    {
        AccentPickerState picker;
        // Starting takes the colour as it is, even below the limits of 0.15 and 0.35. Only the
        // setters enforce them, so opening the picker does not alter a colour already in use.
        picker.start(0xFF202020); // grey and dark: saturation 0, brightness 0.13
        QCOMPARE(picker.hexCode(), QStringLiteral("#202020"));
        QVERIFY(picker.saturation() < 0.15 && picker.brightness() < 0.35); // shown as it is
        // A full turn of 360 degrees is the same hue as 0, so the far end stops just short of it.
        picker.setHueFraction(1.0);
        QCOMPARE(picker.hue(), 359.9); // not 0
        picker.setSaturation(0);
        QCOMPARE(picker.saturation(), 0.15);
        picker.setBrightness(0);
        QCOMPARE(picker.brightness(), 0.35);
        // A second start replaces everything the setters left behind, and the colour must survive
        // the trip through hue, saturation and brightness without losing a digit.
        picker.start(0xFFFF6D00);
        QCOMPARE(picker.hexCode(), QStringLiteral("#FF6D00"));
        QCOMPARE(picker.argb(), 0xFFFF6D00u);
    }

    void ago_data()
    {
        QTest::addColumn<qint64>("secondsAgo"); // -1: never
        QTest::addColumn<QString>("text");
        QTest::newRow("never") << -1LL << "never";
        QTest::newRow("59 s") << 59LL << "just now";
        // A negative age is a time ahead of now, as after the clock was set back. It must not come
        // out as a negative number of minutes.
        QTest::newRow("in the future") << -600LL << "just now";
        QTest::newRow("61 min") << 61 * 60LL << "1 h ago";
        QTest::newRow("59 min") << 59 * 60LL << "59 min ago";
        // Ages count elapsed time, not calendar days: 47 h before noon on the 17th is 13:00 on the
        // 15th, yet one whole day has passed, so it reads "yesterday". At 48 h it becomes 2 days.
        QTest::newRow("47 h") << 47 * 3600LL << "yesterday";
        QTest::newRow("48 h") << 48 * 3600LL << "2 days ago";
    }
    void ago()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        // A fixed time keeps the wording independent of the clock of the machine running the test.
        const QDateTime now(QDate(2026, 12, 17), QTime(12, 0));
        const std::optional<QDateTime> when =
            secondsAgo == -1 ? std::nullopt : std::optional(now.addSecs(-secondsAgo));
        QCOMPARE(UpdateSection::ago(when, now), text);
    }

    void updateWording_data()
    {
        using Status = UpdateChecker::Status;
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("canInstall");
        QTest::addColumn<QString>("installError");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("checking") << int(Status::checking) << false << QString() << "Checking for updates…"
                                  << "Contacting the website";
        // The title is the same for all three "available" rows. Whether the update can be
        // installed, and whether an attempt failed, changes only the subtitle.
        QTest::newRow("available, installable")
            << int(Status::available) << true << QString() << "Version 2.0.0 is available"
            << "You have 1.5.0. Click Update to install it and restart Korvane.";
        QTest::newRow("available, page only") << int(Status::available) << false << QString()
                                              << "Version 2.0.0 is available"
                                              << "You have 1.5.0. Click Update to open the download page.";
        QTest::newRow("available after a failed install")
            << int(Status::available) << false << QStringLiteral("The download was cut short")
            << "Version 2.0.0 is available"
            << "The update couldn’t be installed: The download was cut short. Click Update to open the download page.";
        QTest::newRow("installing") << int(Status::installing) << true << QString() << "Downloading version 2.0.0…"
                                    << "42% · Korvane restarts when it’s installed";
        QTest::newRow("up to date") << int(Status::upToDate) << false << QString() << "You’re up to date"
                                    << "Checked 3 h ago";
        QTest::newRow("error") << int(Status::error) << false << QString() << "Update check unavailable"
                               << "Will retry automatically · last checked 3 h ago";
        QTest::newRow("idle") << int(Status::idle) << false << QString() << "Check for updates"
                              << "Checked automatically once a week · last 3 h ago";
    }
    void updateWording()
    {
        QFETCH(int, status);
        QFETCH(bool, canInstall);
        QFETCH(QString, installError);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        const QDateTime now(QDate(2026, 12, 17), QTime(12, 0));
        UpdateSection::Facts facts;
        facts.status = UpdateChecker::Status(status);
        facts.currentName = QStringLiteral("1.5.0");
        facts.latestName = QStringLiteral("2.0.0");
        // Rows without an error leave the field at its default, so they do not pass an empty
        // message along as if an install had failed.
        if (!installError.isEmpty())
            facts.installError = installError;
        // Shown as 42%: the fraction is cut off, not rounded, or it would read 43%.
        facts.progress = 0.426;
        // Three hours and five seconds, worded as "3 h ago" in the rows that mention the last
        // check.
        facts.lastChecked = now.addSecs(-3 * 3600 - 5);
        facts.canInstall = canInstall;
        const UpdateSection::Lines lines = UpdateSection::linesFor(facts, now);
        QCOMPARE(lines.title, title);
        QCOMPARE(lines.subtitle, subtitle);
    }

    void aNetworksChoiceIsKeptAndGoesToTheMeter()
    {
        SettingsFeed feed;
        feed.addNetwork(QStringLiteral("uuid-hotspot"), QStringLiteral("Phone hotspot"), QStringLiteral("wifi"), 3e9);
        feed.addNetwork(QStringLiteral("uuid-home"), QString(), QStringLiteral("wifi"), 1e9);
        SettingsPage& page = *feed.page();
        page.refreshNetworks();
        QCOMPARE(page.networks()->count(), 2);
        // This network was added with an empty name, so the list puts a wording in its place.
        QCOMPARE(page.networks()->rows().at(1).name, QStringLiteral("Unnamed network"));
        // Its part of the two together: 3e9 / (3e9 + 1e9) = 0.75.
        QCOMPARE(page.networks()->rows().at(0).share, 0.75);

        page.setCountsAsMobile(QStringLiteral("uuid-hotspot"), NetworkListModel::MobileChoice::Always);
        page.setCountsAsMobile(QStringLiteral("uuid-home"), NetworkListModel::MobileChoice::Never);
        // A choice must show up in three places: the list's row, the meter that counts, and
        // further down the file.
        QCOMPARE(page.networks()->rows().at(0).choice, NetworkListModel::MobileChoice::Always);
        QCOMPARE(feed.meter.mobileChoices.value(QStringLiteral("uuid-hotspot")), CountsAsMobile::always);
        QCOMPARE(feed.meter.mobileChoices.value(QStringLiteral("uuid-home")), CountsAsMobile::never);
        // Read back at the next start, and back to the link's rule with Automatic. Each choice
        // started a save of its own: the file is read once both have landed, not after the first.
        waitForPendingWrites();
        QCOMPARE(readMobileChoices(PreferencesStore(feed.home.dataDir())),
                 (MobileChoices{{QStringLiteral("uuid-hotspot"), CountsAsMobile::always},
                                {QStringLiteral("uuid-home"), CountsAsMobile::never}}));
        page.setCountsAsMobile(QStringLiteral("uuid-home"), NetworkListModel::MobileChoice::Automatic);
        QCOMPARE(feed.meter.mobileChoices.value(QStringLiteral("uuid-home")), CountsAsMobile::automatic);
        waitForPendingWrites();
        // Automatic is stored as no entry at all, so only the hotspot's choice is left in the
        // file.
        QCOMPARE(readMobileChoices(PreferencesStore(feed.home.dataDir())).size(), 1);

        // Forgotten: its figures and its choice go.
        QSignalSpy done(&page, &SettingsPage::done);
        page.forgetNetwork(QStringLiteral("uuid-hotspot"));
        // Forgetting finishes later, through the event loop. The spy is set up before the call so
        // that the signal cannot be missed.
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(feed.port.calls.last(), QStringLiteral("forgetNetwork uuid-hotspot"));
        QCOMPARE(page.networks()->count(), 1);
        QCOMPARE(feed.settings.countsAsMobile(QStringLiteral("uuid-hotspot")), CountsAsMobile::automatic);
        waitForPendingWrites();
        // With the last choice gone, the key itself leaves the file instead of staying behind with
        // an empty object.
        QVERIFY(!feed.preferencesText().contains(QStringLiteral("networks.countsAsMobile")));
    }

    void aMergeKeepsTheSurvivorsChoiceAndMovesTheBudgetUntilUndone()
    {
        SettingsFeed feed;
        feed.addNetwork(QStringLiteral("wired-3"), QStringLiteral("Wired connection 3"), QStringLiteral("ethernet"), 2e9);
        feed.addNetwork(QStringLiteral("phone"), QStringLiteral("Phone"), QStringLiteral("ethernet"), 1e9);
        SettingsPage& page = *feed.page();
        page.refreshNetworks();
        // The two choices are opposites, so the checks after the merge can tell whose was kept.
        page.setCountsAsMobile(QStringLiteral("wired-3"), NetworkListModel::MobileChoice::Never);
        page.setCountsAsMobile(QStringLiteral("phone"), NetworkListModel::MobileChoice::Always);
        QVERIFY(page.setBudget(5, SettingsPage::BudgetUnit::GB, SettingsPage::BudgetCounts::Mobile, 1));
        page.setBudgetNetwork(QStringLiteral("wired-3"));
        // A network is not offered as a target for itself, which leaves one entry, with the id as
        // its value and the name as its label.
        QCOMPARE(page.mergeChoices(QStringLiteral("wired-3")),
                 (QVariantList{QVariantMap{{QStringLiteral("value"), QStringLiteral("phone")},
                                           {QStringLiteral("label"), QStringLiteral("Phone")}}}));

        QSignalSpy merged(&page, &SettingsPage::networksMerged);
        page.mergeNetwork(QStringLiteral("wired-3"), QStringLiteral("phone"));
        QTRY_COMPARE(merged.size(), 1);
        // The signal carries the name of the network that remains, not its id.
        QCOMPARE(merged.first().first().toString(), QStringLiteral("Phone"));
        QCOMPARE(page.networks()->count(), 1);
        // The figures are added up: 2e9 + 1e9. The merged network's own choice is dropped, and the
        // budget that counted it follows to the survivor.
        QCOMPARE(page.networks()->rows().first().total, 3e9);
        QCOMPARE(feed.settings.countsAsMobile(QStringLiteral("wired-3")), CountsAsMobile::automatic);
        QCOMPARE(feed.settings.countsAsMobile(QStringLiteral("phone")), CountsAsMobile::always);
        QCOMPARE(page.budgetNetwork(), QStringLiteral("phone"));

        page.undoMerge();
        QTRY_COMPARE(page.networks()->count(), 2);
        // Undoing brings back more than the row: the dropped choice and the network the budget
        // counted return as well.
        QCOMPARE(feed.settings.countsAsMobile(QStringLiteral("wired-3")), CountsAsMobile::never);
        QCOMPARE(page.budgetNetwork(), QStringLiteral("wired-3"));
        page.undoMerge(); // nothing left to undo
        // The second undo never reached the port, which has a single such call on record.
        QCOMPARE(feed.port.calls.filter(QStringLiteral("undoMerge")), QStringList{QStringLiteral("undoMerge 1")});
        waitForPendingWrites();
    }

    void mobileChoicesAsStored_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("choices");
        QTest::addColumn<bool>("problem");
        QTest::newRow("both") << R"({"a":"always","b":"never"})" << 2 << false;
        QTest::newRow("empty object") << "{}" << 0 << false;
        QTest::newRow("not JSON") << "always" << 0 << true;
        QTest::newRow("a list") << R"(["a"])" << 0 << true;
        // Entries are judged one by one: "a" is kept, while an unknown word and a number are left
        // out and reported. The other good entries do not suffer for a bad one, unlike a stored
        // budget, where one bad field drops it whole.
        QTest::newRow("an unknown choice kept out") << R"({"a":"always","b":"sometimes","c":1})" << 1 << true;
    }
    void mobileChoicesAsStored()
    {
        QFETCH(QString, stored);
        QFETCH(int, choices);
        QFETCH(bool, problem);
        QTemporaryDir data;
        PreferencesStore preferences(data.path());
        (void)preferences.setString(prefkey::networksCountAsMobile, stored);
        QString why;
        // The reason is an optional output: other tests call this function without it.
        QCOMPARE(readMobileChoices(preferences, &why).size(), choices);
        QCOMPARE(!why.isEmpty(), problem);
        waitForPendingWrites(); // before the folder goes
    }

    void aBudgetCountsOneNetworkThroughItsEdits()
    {
        SettingsFeed feed;
        feed.addNetwork(QStringLiteral("uuid-hotspot"), QStringLiteral("Phone hotspot"), QStringLiteral("wifi"), 3e9);
        SettingsPage& page = *feed.page();
        page.refreshNetworks();
        QVERIFY(page.setBudget(5, SettingsPage::BudgetUnit::GB, SettingsPage::BudgetCounts::Mobile, 1));
        page.setBudgetNetwork(QStringLiteral("uuid-hotspot"));
        // Picking a network switches what the budget counts from mobile to that network, with no
        // separate call.
        QCOMPARE(page.budgetCounts(), SettingsPage::BudgetCounts::Network);
        QCOMPARE(page.budgetNetwork(), QStringLiteral("uuid-hotspot"));
        // The page's fields carry no network: a new allowance keeps the one counted.
        QVERIFY(page.setBudget(6, SettingsPage::BudgetUnit::GB, SettingsPage::BudgetCounts::Network, 1));
        QCOMPARE(feed.settings.dataBudget()->network, QStringLiteral("uuid-hotspot"));
        // The save lands in its own time, so the file is read again through a new store on each
        // try until it holds the budget.
        QTRY_COMPARE(budget::readBudget(PreferencesStore(feed.home.dataDir())).budget, feed.settings.dataBudget());
        // Still offered by name after it was forgotten, so the choice shows what it counts.
        page.forgetNetwork(QStringLiteral("uuid-hotspot"));
        QTRY_COMPARE(page.networks()->count(), 0);
        // The list is empty by now, so this one choice comes from the budget, which still holds
        // the forgotten network's id.
        QCOMPARE(page.budgetNetworkChoices().size(), 1);
        QCOMPARE(page.budgetNetworkChoices().constFirst().toMap().value(QStringLiteral("label")),
                 QStringLiteral("A forgotten network"));
        page.setBudgetCounts(SettingsPage::BudgetCounts::All);
        // Counting everything clears the network too. With no networks listed and none in the
        // budget, there is nothing left to offer.
        QCOMPARE(feed.settings.dataBudget()->network, QString());
        QVERIFY(page.budgetNetworkChoices().isEmpty());
    }

    void actionsGoThroughThePort()
    {
        SettingsFeed feed;
        SettingsPage& page = *feed.page();
        QSignalSpy done(&page, &SettingsPage::done);
        page.setLaunchAtLogin(true);
        QVERIFY(page.launchAtLogin());
        page.clearHistory();
        // Clearing the history reports back before the call returns, so a plain comparison will
        // do. Resetting the usage reports only after the figures were read again, hence the wait
        // for the second signal.
        QCOMPARE(done.size(), 1);
        page.resetUsage();
        QCOMPARE(feed.port.calls.last(), QStringLiteral("clearUsage")); // the figures are read 300 ms later
        QTRY_COMPARE(done.size(), 2);
        // The whole record is compared, so an extra call, a missing one or a different order fails
        // the test. The refresh must come after the clearing, or the page would show the old
        // figures.
        QCOMPARE(feed.port.calls,
                 (QStringList{"setLaunchAtLogin 1", "clearHistory", "clearUsage", "refreshUsage"}));
    }
};

QTEST_GUILESS_MAIN(TestSettingsPage)
#include "tst_settings_page.moc"
