// Writes the layout of the panels, as this process's scale factor makes it, into the file that it is given.
// The add-ons are the staged ones, or those of the folder given after the file.

#include "appserver/app_server.h"
#include "tests/addons/panels/panel_layout.h"

#include <QApplication>

#include <iostream>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2 && arguments.size() != 3) {
        std::cerr << "usage: panel-layout FILE [ADD-ON FOLDER]\n";
        return EXIT_FAILURE;
    }
    CAppServer& server = CAppServer::Instance();
    {
        test::PanelRig rig(arguments.size() == 3 ? std::filesystem::path(arguments.at(2).toStdString())
                                                 : test::stageFolder());
        test::write(test::layoutOfPanels(rig), arguments.at(1).toStdString());
    }
    server.release();
    return EXIT_SUCCESS;
}
