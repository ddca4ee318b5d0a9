#include "core/app_flavor.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    setAppFlavor(AppFlavor::cn);

    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVESSA_VERSION));
    QCoreApplication::setApplicationName(appDisplayName());
    QCoreApplication::setOrganizationName(appDisplayName());

    QWidget window;
    window.setWindowTitle(appDisplayName());
    window.resize(1200, 800);
    window.show();
    return app.exec();
}
