// Load and save of a usage file holding 20 years of days, next to peers measured in the same
// run: Qt's own JSON parser reading the same file, and QSaveFile writing the same bytes. Then the
// per-network file of the same 20 years with 10 networks: its load next to Qt's parser of it.

#include "bench_support.h"
#include "usage_fixture.h"
#include "desktop/network_usage_store.h"
#include "desktop/usage_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("usage.json"));

    const auto days = bench::twentyYearsOfDays();
    const QByteArray text = bench::writeUsageFile(path, days);

    qint64 sink = 0;
    const double load =
        bench::medianMicros([&] { sink += DesktopUsageStore(path).day(QStringLiteral("2016-06-01")).wifiRx; }, 7, 20);
    const double peerLoad = bench::medianMicros(
        [&] {
            QFile in(path);
            in.open(QIODevice::ReadOnly);
            sink += QJsonDocument::fromJson(in.readAll()).object().size();
        },
        7, 20);

    DesktopUsageStore store(path);
    const double save = bench::medianMicros(
        [&] {
            store.add(QStringLiteral("2025-12-31"), 1, 0, 0, 0);
            if (!QCoro::waitFor(store.save()))
                std::abort();
        },
        7, 20);
    const QString peerPath = dir.filePath(QStringLiteral("peer.json"));
    const double peerSave = bench::medianMicros(
        [&] {
            QSaveFile out(peerPath);
            if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
                std::abort();
        },
        7, 20);

    // Each day over 3 of 10 networks (home, work, the phone, cafés…), and the worst case: all
    // 10 every day.
    const auto networkFile = [&](int perDay) {
        const QString networksPath = dir.filePath(QStringLiteral("usage-networks-%1.json").arg(perDay));
        NetworkUsageStore networks(networksPath);
        qint64 n = 0;
        for (const auto& [day, counts] : days) {
            for (int k = 0; k < perDay; ++k) {
                const int which = int((n + k) % 10);
                networks.add(day,
                             {QStringLiteral("2f1c6a3e-7b7d-4c1e-9a43-%1").arg(which, 12, 10, QLatin1Char('0')),
                              QStringLiteral("Network %1").arg(which), QStringLiteral("wifi")},
                             counts[0] / perDay + k, counts[1] / perDay + k);
            }
            ++n;
        }
        if (!QCoro::waitFor(networks.save()))
            std::abort();
        return networksPath;
    };
    for (const int perDay : {3, 10}) {
        const QString networksPath = networkFile(perDay);
        const double networksLoad = bench::medianMicros(
            [&] { sink += NetworkUsageStore(networksPath).networks().size(); }, 7, 10);
        const double networksPeer = bench::medianMicros(
            [&] {
                QFile in(networksPath);
                in.open(QIODevice::ReadOnly);
                sink += QJsonDocument::fromJson(in.readAll()).object().size();
            },
            7, 10);
        std::printf("per-network file, %d of 10 networks a day, %lld bytes: load %.2f ms (QJsonDocument parse "
                    "of the same file: %.2f ms, ratio %.2f)\n",
                    perDay, static_cast<long long>(QFileInfo(networksPath).size()), networksLoad / 1000,
                    networksPeer / 1000, networksLoad / networksPeer);
    }

    std::printf("usage file of %zu days, %lld bytes\n", days.size(), static_cast<long long>(text.size()));
    std::printf("load: %.2f ms (QJsonDocument parse of the same file: %.2f ms, ratio %.2f)\n", load / 1000,
                peerLoad / 1000, load / peerLoad);
    std::printf("save: %.2f ms including fsyncs (QSaveFile of the same bytes: %.2f ms, ratio %.2f)\n", save / 1000,
                peerSave / 1000, save / peerSave);
    return sink == 42 ? 1 : 0;
}
