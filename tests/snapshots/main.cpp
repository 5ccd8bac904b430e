// Renders every window in its main states to PNG files: build/snapshots/<dpi>/*.png.

#include "platform/widgets/Application.h"
#include "Snapshots.h"

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareEnvironment();
    TApplication app(argc, argv);
    InitializeApplication();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("snapshots");
    for (const int ppi : {96, 120})
        for (const TSnapshot &snapshot : RenderSnapshots(QStringLiteral("%1/%2dpi").arg(folder).arg(ppi), ppi))
            std::printf("%s  %dx%d\n", qPrintable(snapshot.FileName), snapshot.Size.width(), snapshot.Size.height());
    return 0;
}
