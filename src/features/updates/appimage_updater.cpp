/*
 * Replaces an AppImage with a newer one: the package is streamed into a hidden file beside it,
 * checked, renamed over it, and started by a small shell process once this program has ended.
 * appImageInstaller() offers this only where the folder can be written; the installer it returns
 * awaits AppImageUpdater::install() and then quitToRelaunch(). The network slots and the final
 * checks share the locals of the install coroutine, and the first failure recorded is the one
 * reported. Failures leave as UpdateFailure with a translated text, and the old AppImage stays in
 * place until the rename, which is the last check's final step.
 */
#include "features/updates/appimage_updater.h"

#include "core/app_config.h"
#include "core/atomic_file.h"
#include "core/http_request.h"
#include "desktop/desktop_meter.h"

#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QTimer>

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the user is told a failed update ran into: each ends "The update couldn’t be installed: %1."
// in the update section. Translated when thrown, not at start-up, before any translation is loaded.
constexpr const char* kNotSecure = QT_TRANSLATE_NOOP("AppImageUpdater", "The download address isn’t secure");
constexpr const char* kStalled = QT_TRANSLATE_NOOP("AppImageUpdater", "The connection stalled");
constexpr const char* kUnreachable = QT_TRANSLATE_NOOP("AppImageUpdater", "Couldn’t reach the website");
constexpr const char* kLost = QT_TRANSLATE_NOOP("AppImageUpdater", "The connection was lost during the download");
constexpr const char* kCutShort = QT_TRANSLATE_NOOP("AppImageUpdater", "The download was cut short");

// The context must be the one used in QT_TRANSLATE_NOOP above, or the lookup finds no translation
// and returns the English text.
QString shown(const char* text)
{
    return QCoreApplication::translate("AppImageUpdater", text);
}

QString internal(const QString& what)
{
    //: %1 is the system's or Qt's own error message
    return QCoreApplication::translate("AppImageUpdater", "Couldn’t install it (%1)").arg(what);
}

/// The user-facing message for a reply that ended in a Qt network error.
QString messageFor(QNetworkReply::NetworkError error, const QString& text, bool bodyStarted)
{
    switch (error) {
    case QNetworkReply::RemoteHostClosedError:
        // The same error has two meanings: before any body data the site was not reached, after it
        // the file is incomplete.
        return shown(bodyStarted ? kCutShort : kUnreachable);
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return shown(kUnreachable);
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        return shown(kLost);
    default:
        // Errors without a plain wording of their own, such as a failed TLS handshake, show Qt's
        // text.
        return internal(text);
    }
}

class SodiumReady
{
public:
    SodiumReady()
    {
        // sodium_init() returns 1 when the library was already started, so only a negative result
        // is a failure.
        if (sodium_init() < 0)
            qFatal("libsodium could not start");
    }
};

/// The AppImage self-installer handed to the update checker.
class AppImageInstaller : public SelfInstaller
{
public:
    explicit AppImageInstaller(std::shared_ptr<AppImageUpdater> updater) : m_updater(std::move(updater)) {}

    QCoro::Task<void> install(ReleaseInfo release, std::function<void(double)> onProgress) override
    {
        // A failed install throws here, so the program is not asked to quit and keeps running on
        // the old version.
        co_await m_updater->install(std::move(release), std::move(onProgress));
        // The callback holds its own reference, so the updater does not depend on this installer
        // staying alive.
        const std::shared_ptr<AppImageUpdater> updater = m_updater;
        QCoro::Task<void> finishing = quitToRelaunch(
            [updater] { return updater->relaunchWhenClosed(QCoreApplication::applicationPid()); },
            []() -> QCoro::Task<void> {
                // Without a running meter there is nothing to wind down, so the process exits
                // directly; the relauncher waits for that exit either way.
                if (DesktopMeter* meter = DesktopMeter::instance())
                    co_await meter->quit(QStringLiteral("Quit to finish the update"));
                else
                    std::exit(0);
            });
        co_await std::move(finishing);
    }

private:
    std::shared_ptr<AppImageUpdater> m_updater;
};

} // namespace

