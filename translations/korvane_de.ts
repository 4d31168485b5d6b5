<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AboutSection</name>
    <message>
        <location filename="../src/features/settings/qml/AboutSection.qml" line="+14"/>
        <source>About &amp; updates</source>
        <translation>Info &amp; Aktualisierungen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Open-source licences</source>
        <translation>Open-Source-Lizenzen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Credits for the software Korvane is built with</source>
        <translation>Danksagungen für die Software, mit der Korvane erstellt wurde</translation>
    </message>
</context>
<context>
    <name>AccentPicker</name>
    <message>
        <location filename="../src/features/settings/qml/AccentPicker.qml" line="+51"/>
        <source>Button</source>
        <extracomment>A sample button label, showing how a button filled with the chosen colour looks</extracomment>
        <translation>Schaltfläche</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Hue</source>
        <translation>Farbton</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
</context>
<context>
    <name>AccentSwatch</name>
    <message>
        <location filename="../src/features/settings/qml/AccentSwatch.qml" line="+23"/>
        <source>%1 accent</source>
        <extracomment>Screen reader name of an accent swatch; %1 is the colour&apos;s name</extracomment>
        <translation>Akzentfarbe %1</translation>
    </message>
</context>
<context>
    <name>AccentSwatches</name>
    <message>
        <location filename="../src/features/settings/accent_swatches.cpp" line="+29"/>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Coral</source>
        <translation>Koralle</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pink</source>
        <translation>Pink</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Purple</source>
        <translation>Lila</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Indigo</source>
        <translation>Indigo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sky blue</source>
        <translation>Himmelblau</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Teal</source>
        <translation>Petrol</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Amber</source>
        <translation>Bernstein</translation>
    </message>
</context>
<context>
    <name>AppImageUpdater</name>
    <message>
        <location filename="../src/features/updates/appimage_updater.cpp" line="+33"/>
        <source>The download address isn’t secure</source>
        <translation>Die Download-Adresse ist nicht sicher</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The connection stalled</source>
        <translation>Die Verbindung ist ins Stocken geraten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Couldn’t reach the website</source>
        <translation>Die Website war nicht erreichbar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The connection was lost during the download</source>
        <translation>Die Verbindung brach während des Downloads ab</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The download was cut short</source>
        <translation>Der Download wurde vorzeitig beendet</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Couldn’t install it (%1)</source>
        <extracomment>%1 is the system&apos;s or Qt&apos;s own error message</extracomment>
        <translation>Installation nicht möglich (%1)</translation>
    </message>
    <message>
        <location line="+138"/>
        <source>This release has no AppImage</source>
        <translation>Diese Version enthält kein AppImage</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The download size is wrong</source>
        <translation>Die Größe des Downloads ist falsch</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Can’t write to %1</source>
        <extracomment>%1 is a folder</extracomment>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>The website responded %1</source>
        <translation>Die Website antwortete mit %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The download size doesn’t match</source>
        <translation>Die Größe des Downloads stimmt nicht überein</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The download is larger than announced</source>
        <translation>Der Download ist größer als angekündigt</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>The download is damaged</source>
        <translation>Der Download ist beschädigt</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The download isn’t signed by Brelvik</source>
        <translation>Der Download ist nicht von Brelvik signiert</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The download isn’t an AppImage</source>
        <translation>Der Download ist kein AppImage</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Couldn’t make the new version executable</source>
        <translation>Die neue Version konnte nicht ausführbar gemacht werden</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the new file was replaced while it was checked</source>
        <translation>die neue Datei wurde während der Prüfung ersetzt</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The update is installed, but Korvane could not restart itself. Quit and start it again to use the new version.</source>
        <translation>Die Aktualisierung ist installiert, aber Korvane konnte sich nicht selbst neu starten. Beenden Sie Korvane und starten Sie es erneut, um die neue Version zu verwenden.</translation>
    </message>
</context>
<context>
    <name>AppServices</name>
    <message>
        <location filename="../src/app/app_services.cpp" line="+139"/>
        <source>Couldn’t listen on %1, port %2: %3</source>
        <extracomment>Shown in the metrics settings: %1 is an address, %2 a port number, %3 the system&apos;s reason</extracomment>
        <translation>Auf %1, Port %2 kann nicht gelauscht werden: %3</translation>
    </message>
</context>
<context>
    <name>AppearanceSection</name>
    <message>
        <location filename="../src/features/settings/qml/AppearanceSection.qml" line="+18"/>
        <source>Custom accent</source>
        <translation>Benutzerdefinierte Akzentfarbe</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Apply</source>
        <extracomment>Dialog buttons: store the colour picked, or leave the accent as it is</extracomment>
        <translation>Anwenden</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>System</source>
        <extracomment>Theme choice: follow the desktop&apos;s light or dark setting</extracomment>
        <translation>System</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Light</source>
        <extracomment>Theme choice: light colours</extracomment>
        <translation>Hell</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Dark</source>
        <extracomment>Theme choice: dark colours</extracomment>
        <translation>Dunkel</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>Custom colour</source>
        <translation>Benutzerdefinierte Farbe</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Appearance</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Theme</source>
        <translation>Design</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Accent colour</source>
        <translation>Akzentfarbe</translation>
    </message>
</context>
<context>
    <name>BudgetCard</name>
    <message>
        <location filename="../src/features/usage/qml/BudgetCard.qml" line="+53"/>
        <source>This cycle</source>
        <extracomment>A chip: shows the data budget&apos;s current cycle (a month, from its reset day) as the period.</extracomment>
        <translation>Abrechnungszeitraum</translation>
    </message>
</context>
<context>
    <name>BudgetSection</name>
    <message>
        <location filename="../src/features/settings/qml/BudgetSection.qml" line="+40"/>
        <location line="+11"/>
        <source>Allowance</source>
        <extracomment>The amount of data the plan allows each month</extracomment>
        <translation>Volumen</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Enter an amount above 0, up to 1,000,000 GB.</source>
        <translation>Geben Sie einen Wert über 0 und bis zu 1.000.000 GB ein.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Counts</source>
        <extracomment>What traffic the data budget counts (the choices: mobile data, all traffic, one network)</extracomment>
        <translation>Gezählt wird</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Mobile data only</source>
        <translation>Nur mobile Daten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>All traffic: mobile, Wi‑Fi and Ethernet</source>
        <translation>Gesamter Datenverkehr: mobile Daten, WLAN und Ethernet</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Starts over on</source>
        <extracomment>The day of the month on which the data budget starts again (the choices: &quot;Day 1 of the month&quot;, …)</extracomment>
        <translation>Beginnt neu am</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Day %1 of the month</source>
        <translation>%1. Tag des Monats</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The last day of the month</source>
        <translation>Letzter Tag des Monats</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Data budget</source>
        <translation>Datenvolumen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Monthly data budget</source>
        <translation>Monatliches Datenvolumen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A warning at 80 % and 100 % of your allowance, and the cycle on the Data Usage page</source>
        <translation>Eine Warnung bei 80 % und 100 % Ihres Volumens und der Abrechnungszeitraum auf der Seite „Datenverbrauch“</translation>
    </message>
</context>
<context>
    <name>BugReport</name>
    <message>
        <location filename="../src/features/support/bug_report.cpp" line="+113"/>
        <source>What happened?</source>
        <translation>Was ist passiert?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Steps to reproduce:</source>
        <translation>Schritte zum Nachvollziehen:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>What did you expect?</source>
        <translation>Was haben Sie erwartet?</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Recent app log:</source>
        <translation>Neueste Einträge im App-Protokoll:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Full log (already copied to your clipboard, paste it below):</source>
        <translation>Vollständiges Protokoll (bereits in Ihre Zwischenablage kopiert, bitte unten einfügen):</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>What would you like Korvane to do?</source>
        <translation>Was soll Korvane für Sie tun?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Why is it useful for you?</source>
        <translation>Warum ist das für Sie nützlich?</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>I use Korvane to see my internet speed live in the system tray and run quick speed tests. Free, no ads. Get it here: %1</source>
        <extracomment>The message &quot;Share with friends&quot; sends; %1 is the download website</extracomment>
        <translation>Ich nutze Korvane, um meine Internetgeschwindigkeit live im Systembereich zu sehen und schnelle Geschwindigkeitstests zu machen. Kostenlos, ohne Werbung. Hier gibt es Korvane: %1</translation>
    </message>
</context>
<context>
    <name>ChoiceTile</name>
    <message>
        <location filename="../src/features/settings/qml/ChoiceTile.qml" line="+33"/>
        <source>%1, %2</source>
        <extracomment>Screen reader name of a choice row: its title, then the value chosen</extracomment>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../src/cli/console.h" line="+26"/>
        <source>Try &apos;%1 --help&apos;.</source>
        <extracomment>After a mistake on the command line; %1 is what to type (&quot;korvane usage&quot;) and stays as it is.</extracomment>
        <translation>Versuchen Sie „%1 --help“.</translation>
    </message>
    <message>
        <location filename="../src/cli/history_command.cpp" line="+39"/>
        <location filename="../src/cli/import_command.cpp" line="+117"/>
        <location filename="../src/cli/speedtest_command.cpp" line="+144"/>
        <location filename="../src/cli/top_command.cpp" line="+39"/>
        <location filename="../src/cli/usage_command.cpp" line="+282"/>
        <location filename="../src/core/command_line.cpp" line="+15"/>
        <source>Show this help.</source>
        <translation>Diese Hilfe anzeigen.</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../src/cli/import_command.cpp" line="+5"/>
        <location filename="../src/cli/speedtest_command.cpp" line="+7"/>
        <location filename="../src/cli/top_command.cpp" line="+6"/>
        <source>unexpected argument</source>
        <translation>unerwartetes Argument</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../src/cli/import_command.cpp" line="+6"/>
        <location filename="../src/cli/metrics_command.cpp" line="+100"/>
        <location filename="../src/cli/speedtest_command.cpp" line="+2"/>
        <location filename="../src/cli/top_command.cpp" line="+2"/>
        <source>Usage: %1</source>
        <translation>Aufruf: %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <location filename="../src/cli/usage_command.cpp" line="+42"/>
        <source>choose --json or --csv, not both</source>
        <translation>wählen Sie --json oder --csv, nicht beides</translation>
    </message>
    <message>
        <location line="+90"/>
        <source>List the stored speed-test results (--json, --csv).</source>
        <translation>Die gespeicherten Ergebnisse der Geschwindigkeitstests auflisten (--json, --csv).</translation>
    </message>
    <message>
        <location filename="../src/cli/import_command.cpp" line="+135"/>
        <source>Add vnStat&apos;s daily history from before Korvane&apos;s first day (--dry-run, --from-file).</source>
        <translation>Den täglichen Verlauf von vnStat aus der Zeit vor Korvanes erstem Tag hinzufügen (--dry-run, --from-file).</translation>
    </message>
    <message>
        <location filename="../src/cli/meter_command.cpp" line="+350"/>
        <source>Print the live speed for a panel or bar (--follow, --json, --format).</source>
        <translation>Die aktuelle Geschwindigkeit für eine Kontrollleiste oder Statusleiste ausgeben (--follow, --json, --format).</translation>
    </message>
    <message>
        <location filename="../src/cli/metrics_command.cpp" line="+41"/>
        <source>Print the metrics for Prometheus once (OpenMetrics text).</source>
        <translation>Die Metriken für Prometheus einmalig ausgeben (OpenMetrics-Text).</translation>
    </message>
    <message>
        <location filename="../src/cli/speedtest_command.cpp" line="+219"/>
        <source>Run a speed test and store its result (--seconds, --server, --ca-file, --json).</source>
        <translation>Einen Geschwindigkeitstest ausführen und sein Ergebnis speichern (--seconds, --server, --ca-file, --json).</translation>
    </message>
    <message>
        <location filename="../src/cli/top_command.cpp" line="+131"/>
        <source>Show which applications use the network now (--seconds, --json).</source>
        <translation>Anzeigen, welche Anwendungen gerade das Netzwerk nutzen (--seconds, --json).</translation>
    </message>
    <message>
        <location filename="../src/cli/usage_command.cpp" line="-34"/>
        <location filename="../src/core/command_line.cpp" line="+64"/>
        <source>Usage: %1
       %2
</source>
        <extracomment>The start of &quot;korvane --help&quot;: %1 and %2 are the two ways to call the program (typed as they stand), the second lined up under the first.</extracomment>
        <translation>Aufruf: %1
        %2
