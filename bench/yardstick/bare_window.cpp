// The toolkit's floor for the start-up yardstick: a bare Qt Widgets window showing one line of
// Japanese text in the program's font, shown and idle. Whatever the program adds beyond this is
// its own cost.
#include <QApplication>
#include <QFont>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QLabel window(QStringLiteral("登録ファイル一覧"));
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    window.setFont(font);
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(700, 600);
    window.show();
    return QApplication::exec();
}