QString appImageSignedMessage(const QString& arch, qint64 build, const QString& sha256, qint64 size,
                              const QString& version)
{
    // The signature covers these exact bytes, so the field order, the line breaks and the final
    // one must match what was signed. Build 42 for x86_64 with 1000 bytes gives the lines
    // "build=42", "arch=x86_64" and "size=1000". The version fills the first marker although it is
    // the last parameter.
    return QStringLiteral("korvane-linux-update\nversion=%1\nbuild=%2\narch=%3\nsize=%4\nsha256=%5\n")
        .arg(normalizeVersion(version))
        .arg(build)
        .arg(arch)
        .arg(size)
        .arg(sha256);
}

bool verifyEd25519(QByteArrayView publicKey, QByteArrayView message, QByteArrayView signature)
{
    // Runs once, at the first verification, and later calls reuse it.
    static const SodiumReady ready;
    // libsodium takes no length for the key or the signature and reads a fixed number of bytes
    // from each, so a shorter array would be read past its end.
    if (publicKey.size() != crypto_sign_PUBLICKEYBYTES || signature.size() != crypto_sign_BYTES)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.data()),
                                       reinterpret_cast<const unsigned char*>(message.data()),
                                       static_cast<unsigned long long>(message.size()),
                                       reinterpret_cast<const unsigned char*>(publicKey.data())) == 0;
}

