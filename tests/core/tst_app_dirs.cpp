#include "core/app_dirs.h"
#include "core/preferences_store.h"
#include "support/temp_data_home.h"

#include <QCoro/QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

/// Sets or unsets one environment variable for the life of the object.
class EnvValue
{
public:
    EnvValue(const char* name, std::optional<QByteArray> value)
        : m_name(name), m_previous(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~EnvValue()
    {
        if (m_had)
            qputenv(m_name, m_previous);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    QByteArray m_previous;
    bool m_had;
};

QStringList filesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

const QDateTime kNow = QDateTime::fromMSecsSinceEpoch(1'765'000'000'123);

} // namespace

class TestAppDirs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dataDir_data()
    {
        QTest::addColumn<QVariant>("xdgDataHome");
        QTest::addColumn<QVariant>("home");
        QTest::addColumn<QString>("expected");
        const QVariant unset;
        QTest::newRow("xdg set") << QVariant("/x/data") << QVariant("/home/u") << "/x/data/com.brelvik.korvane";
        QTest::newRow("xdg with slash") << QVariant("/x/data/") << unset << "/x/data/com.brelvik.korvane";
        QTest::newRow("xdg relative") << QVariant("rel/../d") << unset << "rel/../d/com.brelvik.korvane";
        QTest::newRow("xdg empty") << QVariant("") << QVariant("/home/u") << "/home/u/.local/share/com.brelvik.korvane";
        QTest::newRow("xdg unset") << unset << QVariant("/home/u") << "/home/u/.local/share/com.brelvik.korvane";
        QTest::newRow("nothing set") << unset << unset << "./.local/share/com.brelvik.korvane";
    }
    void dataDir()
    {
        QFETCH(QVariant, xdgDataHome);
        QFETCH(QVariant, home);
        QFETCH(QString, expected);
        auto value = [](const QVariant& v) {
            return v.isValid() ? std::optional(v.toString().toUtf8()) : std::nullopt;
        };
        EnvValue xdg("XDG_DATA_HOME", value(xdgDataHome));
        EnvValue homeVar("HOME", value(home));
        QCOMPARE(desktopDataDir(), expected);
    }

    void setAsideKeepsEveryCopy()
    {
        TempDataHome home;
        const QString path = home.write(QStringLiteral("usage.json"), "first");
        setAsideDamaged(path, fixedClock(kNow));
        QCOMPARE(filesIn(home.dataDir()), QStringList{QStringLiteral("usage.json.damaged-1765000000123")});

        // A second damaged file in the same millisecond must not replace the first copy.
        home.write(QStringLiteral("usage.json"), "second");
        setAsideDamaged(path, fixedClock(kNow));
        QCOMPARE(filesIn(home.dataDir()), (QStringList{QStringLiteral("usage.json.damaged-1765000000123"),
                                                       QStringLiteral("usage.json.damaged-1765000000124")}));
        QCOMPARE(readAll(path + QStringLiteral(".damaged-1765000000123")), QByteArray("first"));
        QCOMPARE(readAll(path + QStringLiteral(".damaged-1765000000124")), QByteArray("second"));
    }

    void setAsideOfMissingFileDoesNothing()
    {
        TempDataHome home;
        QDir().mkpath(home.dataDir());
        setAsideDamaged(QDir(home.dataDir()).filePath(QStringLiteral("gone.json")), fixedClock(kNow));
        QVERIFY(filesIn(home.dataDir()).isEmpty());
    }

    void preferencesCheck_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("setAside");
        QTest::newRow("array") << QByteArray("[1, 2]") << true;
        QTest::newRow("number") << QByteArray("42") << true;
        QTest::newRow("null") << QByteArray("null") << true;
        QTest::newRow("text") << QByteArray("\"x\"") << true;
        QTest::newRow("broken") << QByteArray("{\"themeMode\": 1") << true;
        QTest::newRow("empty file") << QByteArray("") << true;
        QTest::newRow("empty object") << QByteArray("{}") << false;
        QTest::newRow("object") << QByteArray("{\"meterBits\": true}") << false;
        QTest::newRow("not UTF-8") << QByteArray("{\"a\": \"\xff\xfe\"}") << false;
    }
    void preferencesCheck()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, setAside);
        TempDataHome home;
        const QString path = home.write(QString::fromLatin1(PreferencesStore::kFileName), content);
        QCOMPARE(setAsideDamagedPreferences(home.dataDir(), fixedClock(kNow)), setAside);
        QCOMPARE(QFile::exists(path), !setAside);
        if (setAside)
            QCOMPARE(readAll(setAsideName(path, kNow)), content);
        // The store then starts from defaults, or from what was kept.
        PreferencesStore store(home.dataDir());
        QCOMPARE(store.getBool(QStringLiteral("meterBits")).has_value(), content.contains("meterBits"));
    }

    void preferencesCheckWithoutFile()
    {
        TempDataHome home;
        QVERIFY(!setAsideDamagedPreferences(home.dataDir()));
    }

    void unreadablePreferencesStayInPlace()
    {
        TempDataHome home;
        // A folder where the file should be: it cannot be read as a file, so it is not set aside.
        const QString path = QDir(home.dataDir()).filePath(QString::fromLatin1(PreferencesStore::kFileName));
        QVERIFY(QDir().mkpath(path));
        QVERIFY(!setAsideDamagedPreferences(home.dataDir()));
        QVERIFY(QFileInfo(path).isDir());
    }

    void anUnreadableFileIsSetAsideBeforeTheFirstSave()
    {
        TempDataHome home;
        const QString path = QDir(home.dataDir()).filePath(QString::fromLatin1(PreferencesStore::kFileName));
        const QByteArray notUtf8("{\"themeMode\": \"\xff\xfe\"}");
        home.write(QString::fromLatin1(PreferencesStore::kFileName), notUtf8);
        PreferencesStore preferences(home.dataDir());
        QVERIFY(!preferences.contains(QStringLiteral("themeMode"))); // unreadable: defaults
        QVERIFY(QCoro::waitFor(preferences.setBool(QStringLiteral("meterBits"), true)));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(QJsonDocument::fromJson(saved.readAll()).object().value(QStringLiteral("meterBits")), QJsonValue(true));
        // The old content is kept beside it.
        const QStringList aside = QDir(home.dataDir()).entryList({QStringLiteral("preferences.json.*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QFile kept(QDir(home.dataDir()).filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), notUtf8);
    }
};

QTEST_GUILESS_MAIN(TestAppDirs)
#include "tst_app_dirs.moc"
