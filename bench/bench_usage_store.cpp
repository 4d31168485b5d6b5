// Load and save of a usage file holding 20 years of days, next to peers measured in the same
// run: Qt's own JSON parser reading the same file, and QSaveFile writing the same bytes.

#include "bench_support.h"
#include "usage_fixture.h"
#include "desktop/usage_store.h"

#include <QDir>
#include <QFile>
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

    std::printf("usage file of %zu days, %lld bytes\n", days.size(), static_cast<long long>(text.size()));
    std::printf("load: %.2f ms (QJsonDocument parse of the same file: %.2f ms, ratio %.2f)\n", load / 1000,
                peerLoad / 1000, load / peerLoad);
    std::printf("save: %.2f ms including fsyncs (QSaveFile of the same bytes: %.2f ms, ratio %.2f)\n", save / 1000,
                peerSave / 1000, save / peerSave);
    return sink == 42 ? 1 : 0;
}
