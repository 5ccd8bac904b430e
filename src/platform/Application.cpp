#include "platform/Application.h"

#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <csignal>

static void InitResources()
{
    Q_INIT_RESOURCE(kvizo);
}

QString ApplicationTitle()
{
    return QStringLiteral("KVIZO PRACTICE Ⅱ");
}

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        ShowException(error);
    }
    return false;
}

void ShowException(const std::exception &error)
{
    if (const auto *appError = dynamic_cast<const EAppError *>(&error))
        ShowErrorBox(appError->Message());
    else
        ShowErrorBox(QString::fromLocal8Bit(error.what()));
}

void PrepareEnvironment()
{
    // The window fitting works in screen pixels and the DPI as a number; Qt must not rescale.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Over a file-size limit a write then fails and the save reports it, instead of the
    // program being killed with the user's unsaved changes.
    std::signal(SIGXFSZ, SIG_IGN);
}

void InitializeApplication()
{
    InitResources();
    QApplication::setApplicationName(ApplicationTitle());
    QApplication::setApplicationDisplayName(ApplicationTitle());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/kvizo/icon.png")));

    // Qt's own buttons and dialogs in Japanese ("はい(&Y)", "いいえ(&N)", "キャンセル").
    auto *translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);

    // The layouts name the Windows fonts; one proportional Japanese font stands in for each.
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho"));
}