</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../src/core/command_line.cpp" line="+9"/>
        <source>Options:</source>
        <extracomment>The heading above the program&apos;s options in &quot;korvane --help&quot;.</extracomment>
        <translation>Optionen:</translation>
    </message>
    <message>
        <location line="+181"/>
        <source>Show the data used each day (--from, --to, --networks, --network, --json, --csv).</source>
        <translation>Die täglich verbrauchten Daten anzeigen (--from, --to, --networks, --network, --json, --csv).</translation>
    </message>
    <message>
        <location filename="../src/core/command_line.cpp" line="-75"/>
        <source>Show the version and build.</source>
        <translation>Version und Build anzeigen.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Start in the tray without showing the window.</source>
        <translation>Im Systembereich starten, ohne das Fenster anzuzeigen.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Show the window and run a command there: page &lt;0-4&gt;, runTest, settings or checkUpdates (starts Korvane when it is not running).</source>
        <extracomment>--command&apos;s description in &quot;korvane --help&quot;; page, runTest, settings and checkUpdates are the names to type and stay as they are.</extracomment>
        <translation>Das Fenster anzeigen und dort einen Befehl ausführen: page &lt;0-4&gt;, runTest, settings oder checkUpdates (startet Korvane, falls es nicht läuft).</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Run this session&apos;s speed tests against this server (https://host[:port], or http on this machine only).</source>
        <translation>Die Geschwindigkeitstests dieser Sitzung mit diesem Server ausführen (https://host[:port], oder http nur auf diesem Rechner).</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Also trust the certificate authorities in this PEM file for --server.</source>
        <translation>Für --server zusätzlich den Zertifizierungsstellen in dieser PEM-Datei vertrauen.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Korvane %1 (build %2)</source>
        <extracomment>&quot;korvane --version&quot;: the version, then the build&apos;s number.</extracomment>
        <translation>Korvane %1 (Build %2)</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>A network meter for the desktop: live speed in the tray, daily data usage
and internet speed tests.
</source>
        <translation>Ein Netzwerkmonitor für den Desktop: Live-Geschwindigkeit im Systembereich,
täglicher Datenverbrauch und Internet-Geschwindigkeitstests.
</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Commands (korvane &lt;command&gt; --help for their options):</source>
        <extracomment>The heading above the list of commands in &quot;korvane --help&quot;; &quot;korvane &lt;command&gt; --help&quot; is typed as it stands.</extracomment>
        <translation>Befehle (korvane &lt;command&gt; --help zeigt ihre Optionen):</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>--command takes page &lt;0-4&gt;, runTest, settings or checkUpdates</source>
        <extracomment>page, runTest, settings and checkUpdates are the names to type and stay as they are.</extracomment>
        <translation>--command erwartet page &lt;0-4&gt;, runTest, settings oder checkUpdates</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Unknown command: %1</source>
        <translation>Unbekannter Befehl: %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>--ca-file goes with --server</source>
        <translation>--ca-file ist nur zusammen mit --server möglich</translation>
    </message>
</context>
<context>
    <name>CompanyLink</name>
    <message>
        <location filename="../src/features/support/qml/CompanyLink.qml" line="+20"/>
        <source>%1 website</source>
        <extracomment>Screen reader name of the link; %1 is the maker&apos;s name</extracomment>
        <translation>Website von %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Couldn’t open the browser</source>
        <translation>Der Browser konnte nicht geöffnet werden</translation>
    </message>
</context>
<context>
    <name>CsvExport</name>
    <message>
        <location filename="../src/widgets/csv_export.cpp" line="+34"/>
        <source>Couldn’t export: %1 is not a file on this computer</source>
        <extracomment>%1 is the address the save dialog gave, of a place that is not a local file</extracomment>
        <translation>Export nicht möglich: %1 ist keine Datei auf diesem Computer</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Saved %1</source>
        <extracomment>%1 is the name of the file saved</extracomment>
        <translation>%1 gespeichert</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Couldn’t save %1: %2</source>
        <extracomment>%1 is a file&apos;s name, %2 the reason it could not be written</extracomment>
        <translation>%1 konnte nicht gespeichert werden: %2</translation>
    </message>
</context>
<context>
    <name>DataSection</name>
    <message>
        <location filename="../src/features/settings/qml/DataSection.qml" line="+12"/>
        <source>Data</source>
        <extracomment>Settings section title: the stored test history and usage figures</extracomment>
        <translation>Daten</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Clear speed test history</source>
        <translation>Verlauf der Geschwindigkeitstests leeren</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+10"/>
        <source>Delete</source>
        <extracomment>Button of the confirmation dialog</extracomment>
        <translation>Löschen</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>All saved test results will be deleted.</source>
        <translation>Alle gespeicherten Testergebnisse werden gelöscht.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Clear speed test history?</source>
        <translation>Verlauf der Geschwindigkeitstests leeren?</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Reset data usage stats</source>
        <translation>Statistik zum Datenverbrauch zurücksetzen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>All daily data usage records will be deleted.</source>
        <translation>Alle täglichen Aufzeichnungen zum Datenverbrauch werden gelöscht.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reset data usage?</source>
        <translation>Datenverbrauch zurücksetzen?</translation>
    </message>
</context>
<context>
    <name>DatePattern</name>
    <message>
        <location filename="../src/features/usage/qml/DateRangePicker.qml" line="+117"/>
        <location line="+2"/>
        <location filename="../src/core/format.cpp" line="+172"/>
        <location filename="../src/features/usage/usage_query.cpp" line="+70"/>
        <source>d MMM y</source>
        <translation>d. MMM y</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>LLLL y</source>
        <translation>LLLL y</translation>
    </message>
    <message>
        <location filename="../src/core/format.cpp" line="+1"/>
        <location filename="../src/features/usage/usage_query.cpp" line="+0"/>
        <source>d MMM</source>
        <translation>d. MMM</translation>
    </message>
    <message>
        <location filename="../src/features/history/history_page.cpp" line="+36"/>
        <source>d MMMM y</source>
        <extracomment>The date of a result copied as text (d: day, MMMM: the month&apos;s name, y: year), in your language&apos;s order</extracomment>
        <translation>d. MMMM y</translation>
    </message>
    <message>
        <location line="+125"/>
        <source>EEEE, d MMMM y</source>
        <extracomment>The date heading a result&apos;s details (EEEE: the weekday&apos;s name, d: day, MMMM: the month&apos;s name, y: year)</extracomment>
        <translation>EEEE, d. MMMM y</translation>
    </message>
    <message>
        <location filename="../src/features/usage/usage_query.cpp" line="-4"/>
        <source>MMMM y</source>
        <translation>MMMM y</translation>
    </message>
    <message>
        <location line="+90"/>
        <location filename="../src/features/usage/usage_table.cpp" line="+79"/>
        <source>MMM y</source>
        <translation>MMM y</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>EEE, d MMM</source>
        <translation>EEE, d. MMM</translation>
    </message>
    <message>
        <location filename="../src/features/usage/usage_table.cpp" line="+6"/>
        <source>EEE d MMM</source>
        <translation>EEE, d. MMM</translation>
    </message>
</context>
<context>
    <name>DateRangePicker</name>
    <message>
        <location filename="../src/features/usage/qml/DateRangePicker.qml" line="-31"/>
        <source>Select range</source>
        <extracomment>The title of the picker of a range of days.</extracomment>
        <translation>Zeitraum auswählen</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Start date – End date</source>
        <extracomment>Stands for the range while no day is picked yet.</extracomment>
        <translation>Startdatum – Enddatum</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 – %2</source>
        <extracomment>The range picked: %1 its first day, %2 its last day (or &quot;End date&quot; until it is picked).</extracomment>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>End date</source>
        <extracomment>Stands for the range&apos;s last day until it is picked.</extracomment>
        <translation>Enddatum</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Previous month</source>
        <translation>Vorheriger Monat</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Next month</source>
        <translation>Nächster Monat</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Cancel</source>
        <extracomment>Button: closes the range picker without changing the period.</extracomment>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Save</source>
        <extracomment>Button: shows the range picked as the period.</extracomment>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <location filename="../src/widgets/qml/Dialogs.qml" line="+43"/>
        <source>Cancel</source>
        <extracomment>Button of a confirm dialog: closes it, changing nothing</extracomment>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>EmptyHistory</name>
    <message>
        <location filename="../src/features/history/qml/EmptyHistory.qml" line="+28"/>
        <source>No tests yet</source>
        <translation>Noch keine Tests</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Run a speed test and your results will be saved here, on this device only.</source>
        <translation>Führen Sie einen Geschwindigkeitstest durch. Ihre Ergebnisse werden hier gespeichert, nur auf diesem Gerät.</translation>
    </message>
</context>
<context>
    <name>ExportButton</name>
    <message>
        <location filename="../src/widgets/qml/ExportButton.qml" line="+16"/>
        <source>Export…</source>
        <extracomment>Button: saves what the page shows as a CSV file, after asking where</extracomment>
        <translation>Exportieren…</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Export as CSV</source>
        <translation>Als CSV exportieren</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save</source>
        <extracomment>Button of the save dialog that writes the CSV file</extracomment>
        <translation>Speichern</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>CSV files (*.csv)</source>
        <extracomment>File type choices of the save dialog: keep the patterns in parentheses as they are</extracomment>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>Format</name>
    <message>
        <location filename="../src/core/format.cpp" line="-15"/>
        <source>Just now</source>
        <translation>Gerade eben</translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%n min ago</source>
        <extracomment>A time relative to now, in whole minutes</extracomment>
        <translation>
            <numerusform>vor %n Min.</numerusform>
            <numerusform>vor %n Min.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Yesterday %1</source>
        <extracomment>%1: a time of day (&quot;9:05 PM&quot;)</extracomment>
        <translation>Gestern, %1</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Wi‑Fi</source>
        <translation>WLAN</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Mobile data</source>
        <translation>Mobile Daten</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ethernet</source>
        <translation>Ethernet</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>VPN</source>
        <translation>VPN</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Connected</source>
        <extracomment>The network type when Korvane cannot tell which kind of link is in use</extracomment>
        <translation>Verbunden</translation>
    </message>
</context>
<context>
    <name>GoCircle</name>
    <message>
        <location filename="../src/features/speedtest/qml/GoCircle.qml" line="+10"/>
        <source>Start speed test</source>
        <extracomment>The round GO button&apos;s name, as screen readers say it</extracomment>
        <translation>Geschwindigkeitstest starten</translation>
    </message>
    <message>
        <location line="+46"/>
        <location filename="../src/features/speedtest/qml/RecentTests.qml" line="+59"/>
        <source>GO</source>
        <extracomment>On the big round button that starts a speed test; one very short word</extracomment>
        <translation>LOS</translation>
    </message>
</context>
<context>
    <name>GradeBadge</name>
    <message>
        <location filename="../src/widgets/qml/GradeBadge.qml" line="+18"/>
        <source>Responsiveness grade %1</source>
        <extracomment>Read by screen readers: %1 is a grade from A+ (best) to F</extracomment>
        <translation>Note für die Reaktionsfähigkeit: %1</translation>
    </message>
</context>
<context>
    <name>GradientSlider</name>
    <message>
        <location filename="../src/features/settings/qml/GradientSlider.qml" line="+36"/>
        <source>%1%</source>
        <extracomment>The slider&apos;s position as a percentage</extracomment>
        <translation>%1 %</translation>
    </message>
</context>
<context>
    <name>HistoryCommand</name>
    <message>
        <location filename="../src/cli/history_command.cpp" line="-114"/>
        <source>Print the stored rows as JSON.</source>
        <translation>Die gespeicherten Zeilen als JSON ausgeben.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Print CSV: a row per test, figures as plain numbers.</source>
        <translation>CSV ausgeben: eine Zeile pro Test, Werte als einfache Zahlen.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>The stored speed-test results, newest first.</source>
        <translation>Die gespeicherten Ergebnisse der Geschwindigkeitstests, neueste zuerst.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>the history file %1 is damaged (%2); it was left as it is.</source>
        <extracomment>%1: the file&apos;s path; %2: what is wrong with it.</extracomment>
        <translation>die Verlaufsdatei %1 ist beschädigt (%2); sie wurde unverändert gelassen.</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>No speed tests yet.</source>
        <translation>Noch keine Geschwindigkeitstests.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>When</source>
        <extracomment>Column headings of &quot;korvane history&quot;; &quot;Loaded ↓/↑&quot; is the latency while downloading and while uploading, &quot;Grade&quot; the letter given to the latency under load. Short: the columns are narrow.</extracomment>
        <translation>Zeitpunkt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Upload</source>
        <translation>Upload</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ping</source>
        <translation>Ping</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Jitter</source>
        <translation>Jitter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Loaded ↓/↑</source>
        <translation>Last ↓/↑</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Grade</source>
        <translation>Note</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Network</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Server</source>
        <translation>Server</translation>
    </message>
</context>
<context>
    <name>HistoryPage</name>
    <message>
        <location filename="../src/features/history/history_page.cpp" line="-123"/>
        <source>Korvane test, %1, %2</source>
        <extracomment>First line of a result copied as text: %1 the date, %2 the time of day</extracomment>
        <translation>Korvane-Test, %1, %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Download: %1</source>
        <extracomment>A line of a result copied as text; %1: the speed with its unit</extracomment>
        <translation>Download: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Upload: %1</source>
        <extracomment>A line of a result copied as text; %1: the speed with its unit</extracomment>
        <translation>Upload: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ping: %1</source>
        <extracomment>A line of a result copied as text; %1: the latency with its unit</extracomment>
        <translation>Ping: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Jitter: %1</source>
        <extracomment>A line of a result copied as text; %1: the variation of the latency, with its unit</extracomment>
        <translation>Jitter: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Connection: %1</source>
        <extracomment>A line of a result copied as text; %1: the kind of network (&quot;Wi‑Fi&quot;, &quot;Mobile data&quot;, …)</extracomment>
        <translation>Verbindung: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Server: %1</source>
        <extracomment>A line of a result copied as text; %1: the test server (&quot;Cloudflare · Frankfurt&quot;)</extracomment>
        <translation>Server: %1</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>%1 · Light test</source>
        <extracomment>A history tile&apos;s network line for a light test; %1: the kind of network</extracomment>
        <translation>%1 · Leichter Test</translation>
    </message>
    <message numerus="yes">
        <location line="+16"/>
        <source>Averages · %n tests</source>
        <extracomment>Heading of the averages card; %n: how many tests are stored</extracomment>
        <translation>
            <numerusform>Durchschnittswerte · %n Test</numerusform>
            <numerusform>Durchschnittswerte · %n Tests</numerusform>
        </translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+49"/>
        <source>Download</source>
        <extracomment>Label of an average: download speed
----------
A row of a result&apos;s details: download speed</extracomment>
        <translation>Download</translation>
    </message>
    <message>
        <location line="-46"/>
        <location line="+48"/>
        <source>Upload</source>
        <extracomment>Label of an average: upload speed
----------
A row of a result&apos;s details: upload speed</extracomment>
        <translation>Upload</translation>
    </message>
    <message>
        <location line="-45"/>
        <location line="+47"/>
        <source>Ping</source>
        <extracomment>Label of an average: latency
----------
A row of a result&apos;s details: latency</extracomment>
        <translation>Ping</translation>
    </message>
    <message numerus="yes">
        <location line="-27"/>
        <source>This permanently deletes %n saved tests from this device.</source>
        <extracomment>Asked before the whole history is cleared; %n: how many tests are stored</extracomment>
        <translation>
            <numerusform>Dadurch wird %n gespeicherter Test endgültig von diesem Gerät gelöscht.</numerusform>
            <numerusform>Dadurch werden %n gespeicherte Tests endgültig von diesem Gerät gelöscht.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Jitter</source>
        <extracomment>A row of a result&apos;s details: how much the latency varied</extracomment>
        <translation>Jitter</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>While downloading</source>
        <extracomment>A row of a result&apos;s details: the latency measured while the test downloaded</extracomment>
        <translation>Während des Downloads</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>While uploading</source>
        <extracomment>A row of a result&apos;s details: the latency measured while the test uploaded</extracomment>
        <translation>Während des Uploads</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Round trips a minute</source>
        <extracomment>A row of a result&apos;s details: round trips per minute while downloading and uploading</extracomment>
        <translation>Round-Trips pro Minute</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Grade under load</source>
        <extracomment>A row of a result&apos;s details: the responsiveness grade (A+ to F) from the latency while busy</extracomment>
        <translation>Note unter Last</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Connection</source>
        <extracomment>A row of a result&apos;s details: the kind of network (&quot;Wi‑Fi&quot;, &quot;Mobile data&quot;, …)</extracomment>
        <translation>Verbindung</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Network</source>
        <extracomment>A row of a result&apos;s details: the network&apos;s name (a Wi‑Fi network&apos;s name)</extracomment>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Test</source>
        <comment>the kind of speed test</comment>
        <extracomment>A row of a result&apos;s details: which kind of test ran (its value: &quot;Light test&quot;)</extracomment>
        <translation>Testart</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Light test</source>
        <translation>Leichter Test</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Server</source>
        <extracomment>A row of a result&apos;s details: the test server</extracomment>
        <translation>Server</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>IP address</source>
        <extracomment>A row of a result&apos;s details: the machine&apos;s public IP address as the server saw it</extracomment>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Data used</source>
        <extracomment>A row of a result&apos;s details: how much data the test moved</extracomment>
        <translation>Verbrauchte Daten</translation>
    </message>
</context>
<context>
    <name>HistoryScreen</name>
    <message>
        <location filename="../src/features/history/qml/HistoryScreen.qml" line="+24"/>
        <source>Test deleted</source>
        <extracomment>Snack message after one test was deleted from the history</extracomment>
        <translation>Test gelöscht</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Undo</source>
        <extracomment>The snack&apos;s button: brings the deleted test back</extracomment>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Result copied</source>
        <extracomment>Snack message after a result was copied as text</extracomment>
        <translation>Ergebnis kopiert</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+106"/>
        <location line="+7"/>
        <source>Clear history</source>
        <extracomment>The confirm dialog&apos;s button: deletes every stored test
----------
Button: deletes every stored test (asks first)</extracomment>
        <translation>Verlauf leeren</translation>
    </message>
    <message>
        <location line="-111"/>
        <source>Clear all history?</source>
        <extracomment>Title of the dialog asked before every stored test is deleted</extracomment>
        <translation>Gesamten Verlauf leeren?</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Copy result</source>
        <extracomment>A history tile&apos;s menu: copies the result as text</extracomment>
        <translation>Ergebnis kopieren</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+178"/>
        <source>Delete this test</source>
        <translation>Diesen Test löschen</translation>
    </message>
    <message>
        <location line="-134"/>
        <source>History</source>
        <extracomment>The page&apos;s title</extracomment>
        <translation>Verlauf</translation>
    </message>
</context>
<context>
    <name>HistoryTile</name>
    <message>
        <location filename="../src/features/history/qml/HistoryTile.qml" line="+21"/>
        <source>%1, %2, download %3, upload %4, responsiveness grade %5, ping %6</source>
        <extracomment>A stored test as screen readers say it: %1 the network, %2 when, %3 download, %4 upload, %5 the responsiveness grade (A+ to F), %6 ping</extracomment>
        <translation>%1, %2, Download %3, Upload %4, Note für die Reaktionsfähigkeit %5, Ping %6</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1, %2, download %3, upload %4, ping %5</source>
        <extracomment>A stored test as screen readers say it: %1 the network, %2 when, %3 download, %4 upload, %5 ping</extracomment>
        <translation>%1, %2, Download %3, Upload %4, Ping %5</translation>
    </message>
</context>
<context>
    <name>HomeShell</name>
    <message>
        <location filename="../src/app/HomeShell.qml" line="+34"/>
        <source>Live</source>
        <extracomment>Short navigation label of the live meter page</extracomment>
        <translation>Live</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Live Meter</source>
        <translation>Live-Anzeige</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Test</source>
        <extracomment>Short navigation label of the speed test page</extracomment>
        <translation>Test</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Speed Test</source>
        <translation>Geschwindigkeitstest</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Usage</source>
        <extracomment>Short navigation label of the data usage page</extracomment>
        <translation>Verbrauch</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Data Usage</source>
        <translation>Datenverbrauch</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>History</source>
        <extracomment>Navigation label of the speed test history page</extracomment>
        <translation>Verlauf</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Settings</source>
        <extracomment>Navigation label of the settings page</extracomment>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <location line="+82"/>
        <source>Couldn’t save your settings</source>
        <translation>Ihre Einstellungen konnten nicht gespeichert werden</translation>
    </message>
</context>
<context>
    <name>ImportCommand</name>
    <message numerus="yes">
        <location filename="../src/cli/import_command.cpp" line="-203"/>
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n Tag</numerusform>
            <numerusform>%n Tage</numerusform>
        </translation>
    </message>
    <message>
        <location line="+11"/>
        <source>cannot read %1: %2</source>
        <extracomment>%1: the file&apos;s path; %2: why.</extracomment>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>could not run vnstat (%1); is it installed? --from-file reads its JSON from a file</source>
        <extracomment>%1: why, as the system says it; vnstat and --from-file are typed as they stand.</extracomment>
        <translation>vnstat konnte nicht ausgeführt werden (%1); ist es installiert? --from-file liest das JSON aus einer Datei</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>vnstat --json d failed: %1</source>
        <extracomment>%1: what vnstat wrote about it; &quot;vnstat --json d&quot; is the command, typed as it stands.</extracomment>
        <translation>vnstat --json d ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Import only this interface (may be given again).</source>
        <translation>Nur diese Schnittstelle importieren (kann mehrfach angegeben werden).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Say what would be imported; change nothing.</source>
        <translation>Anzeigen, was importiert würde; nichts ändern.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Read the JSON of &apos;vnstat --json d&apos; from this file.</source>
        <extracomment>&apos;vnstat --json d&apos; is the command, typed as it stands.</extracomment>
        <translation>Das JSON von „vnstat --json d“ aus dieser Datei lesen.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Adds vnStat&apos;s daily history to Korvane&apos;s: each interface&apos;s days count as mobile data (a
mobile-broadband interface) or Wi-Fi &amp; Ethernet, and only days before Korvane&apos;s own first
day are added (Korvane&apos;s own days win).</source>
        <translation>Fügt den täglichen Verlauf von vnStat dem von Korvane hinzu: Die Tage jeder Schnittstelle zählen
als mobile Daten (eine Mobilfunk-Schnittstelle) oder als WLAN &amp; Ethernet, und nur Tage vor
Korvanes eigenem erstem Tag werden hinzugefügt (Korvanes eigene Tage haben Vorrang).</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>%1; nothing was imported.</source>
        <extracomment>%1: what is wrong with vnStat&apos;s JSON.</extracomment>
        <translation>%1; es wurde nichts importiert.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>vnStat has no interface %1 (it has: %2)</source>
        <extracomment>%1: the interface asked for; %2: vnStat&apos;s interfaces (&quot;eth0, wlan0&quot;).</extracomment>
        <translation>vnStat hat keine Schnittstelle %1 (vorhanden: %2)</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>the usage file %1 is damaged (%2); it was left as it is and nothing was imported.</source>
        <extracomment>%1: the file&apos;s path; %2: what is wrong with it.</extracomment>
        <translation>die Verbrauchsdatei %1 ist beschädigt (%2); sie wurde unverändert gelassen und es wurde nichts importiert.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Would import %1 (%2) from vnStat&apos;s JSON version %3; %4 skipped: Korvane counted them itself.</source>
        <extracomment>%1: the days to import (&quot;3 day(s)&quot;); %2: their data; %3: the version of vnStat&apos;s JSON (1 or 2); %4: the days left out (&quot;2 day(s)&quot;).</extracomment>
        <translation>Zu importieren: %1 (%2) aus dem JSON von vnStat, Version %3; übersprungen: %4 (von Korvane selbst gezählt).</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>could not save %1: %2; nothing was imported.</source>
        <extracomment>%1: the file&apos;s path; %2: why.</extracomment>
        <translation>%1 konnte nicht gespeichert werden: %2; es wurde nichts importiert.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>the running Korvane did not answer; &apos;korvane import-vnstat --dry-run&apos; shows what is still to import.</source>
        <extracomment>&apos;korvane import-vnstat --dry-run&apos; is typed as it stands.</extracomment>
        <translation>das laufende Korvane hat nicht geantwortet; „korvane import-vnstat --dry-run“ zeigt, was noch zu importieren ist.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the running Korvane did not take the import (%1); nothing was imported.</source>
        <extracomment>%1: why, as the running Korvane says it.</extracomment>
        <translation>das laufende Korvane hat den Import nicht angenommen (%1); es wurde nichts importiert.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Imported %1 (%2) from vnStat; %3 skipped: Korvane counted them itself.</source>
        <extracomment>%1: the days imported (&quot;3 day(s)&quot;); %2: their data; %3: the days left out (&quot;2 day(s)&quot;).</extracomment>
        <translation>Aus vnStat importiert: %1 (%2); übersprungen: %3 (von Korvane selbst gezählt).</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Korvane could not save them yet (%1); it keeps them and saves them with its next save.</source>
        <extracomment>%1: why; &quot;them&quot; are the days imported.</extracomment>
        <translation>Korvane konnte die importierten Tage noch nicht speichern (%1); sie bleiben erhalten und werden beim nächsten Speichern gesichert.</translation>
    </message>
</context>
<context>
    <name>LastResult</name>
    <message>
        <location filename="../src/features/speedtest/qml/LastResult.qml" line="+18"/>
        <source>Measures ping, jitter, download and upload using Cloudflare’s global network</source>
        <extracomment>Shown before the first test; Cloudflare is the provider&apos;s name</extracomment>
        <translation>Misst Ping, Jitter, Download und Upload über das globale Netzwerk von Cloudflare</translation>
    </message>
</context>
<context>
    <name>LicenceList</name>
    <message>
        <location filename="../src/features/settings/licence_list.cpp" line="+38"/>
        <source>Version %1</source>
        <extracomment>%1 is the running version number</extracomment>
        <translation>Version %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>No licences.</source>
        <extracomment>How many licence texts a package has</extracomment>
        <translation>Keine Lizenzen.</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n licences.</source>
        <extracomment>How many licence texts a package has</extracomment>
        <translation>
            <numerusform>%n Lizenz.</numerusform>
            <numerusform>%n Lizenzen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LicencesPage</name>
    <message>
        <location filename="../src/features/settings/qml/LicencesPage.qml" line="+27"/>
        <source>Licences</source>
        <translation>Lizenzen</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>%1, %2</source>
        <extracomment>Screen reader name of a package row: the package, then how many licences it has</extracomment>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>Licenses</name>
    <message>
        <location filename="../src/core/licenses.cpp" line="+85"/>
        <source>%1 is used under the %2 licence; its full text was not found when this copy of Korvane was built.</source>
        <translation>%1 wird unter der Lizenz %2 verwendet; der vollständige Lizenztext wurde beim Erstellen dieser Kopie von Korvane nicht gefunden.</translation>
    </message>
</context>
<context>
    <name>LiveFooter</name>
    <message>
        <location filename="../src/app/LiveFooter.qml" line="+25"/>
        <source>NOW</source>
        <extracomment>Heading in capitals over the speeds of this moment, in the sidebar&apos;s foot</extracomment>
        <translation>JETZT</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Download %1</source>
        <extracomment>Read by screen readers: %1 is a speed with its unit</extracomment>
        <translation>Download %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Upload %1</source>
        <translation>Upload %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Today</source>
        <extracomment>Label of today&apos;s total data used, in the sidebar&apos;s foot</extracomment>
        <translation>Heute</translation>
    </message>
</context>
<context>
    <name>LiveScreen</name>
    <message>
        <location filename="../src/features/live/qml/LiveScreen.qml" line="+97"/>
        <source>Live Meter</source>
        <extracomment>The page&apos;s title</extracomment>
        <translation>Live-Anzeige</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Download</source>
        <extracomment>Over the live download (upload) speed</extracomment>
        <translation>Download</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Upload</source>
        <translation>Upload</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Live speed over the last 60 seconds. Now: download %1, upload %2</source>
        <extracomment>Read by screen readers for the live chart; %1 and %2: the download and upload speeds now</extracomment>
        <translation>Live-Geschwindigkeit der letzten 60 Sekunden. Aktuell: Download %1, Upload %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>60s ago</source>
        <extracomment>Under the left end of the live chart: 60 seconds ago, cut short for space</extracomment>
        <translation>vor 60 s</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>now</source>
        <extracomment>Under the right end of the live chart: the present moment</extracomment>
        <translation>jetzt</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Mobile</source>
        <extracomment>Today&apos;s usage on mobile data</extracomment>
        <translation>Mobil</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Wi‑Fi &amp; Ethernet</source>
        <extracomment>Today&apos;s usage on Wi‑Fi and wired networks</extracomment>
        <translation>WLAN &amp; Ethernet</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Peak ↓</source>
        <extracomment>This session&apos;s highest download speed (↓: download)</extracomment>
        <translation>Spitze ↓</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Peak ↑</source>
        <extracomment>This session&apos;s highest upload speed (↑: upload)</extracomment>
        <translation>Spitze ↑</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Transferred</source>
        <extracomment>The data this session has moved, both directions</extracomment>
        <translation>Übertragen</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>No system tray on this desktop</source>
        <translation>Diese Arbeitsumgebung hat keinen Systembereich</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tray meter is on</source>
        <translation>Anzeige im Systembereich ist aktiviert</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Tray meter is off</source>
        <translation>Anzeige im Systembereich ist deaktiviert</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Closing the window quits Korvane.</source>
        <translation>Wenn Sie das Fenster schließen, wird Korvane beendet.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Closing the window quits Korvane. On GNOME, turn on the AppIndicator extension to keep it in the tray.</source>
        <extracomment>GNOME is a desktop; AppIndicator is the name of one of its extensions</extracomment>
        <translation>Wenn Sie das Fenster schließen, wird Korvane beendet. Aktivieren Sie unter GNOME die Erweiterung AppIndicator, damit es im Systembereich bleibt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Live speed in the system tray, still measuring with the window closed</source>
        <translation>Live-Geschwindigkeit im Systembereich der Kontrollleiste, misst auch bei geschlossenem Fenster weiter</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Turn on to see live speed in your system tray</source>
        <extracomment>Beside the switch that turns the tray meter on</extracomment>
        <translation>Aktivieren Sie die Anzeige, um die Live-Geschwindigkeit im Systembereich zu sehen</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Tray meter</source>
        <extracomment>The switch&apos;s name, as screen readers say it: the live speed shown in the system tray</extracomment>
        <translation>Anzeige im Systembereich</translation>
    </message>
    <message>
        <location line="+66"/>
        <location line="+57"/>
        <source>This session</source>
        <translation>Diese Sitzung</translation>
    </message>
    <message>
        <location line="-43"/>
        <source>Used today</source>
        <translation>Heute verbraucht</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
</context>
<context>
    <name>LogViewer</name>
    <message>
        <location filename="../src/features/support/support_controller.cpp" line="+156"/>
        <source>Logs copied</source>
        <extracomment>Snack message: the log viewer&apos;s text is on the clipboard</extracomment>
        <translation>Protokolle kopiert</translation>
    </message>
</context>
<context>
    <name>LogViewerPage</name>
    <message>
        <location filename="../src/features/support/qml/LogViewerPage.qml" line="+36"/>
        <source>App logs</source>
        <translation>App-Protokolle</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Copy</source>
        <extracomment>Tooltip of the button that copies the logs to the clipboard</extracomment>
        <translation>Kopieren</translation>
    </message>
</context>
<context>
    <name>MeterCommand</name>
    <message>
        <location filename="../src/cli/meter_command.cpp" line="-188"/>
        <source>the interface counters cannot be read (%1)</source>
        <extracomment>%1: why, as the system says it.</extracomment>
        <translation>die Zähler der Schnittstellen können nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <location line="+102"/>
        <source>usage: %1</source>
        <extracomment>After a mistake on the command line; %1 is the command&apos;s form, typed as it stands.</extracomment>
        <translation>Aufruf: %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 is no placeholder; the template may hold %2</source>
        <extracomment>%1: what was given in braces; %2: the placeholders there are (&quot;{text}, {down}, …&quot;).</extracomment>
        <translation>%1 ist kein Platzhalter; die Vorlage kann %2 enthalten</translation>
    </message>
</context>
<context>
    <name>MetricStrip</name>
    <message>
        <location filename="../src/features/speedtest/qml/MetricStrip.qml" line="+17"/>
        <source>Ping</source>
        <extracomment>A measure of the speed test: the latency</extracomment>
        <translation>Ping</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Jitter</source>
        <extracomment>A measure of the speed test: how much the latency varies</extracomment>
        <translation>Jitter</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Down</source>
        <extracomment>A measure of the speed test, cut short for space: the download speed</extracomment>
        <translation>Down</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Up</source>
        <extracomment>A measure of the speed test, cut short for space: the upload speed</extracomment>
        <translation>Up</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>%1: %2</source>
        <extracomment>Read by screen readers: %1 a measure&apos;s name, %2 its figure (&quot;--&quot; before it is measured)</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: %2 %3</source>
        <extracomment>Read by screen readers: %1 a measure&apos;s name, %2 its figure, %3 the unit</extracomment>
        <translation>%1: %2 %3</translation>
    </message>
</context>
<context>
    <name>MetricsCommand</name>
    <message>
        <location filename="../src/cli/metrics_command.cpp" line="-105"/>
        <source>the usage file is damaged (%1); it was left as it is.</source>
        <extracomment>%1: what is wrong with the file.</extracomment>
        <translation>die Verbrauchsdatei ist beschädigt (%1); sie wurde unverändert gelassen.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>the history file is damaged (%1); it was left as it is.</source>
        <extracomment>%1: what is wrong with the file.</extracomment>
        <translation>die Verlaufsdatei ist beschädigt (%1); sie wurde unverändert gelassen.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>the history file holds a row it cannot read (%1)</source>
        <extracomment>%1: what is wrong with the row.</extracomment>
        <translation>die Verlaufsdatei enthält eine Zeile, die nicht gelesen werden kann (%1)</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>the file of usage by network is damaged (%1); it was left as it is.</source>
        <extracomment>%1: what is wrong with the file.</extracomment>
        <translation>die Datei mit dem Verbrauch pro Netzwerk ist beschädigt (%1); sie wurde unverändert gelassen.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Prints what the metrics endpoint for Prometheus serves, in the OpenMetrics
text format: from the running Korvane (with the live rates), else from the stored files.</source>
        <translation>Gibt aus, was der Metrik-Endpunkt für Prometheus bereitstellt, im OpenMetrics-Textformat:
vom laufenden Korvane (mit den aktuellen Raten), sonst aus den gespeicherten Dateien.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>unexpected argument %1</source>
        <extracomment>%1: the argument given.</extracomment>
        <translation>unerwartetes Argument %1</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>the running Korvane did not answer</source>
        <translation>das laufende Korvane hat nicht geantwortet</translation>
    </message>
</context>
<context>
    <name>MetricsSection</name>
    <message>
        <location filename="../src/features/settings/qml/MetricsSection.qml" line="+33"/>
        <source>Metrics for Prometheus</source>
        <translation>Metriken für Prometheus</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Serve metrics</source>
        <translation>Metriken bereitstellen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your counters, speeds, budget and last speed test for Prometheus or Grafana</source>
        <translation>Ihre Zähler, Geschwindigkeiten, Ihr Datenvolumen und Ihr letzter Geschwindigkeitstest für Prometheus oder Grafana</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not served now</source>
        <translation>Derzeit nicht bereitgestellt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Prometheus can read %1</source>
        <extracomment>%1 is the address of the metrics, such as http://127.0.0.1:9877/metrics</extracomment>
        <translation>Prometheus kann %1 abrufen</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+7"/>
        <source>Address</source>
        <extracomment>The IP address the metrics endpoint listens on</extracomment>
        <translation>Adresse</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+8"/>
        <source>Port</source>
        <extracomment>The network port the metrics endpoint listens on</extracomment>
        <translation>Port</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Other computers may read them</source>
        <translation>Andere Computer dürfen sie abrufen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Needed for any address but 127.0.0.1 or ::1. Anyone who reaches that address sees your figures</source>
        <translation>Für jede Adresse außer 127.0.0.1 oder ::1 erforderlich. Jeder, der diese Adresse erreicht, sieht Ihre Werte</translation>
    </message>
</context>
<context>
    <name>MetricsSettings</name>
    <message>
        <location filename="../src/features/metrics/metrics_settings.cpp" line="+14"/>
        <source>“%1” is not an IP address</source>
        <extracomment>%1 is what was typed in the address field</extracomment>
        <translation>„%1“ ist keine IP-Adresse</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The port must be from 1 to 65535</source>
        <translation>Der Port muss zwischen 1 und 65535 liegen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Listening on %1 lets other computers read your figures: allow it first</source>
        <extracomment>%1 is an IP address; &quot;allow it&quot; refers to the switch &quot;Other computers may read them&quot;</extracomment>
        <translation>Über %1 können andere Computer Ihre Werte abrufen: Erlauben Sie das zuerst</translation>
    </message>
</context>
<context>
    <name>NavDestination</name>
    <message>
        <location filename="../src/app/NavDestination.qml" line="+21"/>
        <source>Current page</source>
        <extracomment>Read by screen readers on the navigation entry of the page shown</extracomment>
        <translation>Aktuelle Seite</translation>
    </message>
</context>
<context>
    <name>NetFilterChips</name>
    <message>
        <location filename="../src/features/usage/qml/NetFilterChips.qml" line="+18"/>
        <source>All</source>
        <extracomment>A chip of the usage page: the traffic of every kind of network.</extracomment>
        <translation>Alle</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Mobile</source>
        <extracomment>A chip of the usage page: mobile data only.</extracomment>
        <translation>Mobil</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Wi‑Fi &amp; Ethernet</source>
        <extracomment>A chip of the usage page: Wi‑Fi and Ethernet traffic only.</extracomment>
        <translation>WLAN &amp; Ethernet</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>%1, shown alone</source>
        <extracomment>A screen reader&apos;s name of the chip of the one network the page shows; %1 is its name.</extracomment>
        <translation>%1, einzeln angezeigt</translation>
    </message>
</context>
<context>
    <name>NetworkListModel</name>
    <message>
        <location filename="../src/features/networks/network_list_model.cpp" line="+44"/>
        <source>Unnamed network</source>
        <extracomment>In the lists of networks, for one whose name is not known.</extracomment>
        <translation>Unbenanntes Netzwerk</translation>
    </message>
</context>
<context>
    <name>NetworksCard</name>
    <message>
        <location filename="../src/features/usage/qml/NetworksCard.qml" line="+22"/>
        <source>Networks</source>
        <extracomment>The title of the card listing the period&apos;s networks.</extracomment>
        <translation>Netzwerke</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>%3, %1, %2 %</source>
        <extracomment>A network of the card as a screen reader says it: %3 its name, %1 its data, %2 its share of the period&apos;s traffic in whole percent.</extracomment>
        <translation>%3, %1, %2 %</translation>
    </message>
</context>
<context>
    <name>NetworksSection</name>
    <message>
        <location filename="../src/features/settings/qml/NetworksSection.qml" line="+15"/>
        <source>Networks</source>
        <translation>Netzwerke</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Automatic</source>
        <extracomment>Whether a network&apos;s traffic counts as mobile data: decided by Korvane</extracomment>
        <translation>Automatisch</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Always</source>
        <extracomment>Whether a network&apos;s traffic counts as mobile data: always</extracomment>
        <translation>Immer</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Never</source>
        <extracomment>Whether a network&apos;s traffic counts as mobile data: never</extracomment>
        <translation>Nie</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Merged into %1</source>
        <extracomment>Snack message after a merge, with a button that undoes it</extracomment>
        <translation>Mit %1 zusammengeführt</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Networks show here once Korvane has counted data over them.</source>
        <translation>Netzwerke erscheinen hier, sobald Korvane Daten über sie gezählt hat.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>%1 this month</source>
        <extracomment>%1 is an amount of data, such as &quot;2.1 GB&quot;</extracomment>
        <translation>%1 in diesem Monat</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shared with other devices: %1</source>
        <translation>Mit anderen Geräten geteilt: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Counts as mobile data: %1</source>
        <extracomment>%1 is Automatic, Always or Never</extracomment>
        <translation>Zählt als mobile Daten: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Count %1 as mobile data?</source>
        <translation>%1 als mobile Daten zählen?</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Merge %1 into another network…</source>
        <translation>%1 mit einem anderen Netzwerk zusammenführen…</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Merge %1 into…</source>
        <extracomment>Title of the list of networks to merge into</extracomment>
        <translation>%1 zusammenführen mit…</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Forget %1</source>
        <translation>%1 vergessen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Forget</source>
        <extracomment>Button of the confirmation dialog: drops the network&apos;s own figures</extracomment>
        <translation>Vergessen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Its own figures will be deleted. The days’ totals stay as they are. The data budget counts this network: its use this cycle starts again from nothing.</source>
        <translation>Die eigenen Werte dieses Netzwerks werden gelöscht. Die Tagessummen bleiben unverändert. Das Datenvolumen zählt dieses Netzwerk mit: Sein Verbrauch in diesem Abrechnungszeitraum beginnt wieder bei null.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Its own figures will be deleted. The days’ totals stay as they are.</source>
        <translation>Die eigenen Werte dieses Netzwerks werden gelöscht. Die Tagessummen bleiben unverändert.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Forget %1?</source>
        <translation>%1 vergessen?</translation>
    </message>
</context>
<context>
    <name>PageHeader</name>
    <message>
        <location filename="../src/widgets/qml/PageHeader.qml" line="+18"/>
        <source>Back</source>
        <extracomment>Tooltip of the button that closes the page and goes back to the previous one</extracomment>
        <translation>Zurück</translation>
    </message>
</context>
<context>
    <name>PeriodChips</name>
    <message>
        <location filename="../src/features/usage/qml/PeriodChips.qml" line="+18"/>
        <source>Week</source>
        <extracomment>A period chip of the usage page: the last seven days. Four equal chips share a row: short.</extracomment>
        <translation>Woche</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Month</source>
        <extracomment>A period chip of the usage page: a calendar month. Four equal chips share a row: short.</extracomment>
        <translation>Monat</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Year</source>
        <extracomment>A period chip of the usage page: a calendar year. Four equal chips share a row: short.</extracomment>
        <translation>Jahr</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Custom</source>
        <extracomment>A period chip of the usage page: opens a picker for a range of days. Four equal chips share a row: short.</extracomment>
        <translation>Zeitraum</translation>
    </message>
</context>
<context>
    <name>PeriodNavigator</name>
    <message>
        <location filename="../src/features/usage/qml/PeriodNavigator.qml" line="+25"/>
        <source>Previous</source>
        <extracomment>Tooltip of a button: the period before the one shown.</extracomment>
        <translation>Vorheriger Zeitraum</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Next</source>
        <extracomment>Tooltip of a button: the period after the one shown.</extracomment>
        <translation>Nächster Zeitraum</translation>
    </message>
</context>
<context>
    <name>PhaseCard</name>
    <message>
        <location filename="../src/features/speedtest/qml/PhaseCard.qml" line="+59"/>
        <source>Live speed</source>
        <translation>Live-Geschwindigkeit</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+71"/>
        <source>Upload</source>
        <extracomment>The live graph&apos;s legend: which direction it shows
----------
Title of a finished test&apos;s upload graph</extracomment>
        <translation>Upload</translation>
    </message>
    <message>
        <location line="-71"/>
        <location line="+65"/>
        <source>Download</source>
        <extracomment>Title of a finished test&apos;s download graph</extracomment>
        <translation>Download</translation>
    </message>
    <message>
        <location line="-48"/>
        <source>Measuring latency…</source>
        <extracomment>In the live graph while the latency is measured (before it has a speed to show)</extracomment>
        <translation>Latenz wird gemessen…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Starting…</source>
        <extracomment>In the live graph before the first speed arrives</extracomment>
        <translation>Wird gestartet…</translation>
    </message>
</context>
<context>
    <name>PrivacySection</name>
    <message>
        <location filename="../src/features/settings/qml/PrivacySection.qml" line="+13"/>
        <source>Couldn’t open the browser</source>
        <translation>Der Browser konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Privacy</source>
        <translation>Datenschutz</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Privacy policy</source>
        <translation>Datenschutzerklärung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Terms of use</source>
        <translation>Nutzungsbedingungen</translation>
    </message>
</context>
<context>
    <name>QualityRating</name>
    <message>
        <location filename="../src/features/speedtest/test_figures.cpp" line="+163"/>
        <source>Streaming</source>
        <extracomment>What a finished test&apos;s result is good for: a kind of use, shown beside its verdict</extracomment>
        <translation>Streaming</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Gaming</source>
        <extracomment>What a finished test&apos;s result is good for: online games</extracomment>
        <translation>Gaming</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Video calls</source>
        <extracomment>What a finished test&apos;s result is good for: video calls</extracomment>
        <translation>Videoanrufe</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>4K</source>
        <extracomment>Verdict for streaming: the best video quality the download allows (4K, HD, SD are video resolutions)</extracomment>
        <translation>4K</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>HD</source>
        <extracomment>Verdict for streaming: high-definition video</extracomment>
        <translation>HD</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>SD</source>
        <extracomment>Verdict for streaming: standard-definition video only</extracomment>
        <translation>SD</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+8"/>
        <source>Great</source>
        <extracomment>Verdict for gaming or video calls: the best</extracomment>
        <translation>Sehr gut</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Good</source>
        <extracomment>Verdict for gaming: fine</extracomment>
        <translation>Gut</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Laggy</source>
        <extracomment>Verdict for gaming: the game will lag</extracomment>
        <translation>Verzögert</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>OK</source>
        <extracomment>Verdict for video calls: acceptable</extracomment>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Poor</source>
        <extracomment>Verdict for video calls: the worst</extracomment>
        <translation>Schlecht</translation>
    </message>
</context>
<context>
    <name>RecentTests</name>
    <message>
        <location filename="../src/features/speedtest/qml/RecentTests.qml" line="-37"/>
        <source>Measures ping, jitter, download and upload using Cloudflare’s global network</source>
        <extracomment>Shown before the first test; Cloudflare is the provider&apos;s name</extracomment>
        <translation>Misst Ping, Jitter, Download und Upload über das globale Netzwerk von Cloudflare</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Recent tests</source>
        <translation>Letzte Tests</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Click %1 or press Ctrl+R to start a test</source>
        <extracomment>%1: the name on the round start button (&quot;GO&quot;); Ctrl+R is the keyboard shortcut</extracomment>
        <translation>Klicken Sie auf %1 oder drücken Sie Strg+R, um einen Test zu starten</translation>
    </message>
</context>
<context>
    <name>Responsiveness</name>
    <message>
        <location filename="../src/features/history/history_page.cpp" line="-21"/>
        <location filename="../src/features/speedtest/engine/responsiveness.cpp" line="+108"/>
        <source>%1 RPM</source>
        <extracomment>%1: a count of round trips per minute; RPM: round trips per minute</extracomment>
        <translation>%1 RPM</translation>
    </message>
    <message>
        <location filename="../src/features/speedtest/engine/responsiveness.cpp" line="-39"/>
        <source>Hardly slows down while busy: under 5 ms more delay.</source>
        <extracomment>What the responsiveness grade A+ means; &quot;busy&quot;: while it downloads or uploads at full speed</extracomment>
        <translation>Wird unter Last kaum langsamer: unter 5 ms zusätzliche Verzögerung.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Slows down a little while busy: under 30 ms more delay.</source>
        <extracomment>What the responsiveness grade A means</extracomment>
        <translation>Wird unter Last etwas langsamer: unter 30 ms zusätzliche Verzögerung.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Slows down noticeably while busy: 30 to 60 ms more delay.</source>
        <extracomment>What the responsiveness grade B means</extracomment>
        <translation>Wird unter Last merklich langsamer: 30 bis 60 ms zusätzliche Verzögerung.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Slows down a lot while busy (60 to 200 ms more delay): calls and games may stutter.</source>
        <extracomment>What the responsiveness grade C means</extracomment>
        <translation>Wird unter Last deutlich langsamer (60 bis 200 ms zusätzliche Verzögerung): Anrufe und Spiele können stocken.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Slows down badly while busy (200 to 400 ms more delay): calls and games stutter.</source>
        <extracomment>What the responsiveness grade D means</extracomment>
        <translation>Wird unter Last stark langsamer (200 bis 400 ms zusätzliche Verzögerung): Anrufe und Spiele stocken.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Nearly stalls while busy: 400 ms or more delay.</source>
        <extracomment>What the responsiveness grade F means</extracomment>
        <translation>Kommt unter Last fast zum Stillstand: 400 ms oder mehr zusätzliche Verzögerung.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 ms (+%2 ms)</source>
        <extracomment>Latency under load: %1 the latency, %2 how much more it is than the idle ping (ms: milliseconds)</extracomment>
        <translation>%1 ms (+%2 ms)</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Downloading</source>
        <extracomment>Latency under load: the row measured while the test downloaded</extracomment>
        <translation>Beim Download</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Uploading</source>
        <extracomment>Latency under load: the row measured while the test uploaded</extracomment>
        <translation>Beim Upload</translation>
    </message>
</context>
<context>
    <name>ResultDetails</name>
    <message>
        <location filename="../src/features/history/qml/ResultDetails.qml" line="+48"/>
        <source>%1: %2</source>
        <extracomment>Read by screen readers: %1 a figure&apos;s name, %2 its value</extracomment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>RingCenter</name>
    <message>
        <location filename="../src/features/speedtest/qml/RingCenter.qml" line="+87"/>
        <source>PING</source>
        <extracomment>The ring&apos;s label while the latency is measured; written in capitals where the language has them</extracomment>
        <translation>PING</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>DOWNLOAD</source>
        <extracomment>The ring&apos;s label while the download (upload) is measured; in capitals where the language has them</extracomment>
        <translation>DOWNLOAD</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>UPLOAD</source>
        <translation>UPLOAD</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>COMPLETE</source>
        <extracomment>The ring&apos;s label when the test has finished; in capitals where the language has them</extracomment>
        <translation>FERTIG</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 download</source>
        <extracomment>Under the finished test&apos;s download figure; %1: its unit (&quot;Mbps&quot;, &quot;MB/s&quot;)</extracomment>
        <translation>%1 Download</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Test failed</source>
        <translation>Test fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>ServerCity</name>
    <message>
        <location filename="../src/features/speedtest/test_figures.cpp" line="-160"/>
        <source>Mumbai</source>
        <extracomment>A city with a Cloudflare data centre, shown as where the speed test&apos;s server is</extracomment>
        <translation>Mumbai</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>New Delhi</source>
        <translation>Neu-Delhi</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chennai</source>
        <translation>Chennai</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bengaluru</source>
        <translation>Bengaluru</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hyderabad</source>
        <translation>Hyderabad</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kolkata</source>
        <translation>Kolkata</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nagpur</source>
        <translation>Nagpur</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ahmedabad</source>
        <translation>Ahmedabad</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kochi</source>
        <translation>Kochi</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Patna</source>
        <translation>Patna</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chandigarh</source>
        <translation>Chandigarh</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bhubaneswar</source>
        <translation>Bhubaneswar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pune</source>
        <translation>Pune</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Jaipur</source>
        <translation>Jaipur</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lucknow</source>
        <translation>Lucknow</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Guwahati</source>
        <translation>Guwahati</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Karachi</source>
        <translation>Karatschi</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lahore</source>
        <translation>Lahore</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Islamabad</source>
        <translation>Islamabad</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dhaka</source>
        <translation>Dhaka</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Colombo</source>
        <translation>Colombo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kathmandu</source>
        <translation>Kathmandu</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Singapore</source>
        <translation>Singapur</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hong Kong</source>
        <translation>Hongkong</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tokyo</source>
        <translation>Tokio</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Osaka</source>
        <translation>Osaka</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Seoul</source>
        <translation>Seoul</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Taipei</source>
        <translation>Taipeh</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bangkok</source>
        <translation>Bangkok</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kuala Lumpur</source>
        <translation>Kuala Lumpur</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Jakarta</source>
        <translation>Jakarta</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Manila</source>
        <translation>Manila</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ho Chi Minh City</source>
        <translation>Ho-Chi-Minh-Stadt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hanoi</source>
        <translation>Hanoi</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sydney</source>
        <translation>Sydney</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Melbourne</source>
        <translation>Melbourne</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Brisbane</source>
        <translation>Brisbane</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Perth</source>
        <translation>Perth</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Auckland</source>
        <translation>Auckland</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dubai</source>
        <translation>Dubai</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Doha</source>
        <translation>Doha</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Riyadh</source>
        <translation>Riad</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bahrain</source>
        <translation>Bahrain</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Muscat</source>
        <translation>Maskat</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tel Aviv</source>
        <translation>Tel Aviv</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cairo</source>
        <translation>Kairo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Johannesburg</source>
        <translation>Johannesburg</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cape Town</source>
        <translation>Kapstadt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lagos</source>
        <translation>Lagos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nairobi</source>
        <translation>Nairobi</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>London</source>
        <translation>London</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Manchester</source>
        <translation>Manchester</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dublin</source>
        <translation>Dublin</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Amsterdam</source>
        <translation>Amsterdam</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frankfurt</source>
        <translation>Frankfurt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Paris</source>
        <translation>Paris</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Madrid</source>
        <translation>Madrid</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Barcelona</source>
        <translation>Barcelona</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lisbon</source>
        <translation>Lissabon</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Milan</source>
        <translation>Mailand</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rome</source>
        <translation>Rom</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Zurich</source>
        <translation>Zürich</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vienna</source>
        <translation>Wien</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Brussels</source>
        <translation>Brüssel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copenhagen</source>
        <translation>Kopenhagen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stockholm</source>
        <translation>Stockholm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Oslo</source>
        <translation>Oslo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Helsinki</source>
        <translation>Helsinki</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Warsaw</source>
        <translation>Warschau</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Prague</source>
        <translation>Prag</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Budapest</source>
        <translation>Budapest</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bucharest</source>
        <translation>Bukarest</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Athens</source>
        <translation>Athen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Istanbul</source>
        <translation>Istanbul</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ashburn</source>
        <translation>Ashburn</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Newark</source>
        <translation>Newark</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>New York</source>
        <translation>New York</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Boston</source>
        <translation>Boston</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chicago</source>
        <translation>Chicago</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dallas</source>
        <translation>Dallas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Houston</source>
        <translation>Houston</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Atlanta</source>
        <translation>Atlanta</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Miami</source>
        <translation>Miami</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Denver</source>
        <translation>Denver</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Los Angeles</source>
        <translation>Los Angeles</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>San Jose</source>
        <translation>San Jose</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Seattle</source>
        <translation>Seattle</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Phoenix</source>
        <translation>Phoenix</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Toronto</source>
        <translation>Toronto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Montréal</source>
        <translation>Montreal</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vancouver</source>
        <translation>Vancouver</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mexico City</source>
        <translation>Mexiko-Stadt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>São Paulo</source>
        <translation>São Paulo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rio de Janeiro</source>
        <translation>Rio de Janeiro</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Buenos Aires</source>
        <translation>Buenos Aires</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Santiago</source>
        <translation>Santiago</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bogotá</source>
        <translation>Bogotá</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lima</source>
        <translation>Lima</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <location filename="../src/features/settings/settings_page.cpp" line="+92"/>
        <source>A forgotten network</source>
        <extracomment>The network the data budget counts, which was forgotten since</extracomment>
        <translation>Ein vergessenes Netzwerk</translation>
    </message>
</context>
<context>
    <name>SettingsScreen</name>
    <message>
        <location filename="../src/features/settings/qml/SettingsScreen.qml" line="+31"/>
        <source>Done</source>
        <extracomment>Snack message: a destructive action (clearing, forgetting) finished</extracomment>
        <translation>Erledigt</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>ShareDonateSection</name>
    <message>
        <location filename="../src/features/support/qml/ShareDonateSection.qml" line="+11"/>
        <source>Support Korvane</source>
        <translation>Korvane unterstützen</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Share with friends</source>
        <translation>Mit Freunden teilen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Send them a link to download Korvane</source>
        <translation>Senden Sie ihnen einen Link zum Herunterladen von Korvane</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Support me</source>
        <extracomment>Row that opens the donation page</extracomment>
        <translation>Entwickler unterstützen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Buy the developer a coffee on the Korvane website</source>
        <translation>Spendieren Sie dem Entwickler auf der Korvane-Website einen Kaffee</translation>
    </message>
</context>
<context>
    <name>ShellRail</name>
    <message>
        <location filename="../src/app/ShellRail.qml" line="+34"/>
        <source>%1  Ctrl+%2</source>
        <extracomment>Tooltip of a page&apos;s navigation entry: %1 is the page&apos;s title, %2 its number in the keyboard shortcut</extracomment>
        <translation>%1  Strg+%2</translation>
    </message>
</context>
<context>
    <name>ShellSidebar</name>
    <message>
        <location filename="../src/app/ShellSidebar.qml" line="+48"/>
        <source>Current page</source>
        <extracomment>Read by screen readers on the navigation entry of the page shown</extracomment>
        <translation>Aktuelle Seite</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Ctrl+%1</source>
        <extracomment>Tooltip of a page&apos;s navigation entry: its keyboard shortcut (%1 is the page&apos;s number)</extracomment>
        <translation>Strg+%1</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <location filename="../src/core/single_instance.cpp" line="+94"/>
        <source>Couldn’t create the lock file %1</source>
        <extracomment>%1: the file&apos;s path.</extracomment>
        <translation>Die Sperrdatei %1 konnte nicht angelegt werden</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Couldn’t listen on %1: %2</source>
        <extracomment>%1: the path of the socket other launches of Korvane talk to; %2: why.</extracomment>
        <translation>Auf %1 kann nicht gelauscht werden: %2</translation>
    </message>
</context>
<context>
    <name>SpeedTestController</name>
    <message>
        <location filename="../src/features/speedtest/speed_test_controller.cpp" line="+19"/>
        <source>Couldn&apos;t reach the test server. Check your connection and try again.</source>
        <translation>Der Testserver war nicht erreichbar. Prüfen Sie Ihre Verbindung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Something went wrong during the test. Please try again.</source>
        <translation>Beim Test ist ein Fehler aufgetreten. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <location line="+112"/>
        <source>You are offline. Connect to Wi‑Fi or Ethernet and try again.</source>
        <translation>Sie sind offline. Verbinden Sie sich mit einem WLAN oder Ethernet und versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>SpeedTestPage</name>
    <message>
        <location filename="../src/features/speedtest/speed_test_page.cpp" line="+99"/>
        <source>Cloudflare global network</source>
        <extracomment>Where the speed test runs before its server is known; Cloudflare is the provider&apos;s name</extracomment>
        <translation>Globales Cloudflare-Netzwerk</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>%1 · %2 used</source>
        <extracomment>Under a finished test: %1 the kind of network, %2 the data the test used (&quot;Wi‑Fi · 180 MB used&quot;)</extracomment>
        <translation>%1 · %2 verbraucht</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Last test · %1</source>
        <extracomment>%1: when the newest stored test ran (&quot;5 min ago&quot;, &quot;Yesterday 9:05 PM&quot;, …)</extracomment>
        <translation>Letzter Test · %1</translation>
    </message>
</context>
<context>
    <name>SpeedTestScreen</name>
    <message>
        <location filename="../src/features/speedtest/qml/SpeedTestScreen.qml" line="+31"/>
        <source>Speed test started: measuring ping</source>
        <extracomment>Said to screen readers as the test begins</extracomment>
        <translation>Geschwindigkeitstest gestartet: Ping wird gemessen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measuring download</source>
        <extracomment>Said to screen readers as the test moves on to the download</extracomment>
        <translation>Download wird gemessen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measuring upload</source>
        <extracomment>Said to screen readers as the test moves on to the upload</extracomment>
        <translation>Upload wird gemessen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Speed test complete: download %1 %2, upload %3</source>
        <extracomment>Said to screen readers when the test ends: %1 the download figure, %2 its unit, %3 the upload with its unit</extracomment>
        <translation>Geschwindigkeitstest abgeschlossen: Download %1 %2, Upload %3</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Speed test failed: %1</source>
        <extracomment>Said to screen readers when the test fails; %1: why, as the page shows it</extracomment>
        <translation>Geschwindigkeitstest fehlgeschlagen: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Speed test failed</source>
        <extracomment>Said to screen readers when the test fails</extracomment>
        <translation>Geschwindigkeitstest fehlgeschlagen</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Run test</source>
        <extracomment>The mobile-data dialog&apos;s button that runs the speed test anyway</extracomment>
        <translation>Test starten</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Use mobile data?</source>
        <extracomment>Title of the dialog asked before a speed test on mobile data</extracomment>
        <translation>Mobile Daten verwenden?</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Speed Test</source>
        <extracomment>The page&apos;s title</extracomment>
        <translation>Geschwindigkeitstest</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Speed test progress</source>
        <translation>Fortschritt des Geschwindigkeitstests</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1%</source>
        <extracomment>How far the speed test has got; %1: a whole number from 0 to 100</extracomment>
        <translation>%1 %</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Test again</source>
        <extracomment>Button under a finished test: runs another one</extracomment>
        <translation>Erneut testen</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Cancel</source>
        <extracomment>Button: stops the speed test that is running</extracomment>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Try again</source>
        <extracomment>Button under a failed test: runs it again</extracomment>
        <translation>Erneut versuchen</translation>
    </message>
</context>
<context>
    <name>SpeedTestSection</name>
    <message>
        <location filename="../src/features/settings/qml/SpeedTestSection.qml" line="+12"/>
        <source>Speed test</source>
        <translation>Geschwindigkeitstest</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Result unit</source>
        <translation>Einheit der Ergebnisse</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 (megabits)</source>
        <extracomment>%1 is the unit, &quot;Mbps&quot;</extracomment>
        <translation>%1 (Megabit)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 (megabytes)</source>
        <extracomment>%1 is the unit, &quot;MB/s&quot;</extracomment>
        <translation>%1 (Megabyte)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Test length</source>
        <translation>Testdauer</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Quick · 6 s per direction</source>
        <extracomment>Test length choices; &quot;s&quot; is seconds</extracomment>
        <translation>Schnell · 6 s pro Richtung</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Standard · 10 s</source>
        <translation>Standard · 10 s</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Extended · 15 s</source>
        <translation>Ausführlich · 15 s</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>On mobile data</source>
        <extracomment>Which speed test runs while on mobile data</extracomment>
        <translation>Bei mobilen Daten</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Full test</source>
        <translation>Vollständiger Test</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Light test · each direction stops after 25 MB</source>
        <translation>Leichter Test · jede Richtung endet nach 25 MB</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Warn on mobile data</source>
        <translation>Bei mobilen Daten warnen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ask before testing on mobile broadband, a phone hotspot or a metered network</source>
        <translation>Vor einem Test über mobiles Breitband, einen Handy-Hotspot oder ein getaktetes Netzwerk nachfragen</translation>
    </message>
</context>
<context>
    <name>SpeedtestCommand</name>
    <message>
        <location filename="../src/cli/speedtest_command.cpp" line="-321"/>
        <source>the running Korvane did not say which network this is</source>
        <translation>das laufende Korvane hat nicht mitgeteilt, welches Netzwerk dies ist</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>the history file is damaged: %1</source>
        <translation>die Verlaufsdatei ist beschädigt: %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>the running Korvane did not answer</source>
        <translation>das laufende Korvane hat nicht geantwortet</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Ping</source>
        <extracomment>The phases of a speed test, on the live progress line (&quot;Download… 94.3 Mbps (40 %)&quot;).</extracomment>
        <translation>Ping</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Upload</source>
        <translation>Upload</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Seconds of transfer per direction (default: the test length setting).</source>
        <translation>Sekunden der Übertragung pro Richtung (Standard: die Einstellung der Testdauer).</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Test against this server instead of the speed-test service (https://host[:port], or http on this machine only).</source>
        <translation>Mit diesem Server statt mit dem Geschwindigkeitstest-Dienst testen (https://host[:port], oder http nur auf diesem Rechner).</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Also trust the certificate authorities in this PEM file.</source>
        <translation>Zusätzlich den Zertifizierungsstellen in dieser PEM-Datei vertrauen.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Print the stored result as JSON.</source>
        <translation>Das gespeicherte Ergebnis als JSON ausgeben.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>A light test: each direction stops after 25 MB (on mobile data the setting &quot;On mobile data&quot; decides without it).</source>
        <extracomment>&quot;On mobile data&quot; is the name of a setting on the Settings page: the same words as there.</extracomment>
        <translation>Ein leichter Test: jede Richtung endet nach 25 MB (bei mobilen Daten entscheidet ohne diese Option die Einstellung „Bei mobilen Daten“).</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Runs a speed test (ping, jitter, download, upload, and the latency while each transfer
runs) and stores it with the other results.</source>
        <translation>Führt einen Geschwindigkeitstest aus (Ping, Jitter, Download, Upload und die Latenz während
jeder Übertragung) und speichert ihn bei den anderen Ergebnissen.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>--seconds takes a whole number from 1 to %1</source>
        <translation>--seconds erwartet eine ganze Zahl von 1 bis %1</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Ping %1 ms, jitter %2 ms</source>
        <extracomment>The ping and the jitter measured, in milliseconds.</extracomment>
        <translation>Ping %1 ms, Jitter %2 ms</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Download %1, latency under load %2 ms</source>
        <extracomment>%1: the speed (&quot;94.3 Mbps&quot;); %2: the latency while downloading, in milliseconds.</extracomment>
        <translation>Download %1, Latenz unter Last %2 ms</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Download %1</source>
        <translation>Download %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Upload %1, latency under load %2 ms</source>
        <extracomment>%1: the speed (&quot;94.3 Mbps&quot;); %2: the latency while uploading, in milliseconds.</extracomment>
        <translation>Upload %1, Latenz unter Last %2 ms</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Upload %1</source>
        <translation>Upload %1</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>%1… %2 (%3 %)</source>
        <extracomment>The live progress line: %1 the phase (&quot;Download&quot;), %2 the figure so far (&quot;94.3 Mbps&quot;), %3 how much of the phase is done, in percent.</extracomment>
        <translation>%1… %2 (%3 %)</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>%1 ms downloading (+%2 ms, %3 RPM)</source>
        <extracomment>%1: the latency while downloading; %2: how much it rose over the idle one, both in milliseconds; %3: the responsiveness in round trips per minute (RPM).</extracomment>
        <translation>%1 ms beim Download (+%2 ms, %3 RPM)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 ms uploading (+%2 ms, %3 RPM)</source>
        <extracomment>%1: the latency while uploading; %2: how much it rose over the idle one, both in milliseconds; %3: the responsiveness in round trips per minute (RPM).</extracomment>
        <translation>%1 ms beim Upload (+%2 ms, %3 RPM)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Under load: %1; grade %2</source>
        <extracomment>%1: the latencies while downloading and uploading; %2: the grade, a letter (A+ to F).</extracomment>
        <translation>Unter Last: %1; Note %2</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Download %1, upload %2, ping %3 ms, jitter %4 ms</source>
        <extracomment>%1 and %2: speeds (&quot;94.3 Mbps&quot;); %3 and %4: milliseconds.</extracomment>
        <translation>Download %1, Upload %2, Ping %3 ms, Jitter %4 ms</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Light test, server %1, %2 used; saved to the history.</source>
        <extracomment>%1: the server&apos;s address; %2: the data the test used (&quot;310 MB&quot;).</extracomment>
        <translation>Leichter Test, Server %1, %2 verbraucht; im Verlauf gespeichert.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Server %1, %2 used; saved to the history.</source>
        <extracomment>%1: the server&apos;s address; %2: the data the test used (&quot;310 MB&quot;).</extracomment>
        <translation>Server %1, %2 verbraucht; im Verlauf gespeichert.</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Speed test cancelled.</source>
        <translation>Geschwindigkeitstest abgebrochen.</translation>
    </message>
</context>
<context>
    <name>Spinner</name>
    <message>
        <location filename="../src/widgets/qml/Spinner.qml" line="+17"/>
        <source>Loading</source>
        <extracomment>Read by screen readers on a busy indicator</extracomment>
        <translation>Wird geladen</translation>
    </message>
</context>
<context>
    <name>StatTile</name>
    <message>
        <location filename="../src/widgets/qml/StatTile.qml" line="+16"/>
        <source>%1: %2</source>
        <extracomment>Read by screen readers on a figure: %1 is what it is (&quot;Ping&quot;), %2 the figure (&quot;12 ms&quot;)</extracomment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>StatusNotifierItem</name>
    <message>
        <location filename="../src/app/sni/status_notifier_item.cpp" line="+128"/>
        <source>%1: %2</source>
        <extracomment>Read by screen readers on the tray item: %1 is the program&apos;s name, %2 the speeds it shows</extracomment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>SupportController</name>
    <message numerus="yes">
        <location filename="../src/features/support/support_controller.cpp" line="-101"/>
        <source>Full log copied (%n lines)</source>
        <extracomment>Snack message: the bug report with both logs is on the clipboard</extracomment>
        <translation>
            <numerusform>Vollständiges Protokoll kopiert (%n Zeile)</numerusform>
            <numerusform>Vollständiges Protokoll kopiert (%n Zeilen)</numerusform>
        </translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Link copied, paste it anywhere</source>
        <extracomment>Snack message: the download link is on the clipboard</extracomment>
        <translation>Link kopiert, Sie können ihn überall einfügen</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>No email app found. Write to %1</source>
        <extracomment>%1 is the developer&apos;s e-mail address</extracomment>
        <translation>Keine E-Mail-App gefunden. Schreiben Sie an %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Couldn’t open the browser</source>
        <translation>Der Browser konnte nicht geöffnet werden</translation>
    </message>
</context>
<context>
    <name>SupportSection</name>
    <message>
        <location filename="../src/features/support/qml/SupportSection.qml" line="+15"/>
        <location line="+22"/>
        <source>Report a bug</source>
        <translation>Fehler melden</translation>
    </message>
    <message>
        <location line="-21"/>
        <source>This drafts an email to the developer with your app version, device details and recent app logs. The full log is copied to your clipboard so you can paste it in. Nothing is sent until you send it.</source>
        <translation>Hiermit wird eine E-Mail an den Entwickler mit Ihrer App-Version, Gerätedetails und den neuesten App-Protokollen entworfen. Das vollständige Protokoll wird in Ihre Zwischenablage kopiert, damit Sie es einfügen können. Es wird nichts gesendet, bevor Sie die E-Mail selbst absenden.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Continue to email</source>
        <extracomment>Dialog buttons: draft the bug report e-mail, only copy the logs, or do nothing</extracomment>
        <translation>Weiter zur E-Mail</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copy logs only</source>
        <translation>Nur Protokolle kopieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Help &amp; feedback</source>
        <translation>Hilfe &amp; Feedback</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Email the developer your device info and logs</source>
        <translation>Senden Sie dem Entwickler Ihre Geräteinformationen und Protokolle per E-Mail</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Request a feature</source>
        <translation>Funktion wünschen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Email the developer your idea</source>
        <translation>Senden Sie dem Entwickler Ihre Idee per E-Mail</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>View app logs</source>
        <translation>App-Protokolle anzeigen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>What would be included in a bug report</source>
        <translation>Was ein Fehlerbericht enthalten würde</translation>
    </message>
</context>
<context>
    <name>TestCost</name>
    <message>
        <location filename="../src/features/speedtest/test_cost.cpp" line="+67"/>
        <source>A light test downloads and uploads as fast as your connection allows, stopping each direction after 25 MB.</source>
        <extracomment>Asked before a light test on mobile data</extracomment>
        <translation>Ein leichter Test lädt so schnell herunter und hoch, wie Ihre Verbindung es erlaubt, und beendet jede Richtung nach 25 MB.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>A speed test downloads and uploads as much data as your connection allows for a few seconds.</source>
        <extracomment>Asked before a speed test on mobile data</extracomment>
        <translation>Ein Geschwindigkeitstest lädt einige Sekunden lang so viele Daten herunter und hoch, wie Ihre Verbindung es erlaubt.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This one will likely use about %1.</source>
        <extracomment>%1: an amount of data, such as &quot;180 MB&quot;</extracomment>
        <translation>Dieser Test wird voraussichtlich etwa %1 verbrauchen.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>On fast 4G/5G this can be several hundred MB.</source>
        <extracomment>4G/5G: mobile networks</extracomment>
        <translation>In schnellen 4G/5G-Netzen können das mehrere hundert MB sein.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Your data budget has %1 left this cycle.</source>
        <extracomment>%1: an amount of data, such as &quot;3.00 GB&quot;; a cycle: the period the data budget is for</extracomment>
        <translation>In diesem Abrechnungszeitraum sind von Ihrem Datenvolumen noch %1 übrig.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Your data budget for this cycle is used up.</source>
        <translation>Ihr Datenvolumen für diesen Abrechnungszeitraum ist aufgebraucht.</translation>
    </message>
</context>
<context>
    <name>TestServerOption</name>
    <message>
        <location filename="../src/features/speedtest/engine/test_server_option.cpp" line="+24"/>
        <source>--server needs an address like https://host or https://host:port</source>
        <extracomment>Command-line error; --server is the option&apos;s name and the addresses are examples, as typed</extracomment>
        <translation>--server benötigt eine Adresse wie https://host oder https://host:port</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>--server takes plain http only on this machine (localhost, 127.0.0.1, ::1); use https</source>
        <extracomment>Command-line error; --server, http, https and the addresses in brackets are typed as they stand</extracomment>
        <translation>--server akzeptiert einfaches http nur auf diesem Rechner (localhost, 127.0.0.1, ::1); verwenden Sie https</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>--server takes no path or query: each request sets its own</source>
        <extracomment>Command-line error; --server is the option&apos;s name. A path or query: the parts of an address after the host</extracomment>
        <translation>--server akzeptiert keinen Pfad und keine Abfrage: jede Anfrage setzt ihre eigenen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>cannot read the CA file %1</source>
        <extracomment>Command-line error; %1: the file&apos;s path. CA: certificate authority</extracomment>
        <translation>die CA-Datei %1 kann nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>TopAppsCard</name>
    <message>
        <location filename="../src/features/apps/qml/TopAppsCard.qml" line="+61"/>
        <source>Top apps now</source>
        <extracomment>The card&apos;s title: the applications using the network most at this moment.</extracomment>
        <translation>Aktuelle Top-Anwendungen</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Other (UDP, system, other users)</source>
        <extracomment>The card&apos;s last row: the traffic not told apart by application.</extracomment>
        <translation>Andere (UDP, System, weitere Nutzer)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Couldn’t read the connections: %1</source>
        <extracomment>%1: why, as the system says it.</extracomment>
        <translation>Die Verbindungen konnten nicht gelesen werden: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measuring…</source>
        <extracomment>Until the first second of traffic is measured.</extracomment>
        <translation>Wird gemessen…</translation>
    </message>
</context>
<context>
    <name>TopBarNotice</name>
    <message>
        <location filename="../src/features/topbar/qml/TopBarNotice.qml" line="+22"/>
        <source>GNOME can show the speed in its top bar once its AppIndicator extension is on. Turning it on also turns GNOME’s extensions back on, which are all off now.</source>
        <translation>GNOME kann die Geschwindigkeit in der oberen Leiste anzeigen, sobald die Erweiterung AppIndicator aktiviert ist. Dabei werden auch die GNOME-Erweiterungen wieder eingeschaltet, die derzeit alle ausgeschaltet sind.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>GNOME can show the speed in its top bar once its AppIndicator extension is on.</source>
        <translation>GNOME kann die Geschwindigkeit in der oberen Leiste anzeigen, sobald die Erweiterung AppIndicator aktiviert ist.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>To show the speed in GNOME’s top bar, install the package %1, then log out and back in.</source>
        <extracomment>%1 is the name of the package to install</extracomment>
        <translation>Um die Geschwindigkeit in der oberen Leiste von GNOME anzuzeigen, installieren Sie das Paket %1 und melden Sie sich anschließend ab und wieder an.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Turning on the AppIndicator extension…</source>
        <translation>Erweiterung AppIndicator wird aktiviert…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Couldn’t show the speed in the top bar: %1</source>
        <extracomment>%1 is why, as GNOME Shell or Korvane says it</extracomment>
        <translation>Die Geschwindigkeit konnte nicht in der oberen Leiste angezeigt werden: %1</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Show the speed in the top bar</source>
        <translation>Geschwindigkeit in der oberen Leiste anzeigen</translation>
    </message>
</context>
<context>
    <name>TopBarOffer</name>
    <message>
        <location filename="../src/features/topbar/top_bar_offer.cpp" line="+123"/>
        <source>It is not made for this version of GNOME Shell.</source>
        <translation>Sie ist nicht für diese Version von GNOME Shell ausgelegt.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The extension is on, but shows nothing in the top bar.</source>
        <translation>Die Erweiterung ist aktiviert, zeigt aber nichts in der oberen Leiste an.</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>GNOME Shell did not turn it on.</source>
        <translation>GNOME Shell hat sie nicht aktiviert.</translation>
    </message>
</context>
<context>
    <name>TopCommand</name>
    <message>
        <location filename="../src/cli/top_command.cpp" line="-156"/>
        <source>Other (UDP, system, other users)</source>
        <extracomment>The last row of &quot;korvane top&quot;: the traffic not told apart by application.</extracomment>
        <translation>Andere (UDP, System, weitere Nutzer)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Stop after this many seconds (default: when interrupted).</source>
        <translation>Nach so vielen Sekunden beenden (Standard: bei Unterbrechung).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>One JSON document per second.</source>
        <translation>Ein JSON-Dokument pro Sekunde.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Shows which of your applications use the network now (TCP, by application), once a
second; what cannot be told apart (UDP and QUIC, other users, the system) is Other.</source>
        <extracomment>&quot;Other&quot; is the name of the table&apos;s last row (&quot;Other (UDP, system, other users)&quot;).</extracomment>
        <translation>Zeigt einmal pro Sekunde, welche Ihrer Anwendungen das Netzwerk gerade nutzen
(TCP, nach Anwendung); was sich nicht zuordnen lässt (UDP und QUIC, weitere
Nutzer, das System), erscheint unter „Andere“.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>--seconds takes a whole number from 1 to %1</source>
        <translation>--seconds erwartet eine ganze Zahl von 1 bis %1</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Application</source>
        <extracomment>Column headings of &quot;korvane top&quot;: the application, then its download and upload rates.</extracomment>
        <translation>Anwendung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Upload</source>
        <translation>Upload</translation>
    </message>
</context>
<context>
    <name>TrayLabel</name>
    <message>
        <location filename="../src/app/tray_label.cpp" line="+22"/>
        <source>K</source>
        <extracomment>The tray&apos;s compact label: &quot;KB/s&quot; cut short to fit a tray slot</extracomment>
        <translation>K</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>M</source>
        <extracomment>The tray&apos;s compact label: &quot;MB/s&quot; cut short to fit a tray slot</extracomment>
        <translation>M</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>G</source>
        <extracomment>The tray&apos;s compact label: &quot;GB/s&quot; cut short to fit a tray slot</extracomment>
        <translation>G</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kb</source>
        <extracomment>The tray&apos;s compact label: &quot;Kbps&quot; cut short to fit a tray slot</extracomment>
        <translation>kb</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Mb</source>
        <extracomment>The tray&apos;s compact label: &quot;Mbps&quot; cut short to fit a tray slot</extracomment>
        <translation>Mb</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Gb</source>
        <extracomment>The tray&apos;s compact label: &quot;Gbps&quot; cut short to fit a tray slot</extracomment>
        <translation>Gb</translation>
    </message>
</context>
<context>
    <name>TrayMeterSection</name>
    <message>
        <location filename="../src/features/settings/qml/TrayMeterSection.qml" line="+13"/>
        <source>Tray meter</source>
        <translation>Anzeige im Systembereich</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Show live speed in system tray</source>
        <translation>Live-Geschwindigkeit im Systembereich anzeigen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Keeps measuring with the window closed</source>
        <translation>Misst auch bei geschlossenem Fenster weiter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No system tray on this desktop, so closing the window quits</source>
        <translation>Diese Arbeitsumgebung hat keinen Systembereich, daher beendet das Schließen des Fensters Korvane</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Speed unit</source>
        <translation>Geschwindigkeitseinheit</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Tray shows</source>
        <extracomment>What the tray icon&apos;s label shows: the choices are the speeds</extracomment>
        <translation>Im Systembereich anzeigen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Download and upload</source>
        <translation>Download und Upload</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Download only</source>
        <translation>Nur Download</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Upload only</source>
        <translation>Nur Upload</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Start at login</source>
        <translation>Bei der Anmeldung starten</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Start measuring in the tray when you sign in</source>
        <translation>Bei der Anmeldung im Systembereich mit dem Messen beginnen</translation>
    </message>
</context>
<context>
    <name>TrayText</name>
    <message>
        <location filename="../src/desktop/tray_text.cpp" line="+67"/>
        <source>%1 · %2</source>
        <extracomment>The tray&apos;s tooltip: %1 is the kind of network (&quot;Wi‑Fi&quot;), %2 its name</extracomment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Today: %1</source>
        <extracomment>Tray menu: the data used today, %1 an amount (&quot;1.2 GB&quot;)</extracomment>
        <translation>Heute: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Wi‑Fi &amp; Ethernet: %1   ↓ %2  ↑ %3</source>
        <extracomment>Tray menu: today&apos;s data over Wi‑Fi and Ethernet, %1 in all, %2 received, %3 sent</extracomment>
        <translation>WLAN &amp; Ethernet: %1   ↓ %2  ↑ %3</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Mobile: %1</source>
        <extracomment>Tray menu: today&apos;s mobile data, %1 an amount (&quot;1.2 GB&quot;)</extracomment>
        <translation>Mobil: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Open Korvane</source>
        <translation>Korvane öffnen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Start at login</source>
        <extracomment>Tray menu: check item that starts Korvane, hidden in the tray, when the user logs in</extracomment>
        <translation>Bei der Anmeldung starten</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Quit Korvane</source>
        <translation>Korvane beenden</translation>
    </message>
</context>
<context>
    <name>UnderLoadCard</name>
    <message>
        <location filename="../src/features/speedtest/qml/UnderLoadCard.qml" line="+24"/>
        <source>Latency under load, grade %1</source>
        <extracomment>Read by screen readers; %1: the responsiveness grade, A+ to F</extracomment>
        <translation>Latenz unter Last, Note %1</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Latency under load</source>
        <extracomment>Title of the card: how much the latency grew while the test downloaded or uploaded</extracomment>
        <translation>Latenz unter Last</translation>
    </message>
</context>
<context>
    <name>Units</name>
    <message>
        <location filename="../src/features/history/qml/HistoryTile.qml" line="+7"/>
        <location filename="../src/features/speedtest/qml/MetricStrip.qml" line="-31"/>
        <location filename="../src/features/speedtest/qml/RingCenter.qml" line="-50"/>
        <location filename="../src/features/history/history_page.cpp" line="-171"/>
        <location filename="../src/features/speedtest/speed_test_page.cpp" line="-191"/>
        <source>ms</source>
        <extracomment>Milliseconds</extracomment>
        <translation>ms</translation>
    </message>
    <message>
        <location filename="../src/features/settings/qml/BudgetSection.qml" line="-84"/>
        <location filename="../src/core/format.cpp" line="-119"/>
        <location filename="../src/features/speedtest/test_cost.cpp" line="-41"/>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../src/core/format.cpp" line="+3"/>
        <location filename="../src/features/speedtest/test_cost.cpp" line="+0"/>
        <source>GB</source>
        <translation>GB</translation>
    </message>
    <message>
        <location filename="../src/features/settings/qml/SpeedTestSection.qml" line="-28"/>
        <location filename="../src/features/settings/qml/TrayMeterSection.qml" line="-15"/>
        <location filename="../src/features/speedtest/qml/MetricStrip.qml" line="+0"/>
        <location filename="../src/app/tray_label.cpp" line="-2"/>
        <location filename="../src/core/format.cpp" line="-22"/>
        <location line="+32"/>
        <location filename="../src/desktop/tray_text.cpp" line="-64"/>
        <location filename="../src/features/speedtest/speed_test_page.cpp" line="+78"/>
        <source>Mbps</source>
        <translation>Mbit/s</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/features/settings/qml/TrayMeterSection.qml" line="-1"/>
        <location filename="../src/features/speedtest/qml/MetricStrip.qml" line="+0"/>
        <location filename="../src/app/tray_label.cpp" line="-6"/>
        <location filename="../src/core/format.cpp" line="-26"/>
        <location line="+26"/>
        <location filename="../src/desktop/tray_text.cpp" line="+1"/>
        <location filename="../src/features/speedtest/speed_test_page.cpp" line="-1"/>
        <source>MB/s</source>
        <translation>MB/s</translation>
    </message>
    <message>
        <location filename="../src/features/settings/qml/TrayMeterSection.qml" line="+0"/>
        <location filename="../src/app/tray_label.cpp" line="-2"/>
        <location filename="../src/core/format.cpp" line="-28"/>
        <source>KB/s</source>
        <translation>KB/s</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/app/tray_label.cpp" line="+6"/>
        <location filename="../src/core/format.cpp" line="-6"/>
        <source>Kbps</source>
        <translation>kbit/s</translation>
    </message>
    <message>
        <location filename="../src/app/tray_label.cpp" line="-2"/>
        <location filename="../src/core/format.cpp" line="+9"/>
        <source>GB/s</source>
        <translation>GB/s</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../src/core/format.cpp" line="-6"/>
        <source>Gbps</source>
        <translation>Gbit/s</translation>
    </message>
    <message>
        <location filename="../src/core/format.cpp" line="+13"/>
        <location filename="../src/features/speedtest/test_cost.cpp" line="-1"/>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/features/speedtest/test_cost.cpp" line="+0"/>
        <source>KB</source>
        <translation>KB</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../src/features/speedtest/test_cost.cpp" line="+2"/>
        <source>TB</source>
        <translation>TB</translation>
    </message>
</context>
<context>
    <name>UpdateChecker</name>
    <message>
        <location filename="../src/features/updates/update_checker.cpp" line="+96"/>
        <location line="+10"/>
        <source>%1 (build %2)</source>
        <extracomment>A version and its build number, where two builds of one version differ</extracomment>
        <translation>%1 (Build %2)</translation>
    </message>
    <message>
        <location line="+149"/>
        <source>Couldn’t install it</source>
        <extracomment>Why the update was not installed, when nothing more is known</extracomment>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>UpdateSection</name>
    <message>
        <location filename="../src/features/settings/update_section.cpp" line="+16"/>
        <source>never</source>
        <extracomment>When the last update check was: none yet</extracomment>
        <translation>nie</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>just now</source>
        <extracomment>When the last update check was</extracomment>
        <translation>gerade eben</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n min ago</source>
        <extracomment>When the last update check was; &quot;min&quot; is minutes</extracomment>
        <translation>
            <numerusform>vor %n Min.</numerusform>
            <numerusform>vor %n Min.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n h ago</source>
        <extracomment>When the last update check was; &quot;h&quot; is hours</extracomment>
        <translation>
            <numerusform>vor %n Std.</numerusform>
            <numerusform>vor %n Std.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>yesterday</source>
        <extracomment>When the last update check was</extracomment>
        <translation>gestern</translation>
    </message>
    <message numerus="yes">
        <location line="+0"/>
        <source>%n days ago</source>
        <translation>
            <numerusform>vor %n Tag</numerusform>
            <numerusform>vor %n Tagen</numerusform>
        </translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Checking for updates…</source>
        <translation>Nach Aktualisierungen wird gesucht…</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Contacting the website</source>
        <translation>Verbindung zur Website wird hergestellt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Version %1 is available</source>
        <translation>Version %1 ist verfügbar</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The update couldn’t be installed: %1. Click Update to open the download page.</source>
        <extracomment>%1 is why, such as &quot;The download is damaged&quot;; &quot;Update&quot; is the button&apos;s label</extracomment>
        <translation>Die Aktualisierung konnte nicht installiert werden: %1. Klicken Sie auf „Aktualisieren“, um die Downloadseite zu öffnen.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>You have %1. Click Update to install it and restart Korvane.</source>
        <extracomment>%1 is the running version; &quot;Update&quot; is the button&apos;s label</extracomment>
        <translation>Sie verwenden %1. Klicken Sie auf „Aktualisieren“, um die neue Version zu installieren und Korvane neu zu starten.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>You have %1. Click Update to open the download page.</source>
        <extracomment>%1 is the running version; &quot;Update&quot; is the button&apos;s label</extracomment>
        <translation>Sie verwenden %1. Klicken Sie auf „Aktualisieren“, um die Downloadseite zu öffnen.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Downloading version %1…</source>
        <translation>Version %1 wird heruntergeladen…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1% · Korvane restarts when it’s installed</source>
        <extracomment>%1% is how much of the download has arrived, in per cent</extracomment>
        <translation>%1 % · Korvane startet nach der Installation neu</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>You’re up to date</source>
        <extracomment>%1 is when: &quot;just now&quot;, &quot;5 min ago&quot;, &quot;yesterday&quot;, …</extracomment>
        <translation>Korvane ist auf dem neuesten Stand</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Checked %1</source>
        <translation>Zuletzt geprüft: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Update check unavailable</source>
        <translation>Suche nach Aktualisierungen nicht verfügbar</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Will retry automatically · last checked %1</source>
        <extracomment>%1 is when: &quot;never&quot;, &quot;just now&quot;, &quot;5 min ago&quot;, &quot;yesterday&quot;, …</extracomment>
        <translation>Wird automatisch erneut versucht · zuletzt geprüft: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Check for updates</source>
        <translation>Nach Aktualisierungen suchen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Checked automatically once a week · last %1</source>
        <extracomment>%1 is when the last check was: &quot;never&quot;, &quot;just now&quot;, &quot;5 min ago&quot;, &quot;yesterday&quot;, …</extracomment>
        <translation>Wird einmal pro Woche automatisch geprüft · zuletzt: %1</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Version %1</source>
        <extracomment>%1 is the running version number (&quot;…&quot; while it is not known)</extracomment>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>UpdateSectionCards</name>
    <message>
        <location filename="../src/features/settings/qml/UpdateSectionCards.qml" line="+22"/>
        <source>Couldn’t open the browser</source>
        <translation>Der Browser konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Developed by </source>
        <extracomment>Followed by the maker&apos;s name, shown as a link to its website</extracomment>
        <translation>Entwickelt von </translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Free software under the GNU General Public License, version 3 or later</source>
        <translation>Freie Software unter der GNU General Public License, Version 3 oder neuer</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>Update</source>
        <extracomment>Button: downloads and installs the new version, or opens the download page</extracomment>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Check now</source>
        <extracomment>Button: checks for a new version at once</extracomment>
        <translation>Jetzt suchen</translation>
    </message>
</context>
<context>
    <name>UsageCommand</name>
    <message>
        <location filename="../src/cli/usage_command.cpp" line="-413"/>
        <source>all traffic</source>
        <extracomment>What a data budget counts, at the end of &quot;Used 1.2 GB of 10 GB (12 %), all traffic&quot;.</extracomment>
        <translation>gesamter Datenverkehr</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>one network&apos;s traffic</source>
        <extracomment>What a data budget counts, at the end of &quot;Used 1.2 GB of 10 GB (12 %), one network&apos;s traffic&quot;.</extracomment>
        <translation>Datenverkehr eines Netzwerks</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>mobile data only</source>
        <extracomment>What a data budget counts, at the end of &quot;Used 1.2 GB of 10 GB (12 %), mobile data only&quot;.</extracomment>
        <translation>nur mobile Daten</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>the file of usage by network %1 is damaged (%2); it was left as it is.</source>
        <extracomment>%1: the file&apos;s path; %2: what is wrong with it.</extracomment>
        <translation>die Datei mit dem Verbrauch pro Netzwerk %1 ist beschädigt (%2); sie wurde unverändert gelassen.</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>the data budget is unusable: %1</source>
        <extracomment>%1: what is wrong with the budget&apos;s settings.</extracomment>
        <translation>die Einstellungen des Datenvolumens sind ungültig: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>no data budget is set (Settings, Data budget)</source>
        <extracomment>&quot;Settings, Data budget&quot;: where the budget is set in the window (the page, then its section), with the names they have there.</extracomment>
        <translation>es ist kein Datenvolumen festgelegt (Einstellungen, Datenvolumen)</translation>
    </message>
    <message numerus="yes">
        <location line="+24"/>
        <source>Data budget cycle %1 to %2, %n day(s) left</source>
        <extracomment>%1 and %2: the cycle&apos;s first and last days (2026-03-15).</extracomment>
        <translation>
            <numerusform>Abrechnungszeitraum des Datenvolumens %1 bis %2, noch %n Tag</numerusform>
            <numerusform>Abrechnungszeitraum des Datenvolumens %1 bis %2, noch %n Tage</numerusform>
        </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Used %1 of %2 (%3 %), %4</source>
        <extracomment>%1: the data used; %2: the allowance; %3: the share used, in whole percent; %4: what the budget counts (&quot;all traffic&quot;).</extracomment>
        <translation>%1 von %2 verbraucht (%3 %), %4</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>(no name)</source>
        <extracomment>In the list of networks, for one without a name.</extracomment>
        <translation>(ohne Namen)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Data used by network from %1 to %2</source>
        <extracomment>%1 and %2: the first and last days (2026-03-15).</extracomment>
        <translation>Verbrauchte Daten nach Netzwerk vom %1 bis %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Network</source>
        <extracomment>Column headings of &quot;korvane usage --networks&quot;: the network&apos;s name, its kind, the bytes received and sent, and its share of the period&apos;s traffic.</extracomment>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+225"/>
        <location line="+2"/>
        <source>received</source>
        <translation>empfangen</translation>
    </message>
    <message>
        <location line="-226"/>
        <location line="+225"/>
        <location line="+2"/>
        <source>sent</source>
        <translation>gesendet</translation>
    </message>
    <message>
        <location line="-226"/>
        <source>share</source>
        <translation>Anteil</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+222"/>
        <source>(no data used on these days)</source>
        <translation>(an diesen Tagen keine Daten verbraucht)</translation>
    </message>
    <message>
        <location line="-220"/>
        <location line="+221"/>
        <source>Total</source>
        <extracomment>The last row of a table: the sums.</extracomment>
        <translation>Gesamt</translation>
    </message>
    <message>
        <location line="-212"/>
        <source>Show the data used each day.</source>
        <translation>Die an jedem Tag verbrauchten Daten anzeigen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>First day (default: 6 days before --to).</source>
        <translation>Erster Tag (Standard: 6 Tage vor --to).</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Last day (default: today).</source>
        <translation>Letzter Tag (Standard: heute).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Print JSON with byte counts.</source>
        <translation>JSON mit Byteanzahlen ausgeben.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Print CSV: a row per day and network, bytes as plain numbers.</source>
        <translation>CSV ausgeben: eine Zeile pro Tag und Netzwerk, Bytes als reine Zahlen.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The data budget&apos;s current cycle: used against the allowance.</source>
        <translation>Aktueller Abrechnungszeitraum des Datenvolumens: Verbrauch im Vergleich zum Volumen.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The data used over each network, largest first.</source>
        <translation>Die über jedes Netzwerk verbrauchten Daten, größter Verbrauch zuerst.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Only the data used over this network (a name, or an id from --networks --json).</source>
        <translation>Nur die über dieses Netzwerk verbrauchten Daten (ein Name oder eine ID aus --networks --json).</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>unexpected argument %1</source>
        <extracomment>%1: the argument given.</extracomment>
        <translation>unerwartetes Argument %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>--cycle takes no --from, --to, --networks or --csv</source>
        <translation>--cycle lässt sich nicht mit --from, --to, --networks oder --csv kombinieren</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>--to %1 is not a date like 2026-03-15</source>
        <extracomment>%1: the day given; keep the example date as it is (the form to type).</extracomment>
        <translation>--to %1 ist kein Datum der Form 2026-03-15</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>--from %1 is not a date like 2026-03-15</source>
        <extracomment>%1: the day given; keep the example date as it is (the form to type).</extracomment>
        <translation>--from %1 ist kein Datum der Form 2026-03-15</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>--from %1 is after --to %2</source>
        <translation>--from %1 liegt nach --to %2</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>no network is called %1 (&apos;korvane usage --networks&apos; lists them)</source>
        <extracomment>%1: the name given; &apos;korvane usage --networks&apos; is typed as it stands.</extracomment>
        <translation>kein Netzwerk heißt %1 („korvane usage --networks“ listet sie auf)</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>the usage file %1 is damaged (%2); it was left as it is.</source>
        <extracomment>%1: the file&apos;s path; %2: what is wrong with it.</extracomment>
        <translation>die Verbrauchsdatei %1 ist beschädigt (%2); sie wurde unverändert gelassen.</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Data used over %1 from %2 to %3</source>
        <extracomment>%1: the network&apos;s name; %2 and %3: the first and last days (2026-03-15).</extracomment>
        <translation>Über %1 verbrauchte Daten vom %2 bis %3</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Data used from %1 to %2</source>
        <extracomment>%1 and %2: the first and last days (2026-03-15).</extracomment>
        <translation>Verbrauchte Daten vom %1 bis %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Wi‑Fi &amp; Ethernet</source>
        <extracomment>The kinds of network the table&apos;s two pairs of columns count.</extracomment>
        <translation>WLAN &amp; Ethernet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mobile</source>
        <translation>Mobil</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Day</source>
        <extracomment>Column headings of &quot;korvane usage&quot;: the day, then the bytes received and sent over each kind.</extracomment>
        <translation>Tag</translation>
    </message>
</context>
<context>
    <name>UsageController</name>
    <message>
        <location filename="../src/features/usage/usage_controller.cpp" line="+57"/>
        <source>Monthly average</source>
        <extracomment>In the summary card&apos;s legend: the mean data used per month (or per day) of the period.</extracomment>
        <translation>Monatlicher Durchschnitt</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Daily average</source>
        <translation>Täglicher Durchschnitt</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>No usage recorded in this period</source>
        <translation>In diesem Zeitraum wurde kein Verbrauch erfasst</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Click a bar for details</source>
        <extracomment>Above the usage chart, while no bar (a day or a month) is selected.</extracomment>
        <translation>Für Details auf einen Balken klicken</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Used %1 of %2 this cycle</source>
        <extracomment>The data budget: %1 the data used so far in the budget&apos;s cycle (a month, from its reset day), %2 the allowance (&quot;Used 3.2 GB of 10 GB this cycle&quot;).</extracomment>
        <translation>%1 von %2 in diesem Abrechnungszeitraum verbraucht</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Starts over tomorrow</source>
        <extracomment>The data budget&apos;s cycle ends today: its count starts from nothing tomorrow.</extracomment>
        <translation>Beginnt morgen neu</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n days left</source>
        <extracomment>The days left in the data budget&apos;s cycle (2 or more).</extracomment>
        <translation>
            <numerusform>Noch %n Tag</numerusform>
            <numerusform>Noch %n Tage</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UsageFigures</name>
    <message>
        <location filename="../src/features/usage/usage_figures.cpp" line="+58"/>
        <source>%1: %2</source>
        <extracomment>A bar of the usage chart as a screen reader and its tooltip say it: the day or month, then the data used (&quot;Tue, 3 Mar: 1.2 GB&quot;).</extracomment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>UsageQuery</name>
    <message>
        <location filename="../src/features/usage/usage_query.cpp" line="-84"/>
        <source>%1 – %2</source>
        <extracomment>A range of days: its first and its last</extracomment>
        <translation>%1 – %2</translation>
    </message>
</context>
<context>
    <name>UsageScreen</name>
    <message>
        <location filename="../src/features/usage/qml/UsageScreen.qml" line="+46"/>
        <source>Chart</source>
        <extracomment>The usage page&apos;s switch between the bar chart and the table.</extracomment>
        <translation>Diagramm</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Table</source>
        <extracomment>The usage page&apos;s switch between the bar chart and the table.</extracomment>
        <translation>Tabelle</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Data Usage</source>
        <extracomment>The page&apos;s title.</extracomment>
        <translation>Datenverbrauch</translation>
    </message>
</context>
<context>
    <name>UsageSummaryCard</name>
    <message>
        <location filename="../src/features/usage/qml/UsageSummaryCard.qml" line="+44"/>
        <source>Mobile %1, Wi‑Fi &amp; Ethernet %2</source>
        <extracomment>The summary ring as a screen reader says it: %1 the mobile data, %2 the Wi‑Fi and Ethernet data.</extracomment>
        <translation>Mobil %1, WLAN &amp; Ethernet %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Download %1, upload %2</source>
        <extracomment>The summary ring as a screen reader says it: %1 the data downloaded, %2 the data uploaded.</extracomment>
        <translation>Download %1, Upload %2</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>total</source>
        <extracomment>Under the figure in the middle of the summary ring: the period&apos;s total. Short.</extracomment>
        <translation>gesamt</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Mobile</source>
        <translation>Mobil</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Wi‑Fi &amp; Ethernet</source>
        <translation>WLAN &amp; Ethernet</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Download</source>
        <extracomment>In the summary card&apos;s legend: the data downloaded in the period.</extracomment>
        <translation>Download</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Upload</source>
        <extracomment>In the summary card&apos;s legend: the data uploaded in the period.</extracomment>
        <translation>Upload</translation>
    </message>
</context>
<context>
    <name>UsageTable</name>
    <message numerus="yes">
        <location filename="../src/features/usage/usage_table.cpp" line="-58"/>
        <source>%n months</source>
        <extracomment>Above the usage table: how many rows (months, or days) it shows.</extracomment>
        <translation>
            <numerusform>%n Monat</numerusform>
            <numerusform>%n Monate</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+0"/>
        <source>%n days</source>
        <translation>
            <numerusform>%n Tag</numerusform>
            <numerusform>%n Tage</numerusform>
        </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Mobile</source>
        <extracomment>Column headings of the usage table: mobile data, or the data downloaded.</extracomment>
        <translation>Mobil</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Down</source>
        <translation>Download</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Wi‑Fi &amp; Ethernet</source>
        <extracomment>Column headings of the usage table: Wi‑Fi and Ethernet data, or the data uploaded.</extracomment>
        <translation>WLAN &amp; Ethernet</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Up</source>
        <translation>Upload</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Total</source>
        <extracomment>The usage table&apos;s last row: the period&apos;s sums. The same word as there.</extracomment>
        <translation>Gesamt</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Yesterday</source>
        <translation>Gestern</translation>
    </message>
</context>
<context>
    <name>UsageTableCard</name>
    <message>
        <location filename="../src/features/usage/qml/UsageTableCard.qml" line="+28"/>
        <location line="+98"/>
        <source>Date</source>
        <extracomment>A column heading of the usage table, that sorts by it.</extracomment>
        <translation>Datum</translation>
    </message>
    <message>
        <location line="-98"/>
        <location line="+128"/>
        <location line="+116"/>
        <location line="+21"/>
        <source>Total</source>
        <extracomment>A column heading of the usage table, that sorts by it; also the last row, the period&apos;s sums.</extracomment>
        <translation>Gesamt</translation>
    </message>
    <message>
        <location line="-190"/>
        <location line="+8"/>
        <source>Hide empty</source>
        <extracomment>The label of a switch: leaves out of the table the days (or months) with no data used.</extracomment>
        <translation>Leere ausblenden</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>No usage recorded in this period.
Keep Korvane running (it can stay in the system tray).</source>
        <translation>In diesem Zeitraum wurde kein Verbrauch erfasst.
Lassen Sie Korvane laufen (es kann im Systembereich bleiben).</translation>
    </message>
    <message>
        <location line="+69"/>
        <location line="+5"/>
        <location line="+58"/>
        <location line="+5"/>
        <source>%1 %2</source>
        <extracomment>A figure of a narrow table&apos;s row, under its day: %1 the column&apos;s name (&quot;Mobile&quot;, &quot;Down&quot;), %2 the data.</extracomment>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>VnstatImport</name>
    <message>
        <location filename="../src/desktop/vnstat_import.cpp" line="+30"/>
        <source>%1 is not an object</source>
        <extracomment>An error in vnStat&apos;s JSON: %1 is the place in it (&quot;interface eth0&quot;)</extracomment>
        <translation>%1 ist kein Objekt</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 has no &quot;%2&quot;</source>
        <extracomment>An error in vnStat&apos;s JSON: %1 is the place in it (&quot;interface eth0&quot;), %2 a member&apos;s name (&quot;traffic&quot;)</extracomment>
        <translation>%1 enthält kein „%2“</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1: &quot;%2&quot; is not a count of bytes</source>
        <extracomment>An error in vnStat&apos;s JSON: %1 is the place in it (&quot;interface eth0 on 2025-01-05&quot;), %2 &quot;rx&quot; or &quot;tx&quot;</extracomment>
        <translation>%1: „%2“ ist keine Byteanzahl</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: &quot;%2&quot; is out of range</source>
        <extracomment>An error in vnStat&apos;s JSON: %1 is the place in it (&quot;interface eth0 on 2025-01-05&quot;), %2 &quot;rx&quot; or &quot;tx&quot;</extracomment>
        <translation>%1: „%2“ liegt außerhalb des zulässigen Bereichs</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+63"/>
        <source>interface %1</source>
        <extracomment>A place in vnStat&apos;s JSON: %1 is an interface&apos;s name</extracomment>
        <translation>Schnittstelle %1</translation>
    </message>
    <message>
        <location line="-58"/>
        <source>interface %1 date</source>
        <extracomment>A place in vnStat&apos;s JSON: the date of a day of the interface named %1</extracomment>
        <translation>Datum der Schnittstelle %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>interface %1: the date&apos;s &quot;%2&quot; is not a number</source>
        <extracomment>An error in vnStat&apos;s JSON: %1 is an interface&apos;s name, %2 &quot;year&quot;, &quot;month&quot; or &quot;day&quot;</extracomment>
        <translation>Schnittstelle %1: „%2“ des Datums ist keine Zahl</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>interface %1: the date %2 does not exist</source>
        <extracomment>An error in vnStat&apos;s JSON: %1 is an interface&apos;s name, %2 the date as the file gives it (year-month-day)</extracomment>
        <translation>Schnittstelle %1: das Datum %2 existiert nicht</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>this is not JSON (is it the output of &apos;vnstat --json d&apos;?)</source>
        <translation>dies ist kein JSON (ist es die Ausgabe von „vnstat --json d“?)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>vnStat&apos;s JSON</source>
        <extracomment>A place in the file being imported: the JSON vnStat printed, as a whole</extracomment>
        <translation>das JSON von vnStat</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>vnStat&apos;s JSON version %1 is not one Korvane knows (1 or 2)</source>
        <extracomment>%1 is the version number the file gives</extracomment>
        <translation>die JSON-Version %1 von vnStat kennt Korvane nicht (bekannt sind 1 und 2)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&quot;interfaces&quot; is not a list</source>
        <translation>„interfaces“ ist keine Liste</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>an interface</source>
        <extracomment>A place in vnStat&apos;s JSON: one of its interfaces, not named yet</extracomment>
        <translation>eine Schnittstelle</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>an interface has no name</source>
        <translation>eine Schnittstelle hat keinen Namen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>interface %1 is listed twice</source>
        <extracomment>An error in vnStat&apos;s JSON: %1 is an interface&apos;s name</extracomment>
        <translation>Schnittstelle %1 ist doppelt aufgeführt</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>interface %1 traffic</source>
        <extracomment>A place in vnStat&apos;s JSON: the traffic of the interface named %1</extracomment>
        <translation>Datenverkehr der Schnittstelle %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>interface %1: its days are not a list</source>
        <extracomment>An error in vnStat&apos;s JSON: %1 is an interface&apos;s name</extracomment>
        <translation>Schnittstelle %1: die Tage sind keine Liste</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>interface %1 on %2</source>
        <extracomment>A place in vnStat&apos;s JSON: %1 is an interface&apos;s name, %2 a day (year-month-day)</extracomment>
        <translation>Schnittstelle %1 am %2</translation>
    </message>
</context>
<context>
    <name>WindowProcess</name>
    <message>
        <location filename="../src/app/window_process.cpp" line="+52"/>
        <source>Try &apos;korvane --help&apos;.</source>
        <translation>Versuchen Sie „korvane --help“.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Korvane is already running; --server applies only to a Korvane it starts</source>
        <translation>Korvane läuft bereits; --server wirkt nur, wenn Korvane dabei gestartet wird</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Korvane is already running but did not answer.</source>
        <translation>Korvane läuft bereits, hat aber nicht geantwortet.</translation>
    </message>
</context>
<context>
    <name>budget::BudgetWatcher</name>
    <message>
        <location filename="../src/features/budget/budget_watcher.cpp" line="+41"/>
        <source>Budget: %1 of %2 (%3 %)</source>
        <extracomment>The tray&apos;s data budget row: bytes used, the allowance, the share used in per cent</extracomment>
        <translation>Datenvolumen: %1 von %2 (%3 %)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>80 % of your data budget used</source>
        <extracomment>Notification title</extracomment>
        <translation>80 % Ihres Datenvolumens verbraucht</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%1 of %2 used this cycle, %n days left.</source>
        <extracomment>Notification text: bytes used, the allowance, and the days left in the budget&apos;s month</extracomment>
        <translation>
            <numerusform>%1 von %2 in diesem Abrechnungszeitraum verbraucht, noch %n Tag.</numerusform>
            <numerusform>%1 von %2 in diesem Abrechnungszeitraum verbraucht, noch %n Tage.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Your data budget is used up</source>
        <extracomment>Notification title</extracomment>
        <translation>Ihr Datenvolumen ist aufgebraucht</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 of %2 used this cycle; it starts over on %3.</source>
        <extracomment>Notification text: bytes used, the allowance, and the day the budget starts again</extracomment>
        <translation>%1 von %2 in diesem Abrechnungszeitraum verbraucht; der nächste beginnt am %3.</translation>
    </message>
</context>
</TS>