bool verifyUpdateSignature(const QString& publicKey, const QString& message, const QString& signature)
{
    // Strict decoding refuses a stray character instead of skipping it. Well-formed text of the
    // wrong length gets through here and is turned down by verifyEd25519().
    const auto key = QByteArray::fromBase64Encoding(publicKey.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto sig = QByteArray::fromBase64Encoding(signature.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Only plain ASCII can be base64; anything else would have been mangled by toLatin1.
    const auto ascii = [](const QString& text) {
        return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
    };
    if (!key || !sig || !ascii(publicKey) || !ascii(signature))
        return false;
    return verifyEd25519(*key, message.toUtf8(), *sig);
}

AppImageUpdater::AppImageUpdater(QString path, QString publicKey, QString arch, Limits limits)
    : m_path(std::move(path)), m_publicKey(std::move(publicKey)), m_arch(std::move(arch)), m_limits(limits)
{
}

QString AppImageUpdater::partPath() const
{
    // For "/apps/Tool.AppImage" this is "/apps/.Tool.AppImage.update". It must stay in the same
    // folder, because rename() cannot cross file systems and replaces the target in one step
    // within one.
    const QFileInfo file(m_path);
    return file.path() + QStringLiteral("/.") + file.fileName() + QStringLiteral(".update");
}

bool AppImageUpdater::canReplace() const
{
    // A fresh, unpredictable name made exclusively: nothing planted in the folder (a link to
    // another file) is ever opened or written.
    QTemporaryFile probe(QFileInfo(m_path).path() + QStringLiteral("/.korvane-write-test-XXXXXX"));
    // The folder is tested, not the AppImage itself: replacing a file by rename needs write
    // permission on its folder.
    return probe.open(); // and removed with it
}

bool AppImageUpdater::isLoopback(const QString& host)
{
    // QUrl gives host names in lower case and IPv6 addresses without brackets, so plain comparison
    // is enough.
    return host == u"127.0.0.1" || host == u"localhost" || host == u"::1";
}

bool AppImageUpdater::relaunchWhenClosed(qint64 pid) const
{
    // kill -0 sends no signal and only tells whether the process exists; the shell looks every 0.2
    // seconds, then becomes the new program. The pid and the path go in as $1 and $2, not into the
    // script text, so spaces or quotes in the path are not interpreted. The result says only
    // whether the shell started.
    return QProcess::startDetached(QStringLiteral("/bin/sh"),
                                   {QStringLiteral("-c"),
                                    QStringLiteral("while kill -0 \"$1\" 2>/dev/null; do sleep 0.2; done; exec \"$2\""),
                                    QStringLiteral("korvane-relaunch"), QString::number(pid), m_path});
}

QCoro::Task<void> AppImageUpdater::install(ReleaseInfo release, std::function<void(double)> onProgress)
{
    if (!release.package || !release.build)
        throw UpdateFailure(QCoreApplication::translate("AppImageUpdater", "This release has no AppImage"));
    const UpdatePackage package = *release.package;
    const QUrl url(package.url, QUrl::StrictMode);
    // Plain http is accepted for this machine alone; other hosts need https.
    const bool secure = url.scheme() == u"https" || (url.scheme() == u"http" && isLoopback(url.host()));
    if (!url.isValid() || url.host().isEmpty() || !secure)
        throw UpdateFailure(shown(kNotSecure));
    // A size of at least 1 also keeps the percentage below from dividing by zero.
    if (package.size < 1 || package.size > kMaxSize)
        throw UpdateFailure(QCoreApplication::translate("AppImageUpdater", "The download size is wrong"));

    // A fresh file of our own, never one planted under that name (a leftover or a link is removed,
    // not followed), readable only by the user until it is checked.
    const QByteArray part = QFile::encodeName(partPath());
    ::unlink(part.constData());
    // O_EXCL makes this fail if the name has come back since the unlink. The descriptor is
    // readable too, because the checks read the file's start through it.
    const int fd = ::open(part.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 || ::fsync(fd) != 0) {
        // The open may have worked and only the sync failed; then the empty file has to go as
        // well.
        if (fd >= 0) {
            ::close(fd);
            ::unlink(part.constData());
        }
        //: %1 is a folder
        throw UpdateFailure(QCoreApplication::translate("AppImageUpdater", "Can’t write to %1").arg(QFileInfo(m_path).path()));
    }

    QNetworkAccessManager network;
    QNetworkReply* reply =
        network.get(httpRequest(url, "Korvane-Update", BodyEncoding::identity)); // hashed as it comes
    // Qt pauses reading from the network once 1 MiB waits here, and goes on as the readyRead slot
    // empties it.
    reply->setReadBufferSize(1 << 20); // the file streams through; it is never held whole

    QCryptographicHash digest(QCryptographicHash::Sha256);
    qint64 received = 0;
    int lastPercent = -1;
    bool bodyStarted = false;
    std::optional<QString> failure;
    auto stop = [&](const QString& why) {
        // The first reason is kept: abort() ends the reply with an error of its own, which would
        // otherwise hide why it was stopped.
        if (!failure)
            failure = why;
        reply->abort();
    };
    // One deadline covers connecting (a network error when it runs out), then the wait for the
    // response and for every further piece (a stall).
    QString timeoutMessage = shown(kUnreachable);
    // The message is captured by reference, so the same deadline reports whichever phase is
    // current when it runs out.
    ReplyDeadline limit(reply, m_limits.connect, [&] { stop(timeoutMessage); });
    QObject::connect(reply, &QNetworkReply::requestSent, reply, [&] {
        timeoutMessage = shown(kStalled);
        limit.restart(m_limits.response);
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status != 200)
            //: %1 is an HTTP status code, such as 404
            return stop(QCoreApplication::translate("AppImageUpdater", "The website responded %1").arg(status));
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // A response without a length is let through; the count of received bytes decides then.
        if (length.isValid() && length.toLongLong() != package.size)
            return stop(QCoreApplication::translate("AppImageUpdater", "The download size doesn’t match"));
        timeoutMessage = shown(kStalled);
        limit.restart(m_limits.chunk);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        if (failure)
            return;
        bodyStarted = true;
        limit.restart(m_limits.chunk);
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        // Checked before writing, so the file never outgrows the announced size. With 1000
        // announced and 990 received, a piece of 20 makes 1010 and stops the download.
        if (received > package.size)
            return stop(QCoreApplication::translate("AppImageUpdater", "The download is larger than announced"));
        if (!writeAllToFd(fd, chunk.constData(), chunk.size()))
            return stop(internal(QString::fromLocal8Bit(std::strerror(errno))));
        // Hashing the pieces as they are written saves reading the file again, but relies on each
        // piece being added once and in order.
        digest.addData(chunk);
        const int percent = int(received * 100 / package.size);
        // Progress is passed on once per whole percent, however small the pieces. At 300 bytes,
        // byte 1 gives 0, which differs from the initial -1 and is reported; the next report comes
        // at byte 3.
        if (percent != lastPercent) {
            lastPercent = percent;
            if (onProgress)
                onProgress(double(received) / double(package.size));
        }
    });

    co_await qCoro(reply).waitForFinished();
    // The transfer has ended, so the deadline must not record a stall any more.
    limit.stop();

    auto discard = [&] {
        ::close(fd);
        ::unlink(part.constData());
    };
    auto check = [&]() -> std::optional<QString> {
        // Comes before the reply's own error, which after a stop() is only the abort.
        if (failure)
            return failure;
        if (reply->error() != QNetworkReply::NoError)
            return messageFor(reply->error(), reply->errorString(), bodyStarted);
        // The data must be on disk before the rename, or a crash soon after could leave an
        // incomplete file under the final name.
        if (::fsync(fd) != 0)
            return internal(QString::fromLocal8Bit(std::strerror(errno)));
        if (received != package.size)
            return shown(kCutShort);
        const QString sha256 = QString::fromLatin1(digest.result().toHex());
        // toHex() writes lower case, so the announced hash is brought to the same form.
        if (sha256 != package.sha256.toLower())
            return QCoreApplication::translate("AppImageUpdater", "The download is damaged");
        // Built from the computed hash and this updater's own architecture, so a valid signature
        // for another build or architecture does not match: one made for aarch64 fails where
        // m_arch is x86_64.
        const QString message = appImageSignedMessage(m_arch, *release.build, sha256, package.size, release.version);
        if (!verifyUpdateSignature(m_publicKey, message, package.signature))
            return QCoreApplication::translate("AppImageUpdater", "The download isn’t signed by Brelvik");
        unsigned char magic[4] = {};
        // pread() leaves the file position alone. The literal is split because E is a hex digit
        // and "\x7FE" would be read as one escape.
        if (::pread(fd, magic, sizeof magic, 0) != 4 || std::memcmp(magic,
                                                                    "\x7F"
                                                                    "ELF",
                                                                    4) != 0)
            return QCoreApplication::translate("AppImageUpdater", "The download isn’t an AppImage");
        // Through the descriptor: the file made executable is the file that was checked.
        if (::fchmod(fd, 0755) != 0)
            return QCoreApplication::translate("AppImageUpdater", "Couldn’t make the new version executable");
        struct stat opened {
        }, named{};
        // The checks went by descriptor but the rename goes by name; equal device and inode
        // numbers show that both lead to the same file. lstat() looks at a link itself, not at its
        // target.
        if (::fstat(fd, &opened) != 0 || ::lstat(part.constData(), &named) != 0 || opened.st_dev != named.st_dev ||
            opened.st_ino != named.st_ino)
            return internal(QCoreApplication::translate("AppImageUpdater", "the new file was replaced while it was checked"));
        // The running program keeps the old file open and is not disturbed. Nothing that can fail
        // may follow, since the new version is in place from here on.
        if (::rename(part.constData(), QFile::encodeName(m_path).constData()) != 0)
            return internal(QString::fromLocal8Bit(std::strerror(errno)));
        return std::nullopt;
    };
    const std::optional<QString> outcome = check();
    reply->deleteLater();
    if (outcome) {
        // Clears the part file before throwing, whichever check failed.
        discard();
        throw UpdateFailure(*outcome);
    }
    ::close(fd);
}

QCoro::Task<void> quitToRelaunch(std::function<bool()> startRelauncher, std::function<QCoro::Task<void>()> quit)
{
    // The relauncher has to start first, as nothing could start it after the quit; it waits for
    // this process to end. If it cannot start, the program stays open, with the new version
    // already installed.
    if (!startRelauncher()) {
        AppLog::instance().e(QStringLiteral("Update"), QStringLiteral("the relauncher could not be started"));
        // The text of kRelaunchFailed, written out for the translations.
        throw UpdateFailure(QCoreApplication::translate(
            "AppImageUpdater", "The update is installed, but Korvane could not restart itself. Quit and start it again to use the new version."));
    }
    QCoro::Task<void> quitting = quit();
    co_await std::move(quitting);
}

std::shared_ptr<SelfInstaller> appImageInstaller(std::optional<QString> appImage, AppLog& log)
{
    // A null result means there is no self-installation, here because no AppImage path is known.
    if (!appImage)
        return nullptr;
    auto updater = std::make_shared<AppImageUpdater>(*appImage, appconfig::updatePublicKey());
    // Tested before the installer is offered, so a folder that cannot be written is noticed before
    // any download begins.
    if (!updater->canReplace()) {
        log.i(QStringLiteral("Update: ") + QFileInfo(*appImage).path() +
              QStringLiteral(" is read-only, Update opens the download page"));
        return nullptr;
    }
    return std::make_shared<AppImageInstaller>(std::move(updater));
}
