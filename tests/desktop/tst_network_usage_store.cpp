/*
 * Drives a NetworkUsageStore against real files in a temporary data home. One data-driven test
 * feeds it small JSON documents and checks which load and which count as damage. The other tests
 * build up figures with add(), then merge, rename, forget or reload them; several save and open a
 * second store on the same path, so that what is compared has passed through the file. In that
 * file a day is a flat run of triples, each a network's index in the list, bytes received and
 * bytes sent, so whatever reorders the list must renumber the days too.
 */
#include "core/app_dirs.h"
#include "desktop/network_usage_store.h"
#include "support/temp_data_home.h"

#include <QtTest>

namespace {

// A fixed moment, so that the name given to a set-aside file can be worked out in the test with
// setAsideName() instead of depending on the real clock.
const QDateTime kNow = QDateTime::fromMSecsSinceEpoch(1'765'000'000'000);

const KnownNetwork kCafe{QStringLiteral("8c1d"), QStringLiteral("Café “Ost”"), QStringLiteral("wifi")};
const KnownNetwork kWired{QStringLiteral("interface:eth0"), QStringLiteral("eth0"), QStringLiteral("ethernet")};

// The base document that many rows alter with replace(). Its day reads as network 0 (id a1), 10
// bytes received, 20 sent. QByteArray::replace() changes nothing when the text is not found, so if
// this literal is edited, the search strings in the rows must be edited with it, or those rows
// load the unaltered file.
const QByteArray kOneNetwork =
    R"({"networks":[{"id":"a1","name":"Home","type":"wifi","first":"2026-01-01","last":"2026-01-02"}],)"
    R"("days":{"2026-01-02":[0,10,20]}})";

} // namespace

