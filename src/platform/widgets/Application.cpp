#include "platform/widgets/Application.h"

#include "platform/core/Errors.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ProgramStyle.h"

#include "platform/widgets/ProgramIcon.xpm"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <qpa/qplatformfontdatabase.h>
#include <QPalette>
#include <QStyle>
#include <QTranslator>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

static void InitResources()
{
    Q_INIT_RESOURCE(kvizo);
}

QPalette ClassicPalette()
{
    QPalette palette;
    const auto set = [&palette](QPalette::ColorRole role, const QColor &normal, const QColor &disabled) {
        palette.setColor(QPalette::Active, role, normal);
        palette.setColor(QPalette::Inactive, role, normal);
        palette.setColor(QPalette::Disabled, role, disabled);
    };
    set(QPalette::Window, clBtnFace, clBtnFace);
    set(QPalette::WindowText, clWindowText, clGrayText);
    set(QPalette::Base, clWindow, clBtnFace);
    set(QPalette::AlternateBase, clBtnFace, clBtnFace);
    set(QPalette::Text, clWindowText, clGrayText);
    set(QPalette::PlaceholderText, clGrayText, clGrayText);
    set(QPalette::Button, clBtnFace, clBtnFace);
    set(QPalette::ButtonText, clWindowText, clGrayText);
    set(QPalette::BrightText, clWhite, clWhite);
    set(QPalette::Light, clBtnHighlight, clBtnHighlight);
    set(QPalette::Midlight, cl3DLight, cl3DLight);
    set(QPalette::Mid, clBtnShadow, clBtnShadow);
    set(QPalette::Dark, clBtnShadow, clBtnShadow);
    set(QPalette::Shadow, cl3DDkShadow, cl3DDkShadow);
    set(QPalette::Highlight, clHighlight, clHighlight);
    set(QPalette::HighlightedText, clHighlightText, clHighlightText);
    set(QPalette::Link, clBlue, clGrayText);
    set(QPalette::LinkVisited, clPurple, clGrayText);
    set(QPalette::ToolTipBase, clInfoBk, clInfoBk);
    set(QPalette::ToolTipText, clInfoText, clInfoText);
    return palette;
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

static void ProvideRuntimeFolder()
{
    // Without a login session (su, a virtual display) XDG_RUNTIME_DIR is unset and Qt warns on
    // the console about it before using a private folder under /tmp. That folder is made here,
    // as Qt would make it, so that the console shows nothing the user did not cause.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QByteArray folder = QFile::encodeName(QDir::tempPath()) + "/runtime-" + QByteArray::number(geteuid());
    if (mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return;
    struct stat info {};
    // Only a folder of our own, closed to others, is one Qt accepts without a word.
    if (lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid() ||
        (info.st_mode & 0777) != 0700)
        return;
    qputenv("XDG_RUNTIME_DIR", folder);
}

void PrepareEnvironment()
{
    // The window fitting works in screen pixels and the DPI as a number; Qt must not rescale.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Over a file-size limit a write then fails and the save reports it, instead of the
    // program being killed with the user's unsaved changes.
    std::signal(SIGXFSZ, SIG_IGN);
    ProvideRuntimeFolder();
}

static void StandInForLayoutFonts()
{
    // The layouts name the Windows fonts; one proportional Japanese font stands in for each.
    // Registered as another name of the stand-in's family, the Windows name matches it at once.
    // A font substitution would do the same for the eye, but Qt would first look the Windows
    // name up in vain and then ask fontconfig for its whole fallback list, for every script of
    // every text measured: a fifth of the start-up's work. Aliases need the font list, which
    // the first window needs anyway.
    const QStringList families = QFontDatabase::families();
    const std::pair<QString, QString> standIns[] = {
        {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho")},
    };
    for (const auto &[layoutFamily, standIn] : standIns) {
        if (families.contains(standIn))
            QPlatformFontDatabase::registerAliasToFontFamily(standIn, layoutFamily);
        else
            QFont::insertSubstitution(layoutFamily, standIn); // whatever fontconfig finds then
    }
}

static void UseProgramFont()
{
    // What no layout sets (message boxes, the start-up error box, tooltips, Qt's dialogs) is
    // shown in the layouts' font too, at the desktop's size, not in a fallback.
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック")});
    // Without a class name this also drops the desktop's fonts for single classes (menus,
    // tooltips), which would otherwise keep a family of their own.
    QApplication::setFont(font);
}

QImage ProgramIcon()
{
    // An image reader would first list every image format plugin, at every start.
    return QImage(ProgramIconXpm);
}

void InitializeApplication()
{
    InitResources();
    // No display name: Qt would append " — " and it to every caption on X11, and the captions
    // are exactly those of the layouts.
    QApplication::setApplicationName(ApplicationTitle());
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ProgramIcon())));

    // Qt's own buttons and dialogs in Japanese ("はい(&Y)", "いいえ(&N)", "キャンセル").
    auto *translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);

    // Set before the palette, so that the palette has the last word.
    QApplication::setStyle(new TProgramStyle(QApplication::style()->name()));

    // Every role of every group is set, so a desktop theme (a dark one too) has nothing left to
    // fill in: its palette changes resolve against this one and change nothing.
    QApplication::setPalette(ClassicPalette());

    StandInForLayoutFonts();
    UseProgramFont();
}
