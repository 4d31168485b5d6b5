// Makes the files a desktop needs from the program's own code, so that they never drift from
// what the program writes and paints at run time:
//
//   korvane_desktop_files icon <pixels> <path.png>   the logo, painted at that size
//   korvane_desktop_files entry <exec> <path> [--older-keys]
//                                                    the application-menu entry, Exec at <exec>;
//                                                    with --older-keys, for validators that
//                                                    predate SingleMainWindow
#include "core/app_dirs.h"
#include "desktop/desktop_integration.h"
#include "widgets/app_logo.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: korvane_desktop_files icon <pixels> <path.png>\n"
                         "       korvane_desktop_files entry <exec> <path> [--older-keys]\n");
    return 2;
}

bool makeFolderFor(const QString& path)
{
    return QDir().mkpath(QFileInfo(path).absolutePath());
}

int writeIcon(const QString& pixelsText, const QString& path)
{
    bool ok = false;
    const int pixels = pixelsText.toInt(&ok);
    if (!ok || pixels < 16 || pixels > 4096)
        return usage();
    if (!makeFolderFor(path) || !renderAppLogo(pixels).save(path)) {
        std::fprintf(stderr, "korvane_desktop_files: could not write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}

int writeEntry(const QString& exec, const QString& path, bool olderKeys)
{
    QString entry = linuxMenuEntry(builtInMenuEntryTemplate(), exec, QString::fromLatin1(kApplicationId));
    // Debian 12's desktop-file-validate predates the SingleMainWindow key (Desktop Entry 1.5) and
    // rejects it; GNOME reads its older name as well.
    if (olderKeys)
        entry.replace(QStringLiteral("\nSingleMainWindow=true\n"), QStringLiteral("\nX-GNOME-SingleWindow=true\n"));
    QSaveFile file(path);
    if (!makeFolderFor(path) || !file.open(QIODevice::WriteOnly) || file.write(entry.toUtf8()) < 0 ||
        !file.commit()) {
        std::fprintf(stderr, "korvane_desktop_files: could not write %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen"); // paints into images: no display needed
    QTemporaryDir runtime; // a build has no session: give Qt the private folder it asks for
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 4 && arguments[1] == u"icon")
        return writeIcon(arguments[2], arguments[3]);
    if (arguments.size() == 4 && arguments[1] == u"entry")
        return writeEntry(arguments[2], arguments[3], false);
    if (arguments.size() == 5 && arguments[1] == u"entry" && arguments[4] == u"--older-keys")
        return writeEntry(arguments[2], arguments[3], true);
    return usage();
}
