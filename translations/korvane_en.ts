<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Format</name>
    <message numerus="yes">
        <location filename="../src/core/format.cpp" line="+162"/>
        <source>%n min ago</source>
        <extracomment>A time relative to now, in whole minutes</extracomment>
        <translation>
            <numerusform>%n min ago</numerusform>
            <numerusform>%n min ago</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HistoryPage</name>
    <message numerus="yes">
        <location filename="../src/features/history/history_page.cpp" line="+118"/>
        <source>Averages · %n tests</source>
        <extracomment>Heading of the averages card; %n: how many tests are stored</extracomment>
        <translation>
            <numerusform>Averages · %n test</numerusform>
            <numerusform>Averages · %n tests</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+33"/>
        <source>This permanently deletes %n saved tests from this device.</source>
        <extracomment>Asked before the whole history is cleared; %n: how many tests are stored</extracomment>
        <translation>
            <numerusform>This permanently deletes %n saved test from this device.</numerusform>
            <numerusform>This permanently deletes %n saved tests from this device.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImportCommand</name>
    <message numerus="yes">
        <location filename="../src/cli/import_command.cpp" line="+60"/>
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n day(s)</numerusform>
            <numerusform>%n day(s)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LicenceList</name>
    <message numerus="yes">
        <location filename="../src/features/settings/licence_list.cpp" line="+47"/>
        <source>%n licences.</source>
        <extracomment>How many licence texts a package has</extracomment>
        <translation>
            <numerusform>%n licence.</numerusform>
            <numerusform>%n licences.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SupportController</name>
    <message numerus="yes">
        <location filename="../src/features/support/support_controller.cpp" line="+55"/>
        <source>Full log copied (%n lines)</source>
        <extracomment>Snack message: the bug report with both logs is on the clipboard</extracomment>
        <translation>
            <numerusform>Full log copied (%n line)</numerusform>
            <numerusform>Full log copied (%n lines)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UpdateSection</name>
    <message numerus="yes">
        <location filename="../src/features/settings/update_section.cpp" line="+23"/>
        <source>%n min ago</source>
        <extracomment>When the last update check was; &quot;min&quot; is minutes</extracomment>
        <translation>
            <numerusform>%n min ago</numerusform>
            <numerusform>%n min ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n h ago</source>
        <extracomment>When the last update check was; &quot;h&quot; is hours</extracomment>
        <translation>
            <numerusform>%n h ago</numerusform>
            <numerusform>%n h ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n days ago</source>
        <translation>
            <numerusform>%n day ago</numerusform>
            <numerusform>%n days ago</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UsageCommand</name>
    <message numerus="yes">
        <location filename="../src/cli/usage_command.cpp" line="+159"/>
        <source>Data budget cycle %1 to %2, %n day(s) left</source>
        <extracomment>%1 and %2: the cycle&apos;s first and last days (2026-03-15).</extracomment>
        <translation>
            <numerusform>Data budget cycle %1 to %2, %n day(s) left</numerusform>
            <numerusform>Data budget cycle %1 to %2, %n day(s) left</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UsageController</name>
    <message numerus="yes">
        <location filename="../src/features/usage/usage_controller.cpp" line="+93"/>
        <source>%n days left</source>
        <extracomment>The days left in the data budget&apos;s cycle (2 or more).</extracomment>
        <translation>
            <numerusform>%n day left</numerusform>
            <numerusform>%n days left</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UsageTable</name>
    <message numerus="yes">
        <location filename="../src/features/usage/usage_table.cpp" line="+27"/>
        <source>%n months</source>
        <extracomment>Above the usage table: how many rows (months, or days) it shows.</extracomment>
        <translation>
            <numerusform>%n month</numerusform>
            <numerusform>%n months</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+0"/>
        <source>%n days</source>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>budget::BudgetWatcher</name>
    <message numerus="yes">
        <location filename="../src/features/budget/budget_watcher.cpp" line="+56"/>
        <source>%1 of %2 used this cycle, %n days left.</source>
        <extracomment>Notification text: bytes used, the allowance, and the days left in the budget&apos;s month</extracomment>
        <translation>
            <numerusform>%1 of %2 used this cycle, %n day left.</numerusform>
            <numerusform>%1 of %2 used this cycle, %n days left.</numerusform>
        </translation>
    </message>
</context>
</TS>
