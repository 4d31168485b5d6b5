// Writes the logo as a PNG: render_logo <pixels> <path>. The app icon files are made with it.
#include "widgets/app_logo.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen"); // paints into an image: no display needed
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: korvane_render_logo <pixels> <path.png>\n");
        return 2;
    }
    const int pixels = QString::fromLocal8Bit(argv[1]).toInt();
    if (pixels < 16 || pixels > 4096 || !renderAppLogo(pixels).save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "korvane_render_logo: could not write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
