#include "platform/Application.h"

#include <QWidget>

int main(int argc, char **argv)
{
    PrepareEnvironment();
    TApplication app(argc, argv);
    InitializeApplication();
    QWidget w;
    w.show();
    return TApplication::exec();
}
