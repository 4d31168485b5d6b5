// Cost of one durable save through the atomic writer, next to QSaveFile (temporary file and
// rename, but no fsync of the file's folder) measured in the same run on the same disk.

#include "core/atomic_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRounds = 5;
constexpr int kSavesPerRound = 100;

template <typename Save> double medianMicrosPerSave(Save save)
{
    std::vector<double> rounds;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int n = 0; n < kSavesPerRound; ++n)
            save(n);
        rounds.push_back(double(timer.nsecsElapsed()) / 1000.0 / kSavesPerRound);
    }
    std::sort(rounds.begin(), rounds.end());
    return rounds[rounds.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-XXXXXX"));
    const QString ours = dir.filePath(QStringLiteral("ours.json"));
    const QString peer = dir.filePath(QStringLiteral("peer.json"));
    const QByteArray content(20 * 1024, 'x'); // about a year of daily usage

    const double oursMicros = medianMicrosPerSave([&](int) {
        if (!writeFileAtomically(ours, content))
            std::abort();
    });
    const double peerMicros = medianMicrosPerSave([&](int) {
        QSaveFile file(peer);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
            std::abort();
    });
    std::printf("atomic save of 20 KiB: %.0f µs per save; QSaveFile: %.0f µs; ratio %.2f (median of %d rounds "
                "of %d saves)\n",
                oursMicros, peerMicros, oursMicros / peerMicros, kRounds, kSavesPerRound);
    return 0;
}