/// The per-network usage file: what loads, what counts as damage (set aside, start empty, as the
/// usage file), and the figures through adds, renames, forgetting and saving.
class TestNetworkUsageStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the file's bytes, whether they count as damage, and how many networks and day
    // entries remain after loading. Damage anywhere empties the whole store, so the damaged rows
    // expect 0 and 0 even where part of the file could be read.
    void load_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<int>("networks");
        // Counts entries of range(), one for each network on each day, not bytes.
        QTest::addColumn<int>("counts");
        QTest::newRow("an empty object") << QByteArray("{}") << false << 0 << 0;
        // Zero bytes are not a JSON document, so this is damage, while an object without members
        // is a valid empty store.
        QTest::newRow("an empty file") << QByteArray("") << true << 0 << 0;
        QTest::newRow("one network") << kOneNetwork << false << 1 << 1;
        QTest::newRow("a network with no name")
            << QByteArray(R"({"networks":[{"id":"a1","name":"","type":"wifi","first":"2026-01-02","last":"2026-01-02"}],)"
                          R"("days":{"2026-01-02":[0,1,2]}})")
            << false << 1 << 1;
        // Unknown members are skipped at both levels, and dates are not checked for their form:
        // "d" loads. With no "days" member there is a network but no count.
        QTest::newRow("members it does not know")
            << QByteArray(R"({"version":3,"networks":[{"id":"a1","name":"x","type":"wifi","first":"d","last":"d","icon":1}]})")
            << false << 1 << 0;
        // The first 60 bytes end just after the colon of "first":, in the middle of the network's
        // object.
        QTest::newRow("truncated") << kOneNetwork.left(60) << true << 0 << 0;
        // Index 0 points past the end of an empty list.
        QTest::newRow("a day naming no known network")
            << QByteArray(R"({"networks":[],"days":{"2026-01-02":[0,10,20]}})") << true << 0 << 0;
        // Within one day a second triple for network 0 is damage; the figures are neither added up
        // nor replaced. A whole day named twice, further down, is treated differently.
        QTest::newRow("a day naming a network twice")
            << QByteArray(kOneNetwork).replace("[0,10,20]", "[0,10,20,0,1,1]") << true << 0 << 0;
        QTest::newRow("a negative count") << QByteArray(kOneNetwork).replace("[0,10,20]", "[0,-10,20]") << true << 0 << 0;
        // Two numbers do not make up a triple, so the length of a day's list must be a multiple of
        // three.
        QTest::newRow("a count missing") << QByteArray(kOneNetwork).replace("[0,10,20]", "[0,10]") << true << 0 << 0;
        QTest::newRow("a network without an id")
            << QByteArray(kOneNetwork).replace(R"("id":"a1",)", "") << true << 0 << 0;
        QTest::newRow("a repeated id")
            << QByteArray(R"({"networks":[{"id":"a","name":"","type":"","first":"","last":""},)"
                          R"({"id":"a","name":"","type":"","first":"","last":""}]})")
            << true << 0 << 0;
        QTest::newRow("networks not a list") << QByteArray(R"({"networks":{}})") << true << 0 << 0;
        QTest::newRow("days not an object") << QByteArray(R"({"days":[]})") << true << 0 << 0;
        QTest::newRow("a list, not an object") << QByteArray("[]") << true << 0 << 0;
        QTest::newRow("a number, not an object") << QByteArray("7") << true << 0 << 0;
        // The names "days", "id" and "networks" also occur inside members the loader does not
        // know. They must be skipped with their whole nesting, or [1] would be taken for days and
        // null for the network list.
        QTest::newRow("unknown members holding lists and objects")
            << QByteArray(R"({"x":[{"days":[1]},[2]],"networks":[{"id":"a1","name":"x","type":"wifi","first":"d",)"
                          R"("last":"d","more":{"id":[]}}],"days":{"2026-01-02":[0,1,2]},"y":{"networks":null}})")
            << false << 1 << 1;
        // An index can only be checked against the complete list, so a day must not be refused
        // because the networks come later in the file.
        QTest::newRow("days before networks")
            << QByteArray(R"({"days":{"2026-01-02":[0,10,20]},"networks":[{"id":"a1","name":"","type":"wifi","first":"d","last":"d"}]})")
            << false << 1 << 1;
        QTest::newRow("a day that is not a list") << QByteArray(kOneNetwork).replace("[0,10,20]", "{}") << true << 0 << 0;
        QTest::newRow("a list inside a day") << QByteArray(kOneNetwork).replace("[0,10,20]", "[0,[10],20]") << true << 0 << 0;
        // 0.0 equals 0 in value, yet an index must be written as a whole number.
        QTest::newRow("a network named by a fraction")
            << QByteArray(kOneNetwork).replace("[0,10,20]", "[0.0,10,20]") << true << 0 << 0;
        QTest::newRow("a network named by text") << QByteArray(kOneNetwork).replace("[0,10,20]", R"(["0",10,20])") << true << 0 << 0;
        // 4294967296 is 2^32. Cut to 32 bits it would become 0, a valid index, so the range must
        // be checked before the number is narrowed.
        QTest::newRow("a far index") << QByteArray(kOneNetwork).replace("[0,10,20]", "[4294967296,10,20]") << true << 0 << 0;
        QTest::newRow("a count as text") << QByteArray(kOneNetwork).replace("[0,10,20]", R"([0,"10",20])") << true << 0 << 0;
        QTest::newRow("a name that is not text") << QByteArray(kOneNetwork).replace(R"("Home")", "null") << true << 0 << 0;
        QTest::newRow("trailing bytes") << kOneNetwork + "}" << true << 0 << 0;
        // The second list replaces the first: two networks, not three. Id "a" stands in both lists
        // and is still no repeat, since ids are compared only within the list that counts.
        QTest::newRow("networks named twice: the last")
            << QByteArray(R"({"networks":[{"id":"a","name":"","type":"","first":"","last":""}],)"
                          R"("networks":[{"id":"a","name":"","type":"","first":"","last":""},)"
                          R"({"id":"b","name":"","type":"","first":"","last":""}]})")
            << false << 2 << 0;
        // The later, empty list wins over [0,10,20], which leaves the network but no entry.
        QTest::newRow("a day named twice: the last")
            << QByteArray(kOneNetwork).replace("[0,10,20]}", R"([0,10,20],"2026-01-02":[]})") << false << 1 << 0;
        QTest::newRow("a link noted as mobile")
            << QByteArray(kOneNetwork).replace(R"("last":"2026-01-02")", R"("last":"2026-01-02","mobileLink":true)")
            << false << 1 << 1;
        // 1e400 is above the largest double, about 1.8e308. The file is refused although the
        // number sits in a member that would otherwise be skipped.
        QTest::newRow("a number beyond a double where nothing reads it")
            << QByteArray(R"({"x":1e400,"networks":[]})") << true << 0 << 0;
        QTest::newRow("an empty day is dropped") << QByteArray(kOneNetwork).replace("[0,10,20]", "[]") << false << 1 << 0;
        // The replacement for "}}" closes the days, adds two more objects of the same shape and
        // closes the document again. The shared bytes fall on a day of their own, 2026-01-03,
        // which adds no entry to range(), so the count stays 1.
        QTest::newRow("sides, shared bytes, an identity and aliases")
            << QByteArray(kOneNetwork)
                   .replace(R"("last":"2026-01-02")", R"("last":"2026-01-02","identity":"wifi:486f6d65:wpa-psk","aliases":["b2"])")
                   .replace("}}", R"(},"mobile":{"2026-01-02":[0,4,5]},"shared":{"2026-01-03":[0,1,1]}})")
            << false << 1 << 1;
        QTest::newRow("mobile not an object") << QByteArray(R"({"mobile":[]})") << true << 0 << 0;
        // Index 3 with one network in the list: the days by side follow the same index rule as the
        // days themselves.
        QTest::newRow("a mobile day naming no known network")
            << QByteArray(kOneNetwork).replace("}}", R"(},"mobile":{"2026-01-02":[3,1,1]}})") << true << 0 << 0;
        QTest::newRow("aliases not a list")
            << QByteArray(kOneNetwork).replace(R"("last":"2026-01-02")", R"("last":"2026-01-02","aliases":"b2")")
            << true << 0 << 0;
        QTest::newRow("aliases an object")
            << QByteArray(kOneNetwork).replace(R"("last":"2026-01-02")", R"("last":"2026-01-02","aliases":{})")
            << true << 0 << 0;
        QTest::newRow("an alias that is not text")
            << QByteArray(kOneNetwork).replace(R"("last":"2026-01-02")", R"("last":"2026-01-02","aliases":[7])")
            << true << 0 << 0;
    }
    // Runs once for each row above, with the store told to set a damaged file aside.
    void load()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, damaged);
        QFETCH(int, networks);
        QFETCH(int, counts);
        TempDataHome home;
        const QString path = home.write(QStringLiteral("usage-networks.json"), file);
        NetworkUsageStore store(path, NetworkUsageStore::OnDamage::setAside, fixedClock(kNow));
        QCOMPARE(store.loadError().isEmpty(), !damaged);
        QCOMPARE(store.networks().size(), networks);
        // Days are compared as text. Since "0" sorts before and "z" after every date that starts
        // with a digit 2, this pair spans the whole store; the other tests use it in the same way.
        QCOMPARE(store.range(QStringLiteral("0"), QStringLiteral("z")).size(), counts);
        // Loading alone must not ask for a save, not even after damage has left the store empty.
        QVERIFY(!store.isDirty());
        // The set-aside file must exist exactly when the row is damaged, and it must hold the
        // original bytes, so that nothing of the user's is lost by starting empty.
        QCOMPARE(QFile::exists(setAsideName(path, kNow)), damaged);
        if (damaged)
            QCOMPARE(readAll(setAsideName(path, kNow)), file);
    }

    // Follows one day through both sides. The file's 10/20 is assigned to mobile as a whole, then
    // 1/2 is added on the other side. range() gives the sum 11/22 with 10/20 of it mobile, while
    // days() gives the two parts, 1/2 and 10/20.
    void eachDayKeepsTheSideItWasCountedOn()
    {
        TempDataHome home;
        const QString path = home.write(QStringLiteral("usage-networks.json"), kOneNetwork);
        {
            NetworkUsageStore store(path);
            QVERIFY(store.sidesUnknown()); // from before the sides were kept
            // Told once, as a whole day; then counted by side.
            store.assignSides([](const QString&, const KnownNetwork&) { return true; });
            // Hides the outer home inside this block; the path was taken from that one before.
            KnownNetwork home{QStringLiteral("a1"), QStringLiteral("Home"), QStringLiteral("wifi")};
            store.add(QStringLiteral("2026-01-02"), home, 1, 2, CountedAs::wifiEthernet);
            store.add(QStringLiteral("2026-01-03"), home, 7, 7, CountedAs::shared);
            // save() is a coroutine. waitFor() runs the event loop until it is done and returns
            // its result, so the file is written before the next store opens it.
            QVERIFY(QCoro::waitFor(store.save()));
        }
        const NetworkUsageStore store(path);
        QVERIFY(!store.sidesUnknown());
        QCOMPARE(store.range(QStringLiteral("0"), QStringLiteral("z")),
                 (QList<NetworkDayUsage>{{QStringLiteral("2026-01-02"), QStringLiteral("a1"), 11, 22, 10, 20}}));
        QCOMPARE(store.days({QStringLiteral("a1")}, QStringLiteral("0"), QStringLiteral("z")),
                 (QList<DailyUsage>{{QStringLiteral("2026-01-02"), 1, 2, 10, 20}})); // the shared bytes in no day
        // Shared bytes appear in the totals under fields of their own and are not part of rx and
        // tx: 11/22 beside 7/7.
        const NetworkTotal total = store.totals(QStringLiteral("0"), QStringLiteral("z")).first();
        QCOMPARE((QList<qint64>{total.rx, total.tx, total.sharedRx, total.sharedTx}), (QList<qint64>{11, 22, 7, 7}));

        // A mobile part larger than its day (written by hand) is held to the day.
        const QString edited = home.write(QStringLiteral("edited.json"),
                                          QByteArray(kOneNetwork).replace("}}", R"(},"mobile":{"2026-01-02":[0,99,5]}})"));
        // The file claims 99 mobile bytes out of 10 received. Without the limit, the other side of
        // that day would come out as 10 - 99, a negative figure.
        QCOMPARE(NetworkUsageStore(edited).range(QStringLiteral("0"), QStringLiteral("z")).first().mobileRx, 10);
    }

    // An entry is found by its id, by an alias or by its identity. A new profile with a known
    // identity is counted on the existing entry, and its id is kept there as an alias.
    void anotherProfileOfTheSameNetworkIsThatNetwork()
    {
        TempDataHome home;
        const QString path = QDir(home.dataDir()).filePath(QStringLiteral("usage-networks.json"));
        KnownNetwork first{QStringLiteral("uuid-1"), QStringLiteral("Home"), QStringLiteral("wifi")};
        first.identity = QStringLiteral("wifi:486f6d65:wpa-psk");
        {
            NetworkUsageStore store(path);
            store.add(QStringLiteral("2026-12-16"), first, 100, 10);
            QVERIFY(QCoro::waitFor(store.save()));
        }
        NetworkUsageStore store(path);
        KnownNetwork again = first; // forgotten and joined again: a new profile
        again.id = QStringLiteral("uuid-2");
        again.name = QStringLiteral("Home 1");
        // Nothing has been added under uuid-2 yet, so the match can only come from the identity.
        QCOMPARE(store.resolve(again).id, first.id);
        store.add(QStringLiteral("2026-12-17"), again, 5, 5);
        KnownNetwork other = first; // another network
        other.id = QStringLiteral("uuid-3");
        // Same name and type as the first network, with only the last part of the identity
        // changed. That is enough to make it a network of its own, hence two in the saved list.
        other.identity = QStringLiteral("wifi:486f6d65:none");
        store.add(QStringLiteral("2026-12-17"), other, 1, 1);
        QVERIFY(QCoro::waitFor(store.save()));

        const NetworkUsageStore saved(path);
        QCOMPARE(saved.networks().size(), 2);
        const KnownNetwork known = *saved.network(QStringLiteral("uuid-2")); // its alias names it
        QCOMPARE(known.id, first.id);
        QCOMPARE(known.identity, first.identity);
        // The entry keeps its first id but takes the name it was last seen with.
        QCOMPARE(known.name, QStringLiteral("Home 1"));
        QCOMPARE(known.aliases, QStringList{QStringLiteral("uuid-2")});
        // Asking by the alias gives the full history, including the day counted under uuid-1
        // before the alias existed.
        QCOMPARE(saved.days({QStringLiteral("uuid-2")}, QStringLiteral("0"), QStringLiteral("z")),
                 (QList<DailyUsage>{{QStringLiteral("2026-12-16"), 100, 10, 0, 0},
                                    {QStringLiteral("2026-12-17"), 5, 5, 0, 0}}));
    }

    // merge() returns a record of what it moved, and unmerge() needs that record to take the same
    // figures out again. The networks are set up so that the merged one lies between two others in
    // the list, shares a day with the target and has bytes on both sides and in the shared part.
    void aMergeAddsTheFiguresAndIsUndoneToTheByte()
    {
        TempDataHome home;
        NetworkUsageStore store(QDir(home.dataDir()).filePath(QStringLiteral("usage-networks.json")));
        KnownNetwork phone{QStringLiteral("wired-3"), QStringLiteral("Wired connection 3"), QStringLiteral("ethernet")};
        phone.identity = QStringLiteral("usb:18d1:4ee3:0a1b2c");
        store.add(QStringLiteral("2026-12-15"), kCafe, 1, 1);
        store.add(QStringLiteral("2026-12-16"), phone, 10, 20, CountedAs::mobile);
        store.add(QStringLiteral("2026-12-16"), phone, 3, 4, CountedAs::wifiEthernet);
        store.add(QStringLiteral("2026-12-16"), phone, 6, 6, CountedAs::shared);
        store.add(QStringLiteral("2026-12-16"), kCafe, 2, 2, CountedAs::mobile); // a day both have
        store.add(QStringLiteral("2026-12-17"), kCafe, 5, 5);
        store.add(QStringLiteral("2026-12-17"), kWired, 9, 9); // after the merged entry in the list
        // Sorts a copy by day, then by network id, because the order within a day may differ after
        // the undo without the figures being wrong.
        const auto byDayAndNetwork = [](QList<NetworkDayUsage> days) {
            std::sort(days.begin(), days.end(), [](const NetworkDayUsage& a, const NetworkDayUsage& b) {
                return std::tie(a.day, a.network) < std::tie(b.day, b.network);
            });
            return days;
        };
        const QList<KnownNetwork> networksBefore = store.networks();
        const QList<NetworkDayUsage> rangeBefore = byDayAndNetwork(store.range(QStringLiteral("0"), QStringLiteral("z")));
        const QList<NetworkTotal> totalsBefore = store.totals(QStringLiteral("0"), QStringLiteral("z"));

        const std::optional<NetworkUsageStore::Merged> merged = store.merge(phone.id, kCafe.id);
        QVERIFY(merged);
        // Merging a network into itself, or from an unknown id, returns nothing. The size check
        // below also shows that neither call removed an entry: three networks less the one merged
        // is two.
        QVERIFY(!store.merge(kCafe.id, kCafe.id));
        QVERIFY(!store.merge(QStringLiteral("nobody"), kCafe.id));
        QCOMPARE(store.networks().size(), 2);
        // On the 16th the phone's 3/4 stays on its own side, and its mobile 10/20 joins the café's
        // 2/2 to make 12/22. The 6 shared bytes go to the totals only.
        QCOMPARE(store.days({kCafe.id}, QStringLiteral("0"), QStringLiteral("z")),
                 (QList<DailyUsage>{{QStringLiteral("2026-12-15"), 1, 1, 0, 0},
                                    {QStringLiteral("2026-12-16"), 3, 4, 12, 22},
                                    {QStringLiteral("2026-12-17"), 5, 5, 0, 0}}));
        QCOMPARE(store.totals(QStringLiteral("0"), QStringLiteral("z")).first().sharedRx, 6);
        QCOMPARE(store.network(kCafe.id)->firstSeen, QStringLiteral("2026-12-15"));
        QCOMPARE(store.resolve(phone).id, kCafe.id); // the phone's profile lands there now
        QVERIFY(store.unmerge(*merged));
        // As it was, to the byte and in the list's order (within a day, networks have no order).
        QCOMPARE(store.networks(), networksBefore);
        QCOMPARE(byDayAndNetwork(store.range(QStringLiteral("0"), QStringLiteral("z"))), rangeBefore);
        QCOMPARE(store.totals(QStringLiteral("0"), QStringLiteral("z")), totalsBefore);
        QCOMPARE(store.resolve(phone).id, phone.id);

        // What the survivor counted after the merge stays its own.
        const std::optional<NetworkUsageStore::Merged> again = store.merge(phone.id, kCafe.id);
        QVERIFY(again);
        store.add(QStringLiteral("2026-12-17"), phone, 2, 2); // lands on the café now
        QVERIFY(store.unmerge(*again));
        // 5 from before the merge and 2 from during it. The undo subtracts only what the record
        // says was moved, so bytes counted in between remain with the café, although they were
        // added through the phone's profile.
        QCOMPARE(store.days({kCafe.id}, QStringLiteral("2026-12-17"), QStringLiteral("2026-12-17")),
                 (QList<DailyUsage>{{QStringLiteral("2026-12-17"), 7, 7, 0, 0}}));
        QVERIFY(store.network(phone.id));
    }

    void whatADamagedFileHeldBeforeItsFaultIsGone()
    {
        // Its days by side were read before the fault was found.
        TempDataHome home;
        const QString path = home.write(QStringLiteral("usage-networks.json"),
                                        R"({"mobile":{"2026-01-01":[0,1,1]},"shared":{"2026-01-01":[0,1,1]},"networks":7})");
        NetworkUsageStore store(path);
        QVERIFY(!store.loadError().isEmpty());
        QVERIFY(store.totals(QStringLiteral("0"), QStringLiteral("z"), true).isEmpty());
        // The café becomes network 0 on the very day the damaged file had figures for index 0. Had
        // those been kept, they would now be counted as the café's.
        store.add(QStringLiteral("2026-01-01"), kCafe, 5, 5);
        QVERIFY(QCoro::waitFor(store.save()));
        const NetworkUsageStore saved(path);
        QVERIFY2(saved.loadError().isEmpty(), qPrintable(saved.loadError()));
        // The two mobile fields left out here are zero, so a leftover 1/1 would make the
        // comparison fail.
        QCOMPARE(saved.range(QStringLiteral("0"), QStringLiteral("z")),
                 (QList<NetworkDayUsage>{{QStringLiteral("2026-01-01"), kCafe.id, 5, 5}}));
    }

    // With leaveAlone the damage is still reported, but the file stays in place with its bytes
    // unchanged.
    void damagedFileLeftAloneForReaders()
    {
        TempDataHome home;
        const QString path = home.write(QStringLiteral("usage-networks.json"), "{\"networks\":7}");
        NetworkUsageStore store(path, NetworkUsageStore::OnDamage::leaveAlone, fixedClock(kNow));
        QVERIFY(!store.loadError().isEmpty());
        QCOMPARE(readAll(path), QByteArray("{\"networks\":7}"));
    }

    void countsEachNetworkUnderItsIdentity()
    {
        TempDataHome home;
        const QString path = QDir(home.dataDir()).filePath(QStringLiteral("usage-networks.json"));
        {
            NetworkUsageStore store(path);
            store.add(QStringLiteral("2026-12-16"), kCafe, 1'000, 100);
            store.add(QStringLiteral("2026-12-17"), kWired, 5, 6);
            store.add(QStringLiteral("2026-12-17"), kCafe, 2'000, 200);
            KnownNetwork renamed = kCafe;
            renamed.name = QStringLiteral("Café upstairs");
            store.add(QStringLiteral("2026-12-17"), renamed, 3, 4); // the same connection, renamed
            QVERIFY(QCoro::waitFor(store.save()));
        }
        NetworkUsageStore store(path);
        QVERIFY2(store.loadError().isEmpty(), qPrintable(store.loadError()));
        // The rename reached the list because the id is the same. The first and last days seen
        // come from the adds: the café's span the 16th to the 17th.
        QCOMPARE(store.networks(),
                 (QList<KnownNetwork>{{kCafe.id, QStringLiteral("Café upstairs"), QStringLiteral("wifi"),
                                       QStringLiteral("2026-12-16"), QStringLiteral("2026-12-17")},
                                      {kWired.id, kWired.name, kWired.type, QStringLiteral("2026-12-17"),
                                       QStringLiteral("2026-12-17")}}));
        // The café's 17th is 2'000 + 3 and 200 + 4, both names on one entry. The wired network
        // comes first on that day, as it was added first.
        QCOMPARE(store.range(QStringLiteral("2026-12-16"), QStringLiteral("2026-12-17")),
                 (QList<NetworkDayUsage>{{QStringLiteral("2026-12-16"), kCafe.id, 1'000, 100},
                                         {QStringLiteral("2026-12-17"), kWired.id, 5, 6},
                                         {QStringLiteral("2026-12-17"), kCafe.id, 2'003, 204}}));
        // A range whose start lies after its end is empty, not an error.
        QCOMPARE(store.range(QStringLiteral("2026-12-17"), QStringLiteral("2026-12-16")), QList<NetworkDayUsage>());
    }

    // Zero bytes put the network in the list but make no day entry. Repeating the same add on the
    // same day changes nothing, so the store stays unmodified after the save.
    void aNetworkSeenWithoutTrafficIsNotedOnly()
    {
        TempDataHome home;
        NetworkUsageStore store(QDir(home.dataDir()).filePath(QStringLiteral("usage-networks.json")));
        store.add(QStringLiteral("2026-12-17"), kWired, 0, 0);
        QCOMPARE(store.networks().size(), 1);
        QVERIFY(store.range(QStringLiteral("0"), QStringLiteral("z")).isEmpty());
        QVERIFY(QCoro::waitFor(store.save()));
        store.add(QStringLiteral("2026-12-17"), kWired, 0, 0);
        QVERIFY(!store.isDirty()); // nothing new: no write every second
    }

    void forgettingDropsOnlyThatNetwork()
    {
        TempDataHome home;
        const QString path = QDir(home.dataDir()).filePath(QStringLiteral("usage-networks.json"));
        NetworkUsageStore store(path);
        store.add(QStringLiteral("2026-12-16"), kCafe, 1, 1);
        store.add(QStringLiteral("2026-12-17"), kCafe, 2, 2);
        store.add(QStringLiteral("2026-12-17"), kWired, 3, 3);
        // Takes out index 0, so the wired network's days must be renumbered from 1 to 0. The 16th
        // had only the café and leaves no entry behind.
        store.forget(kCafe.id);
        QVERIFY(!store.network(kCafe.id));
        QVERIFY(QCoro::waitFor(store.save()));
        // The wired network moved to the first place; the days name it there.
        QCOMPARE(NetworkUsageStore(path).range(QStringLiteral("0"), QStringLiteral("z")),
                 (QList<NetworkDayUsage>{{QStringLiteral("2026-12-17"), kWired.id, 3, 3}}));
        store.clear();
        QVERIFY(QCoro::waitFor(store.save()));
        // An empty store still writes all four members, in this order and without spaces.
        QCOMPARE(readAll(path), QByteArray(R"({"networks":[],"days":{},"mobile":{},"shared":{}})"));
    }

    // mergeInto() takes the target as a whole network and is used here without an undo record. The
    // 17th becomes 2 + 5 = 7, and the 15th, which the café did not have, is moved over as it is.
    void mergingAddsEveryDayToTheOtherNetwork()
    {
        TempDataHome home;
        const QString path = QDir(home.dataDir()).filePath(QStringLiteral("usage-networks.json"));
        NetworkUsageStore store(path);
        store.add(QStringLiteral("2026-12-15"), kWired, 1, 1);
        store.add(QStringLiteral("2026-12-17"), kWired, 2, 2);
        store.add(QStringLiteral("2026-12-17"), kCafe, 5, 5);
        store.mergeInto(kWired.id, kCafe);
        store.mergeInto(QStringLiteral("nobody"), kCafe); // nothing to merge
        QVERIFY(QCoro::waitFor(store.save()));
        const NetworkUsageStore saved(path);
        QCOMPARE(saved.range(QStringLiteral("0"), QStringLiteral("z")),
                 (QList<NetworkDayUsage>{{QStringLiteral("2026-12-15"), kCafe.id, 1, 1},
                                         {QStringLiteral("2026-12-17"), kCafe.id, 7, 7}}));
        // network() also looks through aliases, so finding nothing shows that the merged id was
        // not kept as one, unlike after merge().
        QVERIFY(!saved.network(kWired.id));
        // The café itself was first seen on the 17th; the earlier day comes from the network
        // merged into it.
        QCOMPARE(saved.network(kCafe.id)->firstSeen, QStringLiteral("2026-12-15"));
        QCOMPARE(saved.network(kCafe.id)->lastSeen, QStringLiteral("2026-12-17"));
    }
};

// Gives the test a QCoreApplication without any GUI, which provides the event loop that waitFor()
// needs. The .moc include below is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestNetworkUsageStore)
#include "tst_network_usage_store.moc"
