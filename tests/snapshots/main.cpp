// Renders every window in its main states to PNG files: build/snapshots/<dpi>/*.png. A second
// argument, "en" or "ko", shows the windows in that language.

#include "platform/widgets/Application.h"
#include "Snapshots.h"

#include <cstdio>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareEnvironment();
    TApplication app(argc, argv);
    InitializeApplication();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("snapshots");
    const QString language = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (!language.isEmpty()) {
        // Installed last, they are asked first: Qt's Japanese dialogs give way too.
        for (const auto &[name, where] :
             {std::pair{QStringLiteral("qtbase_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)},
              std::pair{QStringLiteral("kvizo_"), QStringLiteral(KVIZO_QM_DIR)}}) {
            auto *translator = new QTranslator(&app);
            if (!translator->load(name + language, where)) {
                std::fprintf(stderr, "no translation %s%s in %s\n", qPrintable(name), qPrintable(language), qPrintable(where));
                return 1;
            }
            QApplication::installTranslator(translator);
        }
        // The windows' own texts must be the translated ones, not the Japanese source.
        if (QCoreApplication::translate("TFrmMain", "ヘルプ(&H)") == QStringLiteral("ヘルプ(&H)")) {
            std::fprintf(stderr, "the translation %s does not translate the main window's menu\n", qPrintable(language));
            return 1;
        }
    }
    for (const int ppi : {96, 120})
        for (const TSnapshot &snapshot : RenderSnapshots(QStringLiteral("%1/%2dpi").arg(folder).arg(ppi), ppi))
            std::printf("%s  %dx%d\n", qPrintable(snapshot.FileName), snapshot.Size.width(), snapshot.Size.height());
    return 0;
}
