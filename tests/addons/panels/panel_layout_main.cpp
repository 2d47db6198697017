// Writes the layout of the panels, as this process's scale factor makes it, into the file that it is given.

#include "appserver/app_server.h"
#include "tests/addons/panels/panel_layout.h"

#include <QApplication>

#include <iostream>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    if (QApplication::arguments().size() != 2) {
        std::cerr << "usage: panel-layout FILE\n";
        return EXIT_FAILURE;
    }
    CAppServer& server = CAppServer::Instance();
    {
        test::PanelRig rig;
        test::write(test::layoutOfPanels(rig), QApplication::arguments().at(1).toStdString());
    }
    server.release();
    return EXIT_SUCCESS;
}
