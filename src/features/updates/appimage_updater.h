#pragma once

#include "core/app_log.h"
#include "features/updates/update_checker.h"

#include <QByteArrayView>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

/// The text a release's Ed25519 signature covers: six lines naming the release and its file.
QString appImageSignedMessage(const QString& arch, qint64 build, const QString& sha256, qint64 size,
                              const QString& version);
/// Ed25519 (RFC 8032) verification of `signature` over `message` under a 32-byte public key;
/// false for keys or signatures of the wrong length.
bool verifyEd25519(QByteArrayView publicKey, QByteArrayView message, QByteArrayView signature);
/// Verifies a base64 signature over the UTF-8 text under a base64 public key; text that is not
/// strict standard base64 gives false.
bool verifyUpdateSignature(const QString& publicKey, const QString& message, const QString& signature);

/// How long a download may take to connect, to begin answering, and between two pieces.
struct DownloadLimits {
    std::chrono::milliseconds connect{15'000};
    std::chrono::milliseconds response{30'000};
    std::chrono::milliseconds chunk{30'000};
};

/// Replaces the running AppImage with a release: downloads it next to the old file, checks size,
/// SHA-256, the release signature and the ELF header, makes it executable and renames it over the
/// running file. The partial file is made afresh (never through a planted link), readable only by
/// the user while it downloads, hashed as it arrives, and the very file that was checked is the
/// one made executable and renamed. Any failure removes it and leaves the old file untouched.
class AppImageUpdater
{
public:
    using Limits = DownloadLimits;
    static constexpr qint64 kMaxSize = 1073741824; // 1 GiB

    AppImageUpdater(QString path, QString publicKey, QString arch = QStringLiteral("x86_64"), Limits limits = {});

    QString path() const { return m_path; }
    /// ".<name>.update" next to the AppImage.
    QString partPath() const;
    /// Whether a file can be made and removed in the AppImage's folder.
    bool canReplace() const;
    /// Downloads, checks and puts the release in place; throws UpdateFailure.
    QCoro::Task<void> install(ReleaseInfo release, std::function<void(double)> onProgress);
    /// Starts a detached /bin/sh that waits for process `pid` to end, then runs the AppImage.
    /// The paths reach the script as arguments only.
    bool relaunchWhenClosed(qint64 pid) const;

    static bool isLoopback(const QString& host);

private:
    QString m_path;
    QString m_publicKey;
    QString m_arch;
    Limits m_limits;
};

/// What the update section says when the new version is in place but Korvane could not arrange
/// to start it again: it stays running rather than quit with nothing to bring it back. In
/// English; it is thrown translated.
inline constexpr char16_t kRelaunchFailed[] =
    u"The update is installed, but Korvane could not restart itself. Quit and start it again to use the new version.";

/// After an installed update: starts the relauncher, then quits. When the relauncher cannot be
/// started, throws UpdateFailure(kRelaunchFailed) without quitting.
QCoro::Task<void> quitToRelaunch(std::function<bool()> startRelauncher, std::function<QCoro::Task<void>()> quit);

/// The self-installer when the program runs as an AppImage in a writable folder: install, start
/// the relauncher, then quit through the desktop meter (saving the day's usage). None otherwise;
/// a read-only folder is noted in the log.
std::shared_ptr<SelfInstaller> appImageInstaller(std::optional<QString> appImage, AppLog& log = AppLog::instance());
